// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "posixfilesystem.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

// One change the save layer asked of the file system, in the order asked.
struct FileOperation
{
    enum class Kind { Create, Write, SyncFile, Close, Rename, Unlink, SyncDirectory };
    Kind kind = Kind::Create;
    // Create, Unlink, SyncDirectory: the path. Rename: from. Write, SyncFile
    // and Close: the path the file was created under.
    QString path;
    QString target; // Rename: to
    int file = -1; // Create, Write, SyncFile, Close: which created file (0, 1, ... in order)
    qint64 offset = 0; // Write: where the bytes go
    QByteArray bytes; // Write

    // "rename <home>/saves/a.bin.x1Y2z3 -> <home>/saves/a.bin", paths below root shown relative.
    QString describe(const QString &root) const;
};

// Does everything the real file system does and records it. Installed with
// FileSystem::install for as long as it lives.
class RecordingFileSystem : public PosixFileSystem
{
public:
    RecordingFileSystem();
    ~RecordingFileSystem() override;
    RecordingFileSystem(const RecordingFileSystem &) = delete;
    RecordingFileSystem &operator=(const RecordingFileSystem &) = delete;

    const QVector<FileOperation> &operations() const { return recorded; }

    int createFile(const QString &path, int permissions) override;
    bool write(int file, const char *data, qint64 size) override;
    bool syncFile(int file) override;
    bool closeFile(int file) override;
    bool rename(const QString &from, const QString &to) override;
    bool remove(const QString &path) override;
    bool syncDirectory(const QString &path) override;

private:
    struct OpenFile
    {
        int id = -1;
        QString path;
        qint64 size = 0;
    };
    void record(FileOperation::Kind kind, const OpenFile &file);
    // Records a change of names (or a directory sync) that succeeded; true.
    bool recordChange(FileOperation::Kind kind, const QString &path, const QString &target = QString());

    FileSystem *previous = nullptr;
    QHash<int, OpenFile> open; // by descriptor
    int created = 0;
    QVector<FileOperation> recorded;
};
