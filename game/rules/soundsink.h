// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Where the game's sounds go. The window tells its sink what happened; the
// sink decides how (or whether) it is heard: the program plays the effects,
// a test records them. play() returns at once and never reports a failure:
// a game without sound plays on.
class SoundSink
{
public:
    // One effect for each thing a player hears happen.
    enum class Effect {
        Purchase,
        Sale,
        NewDay, // a day that ends quietly, at home or after a journey
        MarketEvent, // news of a price jump at the player's exchange
        ZombiesFound,
        Escape, // ran away
        FightWon,
        Injury,
        LoanGoons,
        Death,
        GameEnd, // the 30 days are over
    };
    static constexpr int EffectCount = int(Effect::GameEnd) + 1;

    virtual ~SoundSink();
    virtual void play(Effect effect) = 0;

    // The effect's file name without ".wav", as the generator writes it.
    static QString effectName(Effect effect);
};
