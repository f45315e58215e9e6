// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savedgamelist.h"

#include "gamelogging.h"
#include "savefile.h"
#include "saveindex.h"
#include "savename.h"
#include "savepaths.h"

SavedGameList::SavedGameList(const QString &placeholder)
    : m_placeholder(placeholder)
{
}

void SavedGameList::load()
{
    SavePaths::ensureSaveDirectory();
    SavePaths::removeLeftoverWrites();
    const QString path = indexPath();
    m_names.clear();
    m_indexState = IndexState::Whole;
    if (!SaveIndex::exists(path)) {
        qCDebug(lcGame) << "doesn't exist";
        SaveIndex::write(path, {});
        return;
    }
    SaveIndex::ReadStatus status = SaveIndex::ReadStatus::Ok;
    m_names = SaveIndex::read(path, &status);
    m_indexState = status == SaveIndex::ReadStatus::TooLarge ? IndexState::TooLarge
        : status == SaveIndex::ReadStatus::Unreadable        ? IndexState::Unreadable
                                                             : IndexState::Whole;
    qCDebug(lcGame) << "retrieve file saves, number is " << m_names.size();
}

QString SavedGameList::indexPath() { return SavePaths::indexPath(); }

int SavedGameList::maxNameLength() { return SaveName::MaxNameLength; }

SavedGameList::NewGameVerdict SavedGameList::add(const QString &name)
{
    switch (SaveName::checkNew(name)) {
    case SaveName::Verdict::Ok:
        break;
    case SaveName::Verdict::TooLong:
        return NewGameVerdict::TooLong;
    default:
        return NewGameVerdict::NotAFileName;
    }
    // A game of that name would be taken for the selector's placeholder.
    if (name == m_placeholder)
        return NewGameVerdict::Placeholder;
    // Writing the index back from an incomplete list would drop the games
    // that were not read.
    if (m_indexState == IndexState::TooLarge)
        return NewGameVerdict::IndexTooLarge;
    if (m_indexState == IndexState::Unreadable)
        return NewGameVerdict::IndexUnreadable;

    // Not listed, the game could never be opened again: the caller does not
    // start it.
    m_names.append(name);
    if (!SaveIndex::write(indexPath(), m_names)) {
        m_names.removeLast();
        return NewGameVerdict::IndexNotWritten;
    }
    return NewGameVerdict::Ok;
}

QString SavedGameList::newGamePath(const QString &fileName)
{
    SavePaths::ensureSaveDirectory();
    return SavePaths::saveDirectory() + QLatin1Char('/') + fileName;
}

SavedGameList::OpenVerdict SavedGameList::open(const QString &name, SaveData *data, QString *path) const
{
    if (name.isEmpty())
        return OpenVerdict::NothingChosen;
    if (m_names.isEmpty() && name == m_placeholder)
        return OpenVerdict::NoGames;
    // A listed name that would point outside the save directory (an edited
    // index) is treated like a damaged save.
    *path = SavePaths::savePath(name);
    if (SaveName::check(name) != SaveName::Verdict::Ok
        || SaveFile::read(*path, data) != SaveFile::ReadStatus::Ok)
        return OpenVerdict::Damaged;
    return OpenVerdict::Ok;
}

QVector<SavedGameList::Score> SavedGameList::scores()
{
    // Bounded like every read of the index; only the names actually read count.
    const QStringList names = SaveIndex::read(indexPath());
    return scoresOf(names, int(names.size()));
}

QVector<SavedGameList::Score> SavedGameList::scoresOf(const QStringList &names, int count)
{
    // Exactly the test Open applies: a save that would not open ranks nothing.
    QVector<Score> scores(qBound(0, count, int(names.size())));
    for (int i = 0; i < scores.size(); ++i) {
        scores[i].name = names[i];
        // An index edited by hand could name a file outside the save
        // directory; such a name is never opened.
        if (SaveName::check(names[i]) != SaveName::Verdict::Ok)
            continue;
        SaveData data;
        if (SaveFile::read(SavePaths::savePath(names[i]), &data) != SaveFile::ReadStatus::Ok)
            continue;
        scores[i].readable = true;
        scores[i].day = data.day;
        scores[i].money = data.money;
    }
    return scores;
}
