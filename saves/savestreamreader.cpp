// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savestreamreader.h"

#include "savelogging.h"

#include <QtEndian>

SaveStreamReader::SaveStreamReader(QByteArrayView bytes)
    : m_bytes(bytes)
{
}

// fail records the status and returns false, so a read can end with a single return fail(...).
bool SaveStreamReader::fail(Status status)
{
    m_status = status;
    return false;
}

bool SaveStreamReader::readInt(qint32 *value)
{
    // The failed status is sticky; this early return is what keeps targets untouched after the
    // first failure.
    if (m_status != Status::Ok)
        return false;
    if (remaining() < 4)
        return fail(Status::Truncated);
    *value = qFromBigEndian<qint32>(m_bytes.data() + m_position);
    m_position += 4;
    return true;
}

bool SaveStreamReader::readString(QString *value)
{
    if (m_status != Status::Ok)
        return false;
    if (remaining() < 4)
        return fail(Status::Truncated);
    // The count is read without advancing, so a failure leaves position() at the count itself and
    // the warnings report that offset.
    const quint32 byteCount = qFromBigEndian<quint32>(m_bytes.data() + m_position);
    // This count marks a null QString, the way QDataStream writes one; it takes no text bytes.
    if (byteCount == 0xFFFFFFFFu) {
        m_position += 4;
        *value = QString();
        return true;
    }
    // UTF-16 uses two bytes per code unit, so an odd count cannot come from the writer.
    if (byteCount % 2 != 0) {
        qCWarning(lcSaves) << "odd string byte count" << byteCount << "at offset" << m_position;
        return fail(Status::Corrupt);
    }
    // Compared in 64 bits before any allocation: the count may claim gigabytes.
    if (quint64(byteCount) > quint64(remaining() - 4)) {
        qCWarning(lcSaves) << "string of" << byteCount << "bytes at offset" << m_position << "but only"
                           << remaining() - 4 << "left";
        return fail(Status::Truncated);
    }
    m_position += 4;
    // For example, a count of 10 gives 5 UTF-16 code units, which are swapped from big-endian
    // straight into the string's buffer.
    const qsizetype units = qsizetype(byteCount / 2);
    // An empty but non-null string, so that writing it back gives the count 0 again.
    QString text = units == 0 ? QString(QLatin1String("")) : QString(units, Qt::Uninitialized);
    if (units > 0)
        qFromBigEndian<char16_t>(m_bytes.data() + m_position, units, text.data());
    m_position += byteCount;
    *value = text;
    return true;
}
