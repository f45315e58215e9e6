// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "filesystem.h"

#include "posixfilesystem.h"

namespace {
// Set only through install(); while it is null, current() hands out the built-in POSIX one.
FileSystem *installed = nullptr;
}

FileSystem::~FileSystem() = default;

FileSystem &FileSystem::current()
{
    static PosixFileSystem posix;
    return installed ? *installed : posix;
}

FileSystem *FileSystem::install(FileSystem *fileSystem)
{
    // Returning the previous one lets a caller put it back after its own use.
    FileSystem *previous = installed;
    installed = fileSystem;
    return previous;
}
