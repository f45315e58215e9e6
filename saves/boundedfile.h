// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

// Reads a small file whole, without trusting its size: at most limit + 1
// bytes are read, so an oversized file is recognised without loading it.
// Paths that are not regular files (directories, pipes, devices) are refused
// before they are opened, because opening a pipe for reading would block.
class BoundedFile
{
public:
    enum class Result { Ok, Missing, NotAFile, TooLarge };

    // On Ok, *bytes holds the whole file (at most limit bytes). On TooLarge it
    // holds the first limit bytes; otherwise it is left untouched.
    static Result read(const QString &path, qint64 limit, QByteArray *bytes);
};
