// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

#include <ctime>

// Replaces whole files atomically (see AtomicWriter), but skips a write whose
// bytes are those it wrote last to the same path, while that file is still
// the one it left there (same device, inode, size and modification time). The
// file is then already byte-identical to what a write would leave, so a caller
// may write after every change without flushing an unchanged file to disk again.
class SkippingFileWriter
{
public:
    // True when the file at path now holds bytes: written, or left as it was
    // because it already did. On a failed write the previous file is left
    // whole and the next call writes again.
    bool write(const QString &path, const QByteArray &bytes);

    // Forgets the last write, so the next one goes to disk whatever it holds.
    void reset();

private:
    // What identifies the file a write left: a rename over it or a write
    // into it changes at least one of these.
    struct FileStamp
    {
        bool valid = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        timespec modified {};
        bool operator==(const FileStamp &other) const;
    };
    static FileStamp stampOf(const QString &path);

    QString lastPath;
    QByteArray lastBytes;
    FileStamp lastStamp;
};
