// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "scriptedrandom.h"

ScriptedRandom::ScriptedRandom(QList<int> script, int fallback)
    : script(std::move(script))
    , fallback(fallback)
{
}

// The seed value is ignored; only the number of calls is counted.
void ScriptedRandom::seed(unsigned int) { ++seedCount; }

int ScriptedRandom::next()
{
    // Each scripted draw is used once, in order. After the last one, every call returns fallback
    // and counts an overrun.
    if (position < script.size())
        return script.at(position++);
    ++overrunCount;
    return fallback;
}
