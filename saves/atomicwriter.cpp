#include "atomicwriter.h"

#include "savelogging.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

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
    const QDir dir(directory);
    // Hidden too: a target name may start with a dot in another directory.
    const QFileInfoList candidates = dir.entryInfoList({ targetPattern + QLatin1String(".??????") },
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    QFileInfoList shortNamedFiles;
    if (shortNamed)
        shortNamedFiles = dir.entryInfoList({ ShortPrefix + QLatin1String("??????") },
            QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    shortNamedFiles.erase(std::remove_if(shortNamedFiles.begin(), shortNamedFiles.end(),
                              [](const QFileInfo &info) { return !isShortTemporaryName(info.fileName()); }),
        shortNamedFiles.end());
    int removed = 0;
    for (const QFileInfo &info : candidates + shortNamedFiles) {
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
