// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtGlobal>

// The calls through which the save layer changes files on disk, and nothing
// else: reads go straight to the files. A test installs one of its own to
// record what a write does (and so replay a power cut at every step); the
// game runs on PosixFileSystem. Failures set errno, as the system calls do.
class FileSystem
{
public:
    virtual ~FileSystem();

    // Creates the file at path, which must not exist yet, open for writing.
    // permissions < 0: what the process gives a new file (0666 less the
    // umask); otherwise exactly these mode bits. A descriptor, or -1.
    virtual int createFile(const QString &path, int permissions) = 0;
    // Appends all size bytes, or fails.
    virtual bool write(int file, const char *data, qint64 size) = 0;
    // Returns once the file's data and size are on the disk itself.
    virtual bool syncFile(int file) = 0;
    virtual bool closeFile(int file) = 0;
    // Replaces `to` (a file) with `from` in one step.
    virtual bool rename(const QString &from, const QString &to) = 0;
    virtual bool remove(const QString &path) = 0;
    // Returns once the directory's entries (names created, renamed and
    // removed in it) are on the disk itself.
    virtual bool syncDirectory(const QString &path) = 0;

    // The file system the save layer uses now.
    static FileSystem &current();
    // Makes the save layer use fileSystem (nullptr: the POSIX one again),
    // which must outlive its use; returns the one used before.
    static FileSystem *install(FileSystem *fileSystem);
};
