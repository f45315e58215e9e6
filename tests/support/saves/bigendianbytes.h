// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Builds the bytes a save or index file must hold, one value at a time, with
// plain shifts: independent of QDataStream, so it can check the writer.
class BigEndianBytes
{
public:
    BigEndianBytes &int32(qint32 value);
    BigEndianBytes &uint32(quint32 value);
    // The byte count (0xFFFFFFFF for a null string), then UTF-16 code units high byte first.
    BigEndianBytes &string(const QString &text);

    QByteArray bytes;
};
