// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "atomicwriter.h"

#include "savelogging.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>

namespace {
// The suffix QSaveFile gives its temporary file: a dot and six letters or digits.
constexpr int SuffixLength = 7;

// Where a target's own name leaves no room for that suffix (a file name has
// at most 255 bytes), the temporary file gets a short name of its own instead:
// this prefix and six letters or digits. No save or index can start with a dot.
const QLatin1String ShortPrefix(".pending-");
constexpr int MaxFileNameBytes = 255;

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

// Writes through a temporary file of a short name and renames it over the
// target, which may already exist.
bool writeThroughShortName(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + ShortPrefix + QLatin1String("XXXXXX"));
    if (!file.open()) {
        qCWarning(lcSaves) << "cannot write" << path << file.errorString();
        return false;
    }
    file.setPermissions(target.exists() ? target.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qCWarning(lcSaves) << "writing" << path << "failed:" << file.errorString();
        return false;
    }
    // POSIX rename replaces the target in one step; QFile::rename would refuse an existing one.
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        qCWarning(lcSaves) << "cannot complete" << path << qt_error_string(errno);
        return false;
    }
    file.setAutoRemove(false);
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

    if (QFile::encodeName(QFileInfo(path).fileName()).size() + SuffixLength > MaxFileNameBytes)
        return writeThroughShortName(path, bytes);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcSaves) << "cannot write" << path << file.errorString();
        return false;
    }
    // QSaveFile (Qt 6.4) renames the temporary file into place even when flushing its
    // buffer failed (a full disk, EFBIG), so the flush is checked here before committing.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qCWarning(lcSaves) << "writing" << path << "failed:" << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcSaves) << "cannot complete" << path << file.errorString();
        return false;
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
