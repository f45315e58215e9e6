// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "gamerules.h"

struct SaveData;

// The mapping between the game state the main window holds and a save file's
// fields. Only the save layer knows the bytes; only this knows which member
// becomes which field.
namespace SavedGame {

// Every stored field: day, cash, the player's record and holdings, and each
// exchange's name, commodity names, prices and quantities.
SaveData capture(int day, int money, const CityInfo &player, const GameRules::Exchanges &exchanges);

// Takes the stored fields back into the state. A finished game (see
// GameRules::isGameOver) takes only the day, the cash and the player's
// counters, which decide its end message; holdings and markets keep what
// they held. Fields the file does not hold (rising flags, yesterday's prices,
// market events) are never touched.
void restore(
    const SaveData &data, int &day, int &money, CityInfo &player, const GameRules::Exchanges &exchanges);

} // namespace SavedGame
