// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

// Draws that decide an encounter, for a ScriptedRandom: a roll of 2 brings
// zombies (r % 4 == 2), 1 makes a run work (r % 3 == 1), 0 makes a fight work
// (r % 31 <= 15), 16 makes it fail; 0 neither brings zombies nor saves a run.
namespace EncounterDraws {
constexpr int Zombies = 2;
constexpr int NoZombies = 0;
constexpr int RunWorks = 1;
constexpr int RunFails = 0;
constexpr int FightWorks = 0;
constexpr int FightFails = 16;
} // namespace EncounterDraws
