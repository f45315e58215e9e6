// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "filesystem.h"

// The file system itself, through the POSIX calls. Interrupted calls are
// repeated; short writes are continued.
class PosixFileSystem : public FileSystem
{
public:
    int createFile(const QString &path, int permissions) override;
    bool write(int file, const char *data, qint64 size) override;
    bool syncFile(int file) override;
    bool closeFile(int file) override;
    bool rename(const QString &from, const QString &to) override;
    bool remove(const QString &path) override;
    bool syncDirectory(const QString &path) override;
};
