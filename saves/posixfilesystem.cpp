// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "posixfilesystem.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// With permissions given, the file is first created 0600 and then set by fchmod to exactly that
// mode, which the umask does not narrow; with a negative value it is created 0666 less the umask.
// O_EXCL makes an existing path a failure, never a reuse.
int PosixFileSystem::createFile(const QString &path, int permissions)
{
    const QByteArray name = QFile::encodeName(path);
    int file = -1;
    do {
        // Private until its permissions are set, when they are given.
        file = ::open(
            name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions < 0 ? 0666 : 0600);
    } while (file < 0 && errno == EINTR);
    if (file < 0 || permissions < 0)
        return file;
    // If the mode cannot be set, the new file is closed and unlinked. errno is then restored, so
    // the caller sees the fchmod error rather than one from close or unlink.
    if (::fchmod(file, mode_t(permissions)) != 0) {
        const int error = errno;
        ::close(file);
        ::unlink(name.constData());
        errno = error;
        return -1;
    }
    return file;
}

bool PosixFileSystem::write(int file, const char *data, qint64 size)
{
    // A short write moves the data pointer past what was taken and loops for the rest. For
    // example, 100 bytes accepted as 60 and then 40 take two passes.
    while (size > 0) {
        const ssize_t written = ::write(file, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool PosixFileSystem::syncFile(int file)
{
    int result = 0;
    do {
        // The data and the size, not the times: all a reader of the file needs.
        result = ::fdatasync(file);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool PosixFileSystem::closeFile(int file) { return ::close(file) == 0; }

bool PosixFileSystem::rename(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool PosixFileSystem::remove(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool PosixFileSystem::syncDirectory(const QString &path)
{
    int directory = -1;
    do {
        directory = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (directory < 0 && errno == EINTR);
    if (directory < 0)
        return false;
    int result = 0;
    do {
        result = ::fsync(directory);
    } while (result != 0 && errno == EINTR);
    // errno is kept across close, so a caller that reads it after a false return, as
    // SavePaths::ensureSaveDirectory does, sees the error from fsync.
    const int error = errno;
    ::close(directory);
    errno = error;
    return result == 0;
}
