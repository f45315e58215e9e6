// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "atomicwriter.h"

#include "filesystem.h"
#include "savelogging.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {
// The suffix QSaveFile gives its temporary file: a dot and six letters or digits.
constexpr int SuffixLength = 7;

// Where a target's own name leaves no room for that suffix (a file name has
// at most 255 bytes), the temporary file gets a short name of its own instead:
// this prefix and six letters or digits. No save or index can start with a dot.
const QLatin1String ShortPrefix(".pending-");
constexpr int MaxFileNameBytes = 255;
constexpr int MaxLinkDepth = 128;
// Six of 62 letters and digits: a name taken by another writer is very rare.
constexpr int MaxNameAttempts = 100;

QString randomLetters()
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString letters(6, Qt::Uninitialized);
    for (QChar &letter : letters)
        letter = QLatin1Char(Letters[QRandomGenerator::global()->bounded(62)]);
    return letters;
}

bool isLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isShortTemporaryName(const QString &fileName)
{
    if (fileName.size() != ShortPrefix.size() + 6 || !fileName.startsWith(ShortPrefix))
        return false;
    for (qsizetype i = ShortPrefix.size(); i < fileName.size(); ++i) {
        if (!isLetterOrDigit(fileName.at(i).unicode()))
            return false;
    }
    return true;
}

bool hasTemporarySuffix(const QString &fileName)
{
    if (fileName.size() <= SuffixLength || fileName.at(fileName.size() - SuffixLength) != QLatin1Char('.'))
        return false;
    for (qsizetype i = fileName.size() - SuffixLength + 1; i < fileName.size(); ++i) {
        if (!isLetterOrDigit(fileName.at(i).unicode()))
            return false;
    }
    return true;
}
} // namespace

bool AtomicWriter::write(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    // The files are small: build them in memory, so the only writes to the disk are ours to check.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!fill(buffer)) {
        qCWarning(lcSaves) << "cannot encode" << path;
        return false;
    }
    const QByteArray bytes = buffer.data();

    // A link is followed, and the file it leads to replaced: the link stays.
    QFileInfo target(path);
    for (int depth = 0; depth < MaxLinkDepth && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    const QString finalPath = target.filePath();
    int permissions = -1;
    if (target.exists()) {
        struct stat status
        {
        };
        if (!target.isFile() || !target.isWritable()
            || ::stat(QFile::encodeName(finalPath).constData(), &status) != 0) {
            qCWarning(lcSaves) << "cannot write" << path << "it is not a writable file";
            return false;
        }
        // The new file is the old one's successor: it keeps who may read it.
        permissions = int(status.st_mode & 07777);
    }

    FileSystem &fileSystem = FileSystem::current();
    const bool shortName = QFile::encodeName(target.fileName()).size() + SuffixLength > MaxFileNameBytes;
    const QString directory = target.absolutePath();
    QString temporary;
    int file = -1;
    for (int attempt = 0; attempt < MaxNameAttempts && file < 0; ++attempt) {
        temporary = shortName ? directory + QLatin1Char('/') + ShortPrefix + randomLetters()
                              : finalPath + QLatin1Char('.') + randomLetters();
        file = fileSystem.createFile(temporary, permissions);
        if (file < 0 && errno != EEXIST)
            break;
    }
    if (file < 0) {
        qCWarning(lcSaves) << "cannot write" << path << qt_error_string(errno);
        return false;
    }
    if (!fileSystem.write(file, bytes.constData(), bytes.size())) {
        qCWarning(lcSaves) << "writing" << path << "failed:" << qt_error_string(errno);
        fileSystem.closeFile(file);
        fileSystem.remove(temporary);
        return false;
    }
    // After a power cut a name shows only what was forced to the disk before
    // it: without this the rename could reach the disk before the bytes, and
    // the game's file would be empty or garbage.
    const bool synced = fileSystem.syncFile(file);
    const int syncError = errno;
    if (!fileSystem.closeFile(file) || !synced) {
        qCWarning(lcSaves) << "writing" << path << "failed:" << qt_error_string(synced ? errno : syncError);
        fileSystem.remove(temporary);
        return false;
    }
    if (!fileSystem.rename(temporary, finalPath)) {
        qCWarning(lcSaves) << "cannot complete" << path << qt_error_string(errno);
        fileSystem.remove(temporary);
        return false;
    }
    // The rename lives in the directory, which a power cut may take back to
    // any earlier state until it is synced: this makes the new file stay, and
    // orders it before whatever the caller writes next (a save before its
    // history sidecar, the index before a new game's save).
    if (!fileSystem.syncDirectory(directory)) {
        // A file system without directory syncs (EINVAL) orders its renames itself.
        if (errno != EINVAL) {
            qCWarning(lcSaves) << "replaced" << path
                               << "but cannot sync its directory:" << qt_error_string(errno);
            return false;
        }
    }
    return true;
}

int AtomicWriter::removeLeftovers(const QString &directory, const QString &targetPattern, bool shortNamed)
{
    // One pass over the names, matched here: the save folder can hold
    // thousands of games, and a filtered listing builds a file record and runs
    // a wildcard for each of them at every start. Names match without regard
    // to case, as a directory listing's name filters do.
    const QRegularExpression target(QRegularExpression::wildcardToRegularExpression(targetPattern),
        QRegularExpression::CaseInsensitiveOption);
    QFileInfoList candidates;
    // readdir itself: only the few names shaped like a leftover are looked at
    // any closer. Hidden names too: a target may start with a dot elsewhere.
    DIR *listing = ::opendir(QFile::encodeName(directory).constData());
    if (!listing)
        return 0;
    while (const dirent *entry = ::readdir(listing)) {
        const size_t length = std::strlen(entry->d_name);
        const bool shaped = (length > size_t(SuffixLength) && entry->d_name[length - SuffixLength] == '.')
            || (shortNamed
                && std::strncmp(entry->d_name, ShortPrefix.data(), size_t(ShortPrefix.size())) == 0);
        if (!shaped)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        const bool leftover
            = (hasTemporarySuffix(name) && target.match(name.left(name.size() - SuffixLength)).hasMatch())
            || (shortNamed && isShortTemporaryName(name));
        if (leftover)
            candidates.append(QFileInfo(QDir(directory).filePath(name)));
    }
    ::closedir(listing);
    int removed = 0;
    for (const QFileInfo &info : std::as_const(candidates)) {
        if (!info.isFile() || info.isSymLink()
            || !(hasTemporarySuffix(info.fileName()) || isShortTemporaryName(info.fileName())))
            continue;
        if (QFile::remove(info.filePath())) {
            qCInfo(lcSaves) << "removed the leftover of an interrupted write" << info.filePath();
            ++removed;
        } else {
            qCWarning(lcSaves) << "cannot remove the leftover" << info.filePath();
        }
    }
    return removed;
}
