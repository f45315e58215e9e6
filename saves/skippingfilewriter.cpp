// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "skippingfilewriter.h"

#include "atomicwriter.h"

#include <QFile>

#include <sys/stat.h>

bool SkippingFileWriter::FileStamp::operator==(const FileStamp &other) const
{
    // Stamps match only when both came from an existing regular file, so an invalid stamp never
    // equals anything, not even another invalid one.
    return valid && other.valid && device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

SkippingFileWriter::FileStamp SkippingFileWriter::stampOf(const QString &path)
{
    FileStamp stamp;
    struct stat status
    {
    };
    // A failed stat or a path that is not a regular file gives an invalid stamp, so that path is
    // never skipped.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return stamp;
    stamp.valid = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = status.st_mtim;
    return stamp;
}

bool SkippingFileWriter::write(const QString &path, const QByteArray &bytes)
{
    if (path == lastPath && bytes == lastBytes) {
        // Someone else may have replaced or removed the file meanwhile: only
        // the very file this writer left counts as already written.
        if (stampOf(path) == lastStamp)
            return true;
    }

    // The record is cleared before writing, so a failed write leaves nothing behind and the next
    // call writes again.
    reset();
    const bool written = AtomicWriter::write(
        path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
    if (!written)
        return false;
    lastPath = path;
    lastBytes = bytes;
    // The stamp is taken after the write, so it describes the file just left there. If stat fails
    // here, the stamp is invalid and the next identical write goes to disk.
    lastStamp = stampOf(path);
    return true;
}

void SkippingFileWriter::reset()
{
    lastPath.clear();
    lastBytes.clear();
    lastStamp = FileStamp();
}
