// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamepreferences.h"

#include <QSettings>

namespace {
// Named here rather than through the application's name, so that every
// program built on the game (benchmarks, the screen tour) finds one file.
QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("plaguetrade"),
        QStringLiteral("plaguetrade"));
}

const char *const mutedKey = "sound/muted";
} // namespace

bool GamePreferences::soundMuted() { return settings().value(QLatin1String(mutedKey), false).toBool(); }

void GamePreferences::setSoundMuted(bool muted)
{
    QSettings stored = settings();
    stored.setValue(QLatin1String(mutedKey), muted);
    stored.sync();
}
