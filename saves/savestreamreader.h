// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// Reads the two value kinds of the save formats (32-bit big-endian ints and
// QDataStream strings: a byte count, 0xFFFFFFFF for null, then UTF-16BE) from
// bytes already in memory. Nothing read from the bytes is trusted: a string's
// count is checked against the bytes left before anything is allocated. After
// the first failure every further read fails and leaves its target untouched.
class SaveStreamReader
{
public:
    enum class Status {
        Ok,
        Truncated, // a value runs past the end of the bytes
        Corrupt, // a value that no writer produces (an odd string byte count)
    };

    // The bytes must outlive the reader.
    explicit SaveStreamReader(QByteArrayView bytes);

    bool readInt(qint32 *value);
    bool readString(QString *value);

    Status status() const { return m_status; }
    bool atEnd() const { return m_position == m_bytes.size(); }
    qsizetype position() const { return m_position; }

private:
    qsizetype remaining() const { return m_bytes.size() - m_position; }
    bool fail(Status status);

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    Status m_status = Status::Ok;
};
