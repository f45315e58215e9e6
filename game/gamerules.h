#pragma once

#include <QString>
#include <QtGlobal>

class CityInfo;
class RandomSource;

// The rules of a day that depend only on numbers and chance, so they can be
// checked without a window.
namespace GameRules {

constexpr int StartingMoney = 10000;
constexpr int StartingCapacity = 100;
constexpr int StartingHealth = 100;
constexpr int LastDay = 30;
constexpr int LoanDaysBeforePenalty = 4;
constexpr int LoanPenalty = 10;
constexpr int ZombieDamage = 7;
constexpr int RoundsPerFight = 2;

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
