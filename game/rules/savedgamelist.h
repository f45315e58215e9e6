// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "savedata.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The list of saved games and the index file it is kept in: which games
// there are, whether a new one may be added, which stored game a chosen name
// opens, and each game's score. It is the list's one store: the index is
// always written from it. Every refusal is a verdict; the window says it in
// words.
class SavedGameList
{
public:
    // Whether the index was read whole: only then may it be written back.
    enum class IndexState { Whole, TooLarge, Unreadable };

    enum class NewGameVerdict {
        Ok, // listed, and the index written
        TooLong, // more than maxNameLength() characters, or too many bytes for a file name
        NotAFileName, // a slash, a leading dot, a NUL: it could not be a save of its own
        Placeholder, // the text the selector shows while there are no games
        IndexTooLarge, // the index was not read whole: writing it back would drop games
        IndexUnreadable,
        IndexNotWritten, // the index could not be written; the list is as before
    };

    enum class OpenVerdict {
        Ok,
        NothingChosen, // an empty name
        NoGames, // the placeholder, while there are no games
        Damaged, // a save missing, damaged, or named outside the save directory
    };

    // A stored game's standing in the high scores; not readable when its save
    // would not open.
    struct Score
    {
        QString name;
        bool readable = false;
        qint32 day = 0;
        qint32 money = 0;
    };

    // `placeholder` is the entry the selector shows while there are no games;
    // no game may take that name.
    explicit SavedGameList(const QString &placeholder);

    // Makes the save directory, clears what interrupted writes left, and reads
    // the index, creating an empty one when there is none.
    void load();

    const QStringList &names() const { return m_names; }
    int count() const { return int(m_names.size()); }
    IndexState indexState() const { return m_indexState; }
    static QString indexPath();
    static int maxNameLength();

    // Lists a new game called `name` and writes the index; on any verdict but
    // Ok nothing changed. The same name may be listed twice: starting the game
    // then finds its file taken.
    NewGameVerdict add(const QString &name);
    // The save that a new game's file name would be written to.
    static QString newGamePath(const QString &fileName);

    // The stored game called `name`, read into *data, at *path.
    OpenVerdict open(const QString &name, SaveData *data, QString *path) const;

    // Every game the index lists now (it is read afresh), in index order.
    static QVector<Score> scores();
    // The first `count` of `names` (never more than it holds, none for a
    // negative count), each read from its own save. Reading changes no file.
    static QVector<Score> scoresOf(const QStringList &names, int count);

private:
    QString m_placeholder;
    QStringList m_names;
    IndexState m_indexState = IndexState::Whole;
};
