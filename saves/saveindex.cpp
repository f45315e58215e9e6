// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "saveindex.h"

#include "atomicwriter.h"
#include "boundedfile.h"
#include "savelogging.h"
#include "savestreamreader.h"

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>

bool SaveIndex::exists(const QString &path) { return QFileInfo::exists(path); }

QStringList SaveIndex::read(const QString &path, ReadStatus *status)
{
    // The local stands in when no status is wanted, so the code below can always assign through
    // result.
    ReadStatus ignored;
    ReadStatus &result = status ? *status : ignored;

    QByteArray bytes;
    switch (BoundedFile::read(path, MaxFileSize, &bytes)) {
    case BoundedFile::Result::Ok:
        result = ReadStatus::Ok;
        break;
    // Unlike a save, an index over the limit is still parsed: the names within the limit are
    // listed and the status marks the list as possibly partial.
    case BoundedFile::Result::TooLarge:
        qCWarning(lcSaves) << path << "is too large; only the names in its first" << MaxFileSize
                           << "bytes are listed";
        result = ReadStatus::TooLarge;
        break;
    case BoundedFile::Result::Missing:
        // The bounded read reports Missing also when the file cannot be opened, so exists() tells
        // an absent index from an unreadable one.
        result = exists(path) ? ReadStatus::Unreadable : ReadStatus::Missing;
        return {};
    case BoundedFile::Result::NotAFile:
        result = ReadStatus::Unreadable;
        return {};
    }

    SaveStreamReader in(bytes);
    qint32 count = 0;
    if (!in.readInt(&count)) {
        // TooLarge is kept rather than Damaged, because the cut came from the limit. A zero-byte
        // index has no count and reads as Damaged.
        if (result == ReadStatus::Ok)
            result = ReadStatus::Damaged;
        return {};
    }
    QStringList names;
    // Reserved by what the bytes can hold (a name takes at least 4), never by the count.
    names.reserve(qBound<qsizetype>(0, qsizetype(count), (bytes.size() - 4) / 4));
    for (qint32 i = 0; i < count; ++i) {
        QString name;
        if (!in.readString(&name)) {
            if (result == ReadStatus::Ok) {
                qCWarning(lcSaves) << path << "claims" << count << "games but holds" << names.size();
                result = ReadStatus::Damaged;
            }
            break;
        }
        names.append(name);
    }
    // Whatever follows the last counted name is not a game: nothing is lost
    // by leaving it unread.
    if (result == ReadStatus::TooLarge && names.size() == count)
        result = ReadStatus::Ok;
    return names;
}

bool SaveIndex::write(const QString &path, const QStringList &names)
{
    return AtomicWriter::write(path, [&names](QIODevice &device) {
        QDataStream out(&device);
        out.setVersion(QDataStream::Qt_4_7);
        out.setByteOrder(QDataStream::BigEndian);
        // The count is always the list's own size, which read() trusts only as far as the bytes
        // go.
        out << qint32(names.size());
        for (const QString &name : names)
            out << name;
        return out.status() == QDataStream::Ok;
    });
}
