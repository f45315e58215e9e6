// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "bigendianbytes.h"

// Returns *this, so calls chain, e.g. bytes.int32(1).string(name).
BigEndianBytes &BigEndianBytes::uint32(quint32 value)
{
    bytes.append(char((value >> 24) & 0xFF));
    bytes.append(char((value >> 16) & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
    bytes.append(char(value & 0xFF));
    return *this;
}

// Keeps the two's complement bit pattern, so -1 writes FF FF FF FF.
BigEndianBytes &BigEndianBytes::int32(qint32 value) { return uint32(quint32(value)); }

BigEndianBytes &BigEndianBytes::string(const QString &text)
{
    // Only a null string gets the 0xFFFFFFFF marker; an empty non-null string writes a count of 0.
    if (text.isNull())
        return uint32(0xFFFFFFFFu);
    // The size in UTF-16 code units times two gives bytes. For example, "ab" writes 00 00 00 04
    // and then 00 61 00 62.
    uint32(quint32(text.size()) * 2);
    for (const QChar unit : text) {
        bytes.append(char(unit.unicode() >> 8));
        bytes.append(char(unit.unicode() & 0xFF));
    }
    return *this;
}
