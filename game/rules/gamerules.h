// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

class CityInfo;
class RandomSource;

// The rules of a game that depend only on numbers and chance, as plain
// functions of the state the main window holds, so they can be checked
// without a window. The window keeps the state and shows the messages.
namespace GameRules {

constexpr int ExchangeCount = 5;
// The five markets, in the exchange selector's order; the caller owns them.
using Exchanges = std::array<CityInfo *, ExchangeCount>;

constexpr int StartingMoney = 10000;
constexpr int StartingCapacity = 100;
constexpr int StartingHealth = 100;
constexpr int LastDay = 30;
constexpr int LoanDaysBeforePenalty = 4;
constexpr int LoanPenalty = 10;
constexpr int ZombieDamage = 7;
constexpr int RoundsPerFight = 2;

// The player's record as a new game starts it: name "Me", starting bags and
// health, nothing held, carried, owed or loaded. Nothing else is touched.
void resetPlayer(CityInfo &player);

// A new game: the player's starting record, day 0, the starting cash, and
// the first prices drawn at every exchange in index order, compared with no
// earlier price (a game played before in the same run does not count).
void startNewGame(int &day, int &money, CityInfo &player, const Exchanges &exchanges, RandomSource &random);

// The interest and the penalty of one day end: a loan grows by a day's
// interest and ages by a day; a loan paid off forgets its age; a loan older
// than LoanDaysBeforePenalty costs LoanPenalty health, never below 0.
// Returns whether the penalty struck, so the window can say so.
bool chargeLoan(CityInfo &player);

// What the end of a day did, beyond the state it changed.
struct DayEnd
{
    bool loanPenalty = false;
    bool gameOver = false;
};

// The end of a day once no zombies hold it back: the day advances, every
// exchange draws new prices in index order, then the loan is charged.
DayEnd endDay(int &day, CityInfo &player, const Exchanges &exchanges, RandomSource &random);

// How an exchange's price moved at its last redraw, in the terms its colour
// shows (risen or not). Unknown when there was no price before (the first
// draw of a run) or when the record's price no longer agrees with its rise
// (an opened save keeps the previous game's yesterday until the next day).
enum class PriceMove { Up, Down, Unchanged, Unknown };
PriceMove priceMove(const CityInfo &exchange, int commodity);

// A game ends when the player has no health left or the last day has passed.
bool isGameOver(int day, const CityInfo &player);

// A failed escape costs ZombieDamage health. Returns true when that would go
// below 0: the health then stops at 0 and the player is dead.
bool injure(CityInfo &player);

// A fight spends RoundsPerFight rounds, never leaving fewer than 0, so a
// fight with a single round left still takes place.
void spendFightAmmo(CityInfo &player);

// Amounts are 32-bit, but a sum or product must never wrap into a negative
// number: it stops at the limit instead.
int clampToInt(qint64 value);

// A day's interest: 20% in double precision, truncated toward zero.
int grownLoan(int loan);

// The other counters follow the same rule as money: worked out in 64 bits and
// held at the limits of an int, so no value a file holds can wrap around.
// One more day of an unpaid loan.
int nextLoanDays(int loanDays);
// Health after the lender's goons: LoanPenalty less, never below 0.
int penalisedHealth(int health);
// Health after a zombie bite: ZombieDamage less. Below 0 means the bite killed.
int injuredHealth(int health);
// Rounds left after a fight: RoundsPerFight less, never below 0.
int ammoAfterFight(int ammo);

// The market-event message for this exchange, or an empty string when nothing
// happened. Draws the wording only when there is an event.
QString marketEventMessage(const CityInfo &exchange, RandomSource &random);

// One roll per day end: one chance in four.
bool zombiesAttack(RandomSource &random);
// One chance in three.
bool runSucceeds(RandomSource &random);
// 16 chances in 31.
bool fightSucceeds(RandomSource &random);

} // namespace GameRules
