// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "synthesizer.h"

#include <vector>

// The game's effects as recipes. They share one family: soft square and
// triangle tones on the notes of C major's pentatonic scale, a low-pass on
// every one and a quiet peak, so that a trade repeated all game long stays
// pleasant. Each is under a second, except the fanfare at the end of a game.
class EffectRecipes
{
public:
    // In the order of the game's effects; each name is its file's name.
    static std::vector<Synthesizer::Recipe> all();
};
