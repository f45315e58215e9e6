// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QIODevice>

// A write-only device that accepts the first `capacity` bytes and refuses
// everything after, as a full disk would. What was accepted stays readable in
// written(), so a test can see how far a writer got.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 capacity, QObject *parent = nullptr);

    QByteArray written() const { return accepted; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    qint64 capacity;
    QByteArray accepted;
};
