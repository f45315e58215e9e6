// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "boundedfile.h"

#include "savelogging.h"

#include <QFile>
#include <QFileInfo>

BoundedFile::Result BoundedFile::read(const QString &path, qint64 limit, QByteArray *bytes)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        qCDebug(lcSaves) << "no file" << path;
        return Result::Missing;
    }
    if (!info.isFile()) {
        qCWarning(lcSaves) << path << "is not a regular file";
        return Result::NotAFile;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSaves) << "cannot read" << path << file.errorString();
        return Result::Missing;
    }
    // Sized by what the file holds, not by the limit: a small file costs a
    // small buffer. One byte more than the limit tells an oversized file.
    const qint64 size = file.size();
    QByteArray content = file.read(qMin(limit, size) + 1);
    if (content.size() > limit) {
        content.truncate(limit);
        *bytes = content;
        return Result::TooLarge;
    }
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcSaves) << "cannot read" << path << file.errorString();
        return Result::Missing;
    }
    *bytes = content;
    return Result::Ok;
}
