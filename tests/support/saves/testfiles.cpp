// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "testfiles.h"

#include <QFile>

QByteArray TestFiles::bytes(const QString &path)
{
    QFile file(path);
    // The marker differs from the bytes of any file a test expects, so a missing file fails the
    // comparison visibly.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

bool TestFiles::put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // False if the file cannot be opened or fewer bytes than given are written. WriteOnly
    // truncates an existing file first.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
