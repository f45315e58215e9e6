// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

// What the game remembers between runs besides its saves: whether the sound
// is off. It lives in the platform's settings location (QSettings, user
// scope: ~/.config/plaguetrade/plaguetrade.conf on Linux), so a test points
// QSettings::setPath() at a directory of its own first. An unreadable or
// missing file means the defaults; a failed write is not reported (the
// switch still works for this run).
class GamePreferences
{
public:
    static bool soundMuted();
    static void setSoundMuted(bool muted);
};
