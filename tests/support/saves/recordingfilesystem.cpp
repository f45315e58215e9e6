// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "recordingfilesystem.h"

QString FileOperation::describe(const QString &root) const
{
    // Strips "root/" from paths below root: with root "/h", "/h/saves/a.bin" shows as
    // "saves/a.bin". Any other path, root itself included, shows in full.
    auto shown = [&root](const QString &path) {
        return path.startsWith(root + QLatin1Char('/')) ? path.mid(root.size() + 1) : path;
    };
    switch (kind) {
    case Kind::Create:
        return QStringLiteral("create %1").arg(shown(path));
    case Kind::Write:
        return QStringLiteral("write %1 bytes at %2 of %3").arg(bytes.size()).arg(offset).arg(shown(path));
    case Kind::SyncFile:
        return QStringLiteral("fsync %1").arg(shown(path));
    case Kind::Close:
        return QStringLiteral("close %1").arg(shown(path));
    case Kind::Rename:
        return QStringLiteral("rename %1 -> %2").arg(shown(path), shown(target));
    case Kind::Unlink:
        return QStringLiteral("unlink %1").arg(shown(path));
    case Kind::SyncDirectory:
        // The root is not below itself, so shown() would print it in full; it is written "."
        // instead.
        return QStringLiteral("fsync dir %1").arg(path == root ? QStringLiteral(".") : shown(path));
    }
    return {};
}

// Installs itself for its whole life and keeps the file system it replaced, which the destructor
// puts back.
RecordingFileSystem::RecordingFileSystem()
    : previous(FileSystem::install(this))
{
}

RecordingFileSystem::~RecordingFileSystem() { FileSystem::install(previous); }

void RecordingFileSystem::record(FileOperation::Kind kind, const OpenFile &file)
{
    FileOperation operation;
    operation.kind = kind;
    operation.path = file.path;
    operation.file = file.id;
    recorded.append(operation);
}

int RecordingFileSystem::createFile(const QString &path, int permissions)
{
    const int descriptor = PosixFileSystem::createFile(path, permissions);
    // Only a successful create is recorded and numbered. Ids count creates, not descriptors, so a
    // descriptor number the system reuses after a close still gets a new id.
    if (descriptor >= 0) {
        const OpenFile file { created++, path, 0 };
        open.insert(descriptor, file);
        record(FileOperation::Kind::Create, file);
    }
    return descriptor;
}

bool RecordingFileSystem::write(int file, const char *data, qint64 size)
{
    // A failed write leaves no record and does not move the recorded size.
    if (!PosixFileSystem::write(file, data, size))
        return false;
    OpenFile &written = open[file];
    record(FileOperation::Kind::Write, written);
    // The offset is the sum of this file's earlier recorded writes: writes of 10 and then 5 bytes
    // record offsets 0 and 10.
    recorded.last().offset = written.size;
    recorded.last().bytes = QByteArray(data, size);
    written.size += size;
    return true;
}

bool RecordingFileSystem::syncFile(int file)
{
    if (!PosixFileSystem::syncFile(file))
        return false;
    // A descriptor that createFile did not open gives a default entry, recorded as file -1 with an
    // empty path.
    record(FileOperation::Kind::SyncFile, open.value(file));
    return true;
}

bool RecordingFileSystem::closeFile(int file)
{
    // Recorded before the real close and whatever its result. take() drops the descriptor, so a
    // reused number starts from a fresh entry.
    record(FileOperation::Kind::Close, open.take(file));
    return PosixFileSystem::closeFile(file);
}

bool RecordingFileSystem::rename(const QString &from, const QString &to)
{
    // && records the rename only if the real one succeeded. recordChange returns true, so the
    // result is the real call's.
    return PosixFileSystem::rename(from, to) && recordChange(FileOperation::Kind::Rename, from, to);
}

bool RecordingFileSystem::remove(const QString &path)
{
    return PosixFileSystem::remove(path) && recordChange(FileOperation::Kind::Unlink, path);
}

bool RecordingFileSystem::syncDirectory(const QString &path)
{
    return PosixFileSystem::syncDirectory(path) && recordChange(FileOperation::Kind::SyncDirectory, path);
}

bool RecordingFileSystem::recordChange(FileOperation::Kind kind, const QString &path, const QString &target)
{
    FileOperation operation;
    operation.kind = kind;
    operation.path = path;
    operation.target = target;
    recorded.append(operation);
    // Always true, so that rename, remove and syncDirectory can chain this after the real call
    // with &&.
    return true;
}
