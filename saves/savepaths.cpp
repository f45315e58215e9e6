// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savepaths.h"

#include "atomicwriter.h"
#include "filesystem.h"
#include "savelogging.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

QString SavePaths::saveDirectory() { return QDir::homePath() + QLatin1String("/saves"); }

QString SavePaths::indexPath() { return QDir::homePath() + QLatin1String("/saves.bin"); }

QString SavePaths::savePath(const QString &name)
{
    return saveDirectory() + QLatin1Char('/') + name + QLatin1String(".bin");
}

bool SavePaths::ensureSaveDirectory()
{
    const QString directory = saveDirectory();
    if (QFileInfo(directory).isDir())
        return true;
    if (!QDir().mkpath(directory)) {
        qCWarning(lcSaves) << "cannot create the save directory" << directory;
        return false;
    }
    // The folder's own name lives in the home directory: synced, so that the
    // games written into it next cannot vanish with it at a power cut.
    if (!FileSystem::current().syncDirectory(QDir::homePath()) && errno != EINVAL)
        qCWarning(lcSaves) << "cannot sync" << QDir::homePath() << qt_error_string(errno);
    return true;
}

int SavePaths::removeLeftoverWrites()
{
    // Only saves can have names too long for the usual temporary name.
    return AtomicWriter::removeLeftovers(QDir::homePath(), QStringLiteral("saves.bin"), false)
        + AtomicWriter::removeLeftovers(saveDirectory(), QStringLiteral("*.bin"), true)
        + AtomicWriter::removeLeftovers(saveDirectory(), QStringLiteral("*.history"), false);
}
