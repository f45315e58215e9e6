#include "atomicwriter.h"

#include "savelogging.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

namespace {
// The suffix QSaveFile gives its temporary file: a dot and six letters or digits.
constexpr int SuffixLength = 7;

bool hasTemporarySuffix(const QString &fileName)
{
    if (fileName.size() <= SuffixLength || fileName.at(fileName.size() - SuffixLength) != QLatin1Char('.'))
        return false;
    for (qsizetype i = fileName.size() - SuffixLength + 1; i < fileName.size(); ++i) {
        const char16_t c = fileName.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}
} // namespace

int AtomicWriter::removeLeftovers(const QString &directory, const QString &targetPattern)
{
    const QDir dir(directory);
    // Hidden too: a target name may start with a dot in another directory.
    const QFileInfoList candidates = dir.entryInfoList({ targetPattern + QLatin1String(".??????") },
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    int removed = 0;
    for (const QFileInfo &info : candidates) {
        if (!info.isFile() || info.isSymLink() || !hasTemporarySuffix(info.fileName()))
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
