// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "randomsource.h"

#include <QList>

// Plays back a fixed list of draws so a test can force every % branch. Once
// the script is used up it answers `fallback` and counts the overrun.
class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(QList<int> script = {}, int fallback = 0);

    void seed(unsigned int value) override;
    int next() override;

    void append(const QList<int> &values) { script += values; }
    void setFallback(int value) { fallback = value; }
    qsizetype remaining() const { return script.size() - position; }
    int overruns() const { return overrunCount; }
    int seedCalls() const { return seedCount; }

private:
    QList<int> script;
    qsizetype position = 0;
    int fallback;
    int overrunCount = 0;
    int seedCount = 0;
};
