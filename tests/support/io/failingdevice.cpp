// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "failingdevice.h"

FailingDevice::FailingDevice(qint64 capacity, QObject *parent)
    : QIODevice(parent)
    , capacity(capacity)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 FailingDevice::readData(char *, qint64) { return -1; }

qint64 FailingDevice::writeData(const char *data, qint64 size)
{
    const qint64 room = capacity - accepted.size();
    if (room <= 0) {
        setErrorString(QStringLiteral("device full"));
        return -1;
    }
    // Like write(2) near the limit: part of the block is taken, the next call fails.
    const qint64 taken = qMin(room, size);
    accepted.append(data, taken);
    return taken;
}
