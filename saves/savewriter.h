// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "savedata.h"
#include "skippingfilewriter.h"

#include <QString>

// Writes a game's save file like SaveFile::write, but skips a write whose
// bytes are those it wrote last to the same path, while that file is still
// the one it left there (see SkippingFileWriter). The game can then save
// after every change without flushing an unchanged file to disk again.
class SaveWriter
{
public:
    // True when the file at path now holds data: written, or left as it was
    // because it already did. On a failed write the previous file is left
    // whole (see SaveFile::write) and the next call writes again.
    // *encoded (when given) receives data in the save format, written or not;
    // it stays empty when data cannot be encoded.
    bool write(const QString &path, const SaveData &data, QByteArray *encoded = nullptr);

    // Forgets the last write, so the next one goes to disk whatever it holds.
    void reset() { file.reset(); }

private:
    SkippingFileWriter file;
};
