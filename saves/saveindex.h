// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

// The index of games: a count, then that many names, in the save encoding
// (QDataStream pinned to Qt 4.7).
class SaveIndex
{
public:
    // Names beyond this many bytes of index are not listed.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

    enum class ReadStatus {
        Ok, // every name the index holds is listed
        Missing, // there is no index
        Damaged, // the data ends or breaks before the count is reached: the whole names are listed
        Unreadable, // an index is there but cannot be read (not a file, no permission)
        TooLarge, // more than MaxFileSize: only the names within the limit are listed
    };

    static bool exists(const QString &path);

    // The names the index lists, in order. Reading ends at the count or at the
    // end of the data, whichever comes first: a count larger than the names
    // present lists only those, a negative count lists none, and a name that is
    // cut off or impossible ends the list before it. Never allocates by the
    // count. A missing or unreadable index lists nothing. *status, when given,
    // says whether the list is all the index holds: after Unreadable or
    // TooLarge, writing the list back would lose games.
    static QStringList read(const QString &path, ReadStatus *status = nullptr);

    // Replaces the index atomically with names.size() and the names. False on
    // any failure; the previous index is then left whole.
    static bool write(const QString &path, const QStringList &names);
};
