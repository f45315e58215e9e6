// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "savedata.h"

#include <QString>

class QIODevice;

// The per-game save file: the fields of SaveData in order, in the encoding of
// QDataStream pinned to Qt 4.7 (big-endian ints, strings as a byte count and
// UTF-16BE). No header or version: with the game's fixed names a file is
// exactly 1600 bytes.
class SaveFile
{
public:
    // A save file is far smaller; anything larger is refused without being read whole.
    static constexpr qint64 MaxFileSize = 64 * 1024;
    // Health runs from 0 (dead) to this; a file outside that range is Corrupt.
    static constexpr qint32 MaxHealth = 100;

    enum class ReadStatus {
        Ok,
        Missing, // no file at the path, or it cannot be opened
        Truncated, // the data ends before the last field
        Corrupt, // not a regular file, too large, an impossible value or bytes after the last field;
                 // impossible: health outside 0..MaxHealth, or a negative capacity, used capacity,
                 // ammunition, loan, loan age, price or quantity
    };

    // Replaces the file at path atomically. Returns false on any failure (open,
    // write, stream, commit); the previous file is then left whole.
    static bool write(const QString &path, const SaveData &data);
    // Writes the fields to an open device; false when the device refused bytes.
    static bool write(QIODevice &device, const SaveData &data);

    // Reads and checks the whole file. *out is written only when the result is
    // Ok, that is when every field was present and sound and nothing followed.
    // The file itself is never modified.
    static ReadStatus read(const QString &path, SaveData *out);
};
