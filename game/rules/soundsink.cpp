// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "soundsink.h"

SoundSink::~SoundSink() = default;

QString SoundSink::effectName(Effect effect)
{
    // The switch names every Effect and has no default, so a compiler can warn when a new effect
    // is added without a file name.
    switch (effect) {
    case Effect::Purchase:
        return QStringLiteral("purchase");
    case Effect::Sale:
        return QStringLiteral("sale");
    case Effect::NewDay:
        return QStringLiteral("newday");
    case Effect::MarketEvent:
        return QStringLiteral("marketevent");
    case Effect::ZombiesFound:
        return QStringLiteral("zombies");
    case Effect::Escape:
        return QStringLiteral("escape");
    case Effect::FightWon:
        return QStringLiteral("fightwon");
    case Effect::Injury:
        return QStringLiteral("injury");
    case Effect::LoanGoons:
        return QStringLiteral("goons");
    case Effect::Death:
        return QStringLiteral("death");
    case Effect::GameEnd:
        return QStringLiteral("gameend");
    }
    // This line is reached only by a value outside the enum, such as a cast integer, and it
    // returns an empty name.
    return QString();
}
