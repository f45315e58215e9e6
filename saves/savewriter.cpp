// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savewriter.h"

#include "savefile.h"

#include <QBuffer>

bool SaveWriter::write(const QString &path, const SaveData &data, QByteArray *encoded)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding fails before any disk access, so the file on disk and the record of the last write
    // both stay as they were.
    if (!SaveFile::write(buffer, data))
        return false;
    buffer.close();
    if (encoded)
        *encoded = bytes;
    // Only the fully encoded bytes reach the skipping writer.
    return file.write(path, bytes);
}
