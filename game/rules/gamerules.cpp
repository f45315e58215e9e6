// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamerules.h"

#include "cityinfo.h"
#include "randomsource.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace GameRules {

// For example, 2147483648 becomes 2147483647, and −2147483649 becomes −2147483648.
int clampToInt(qint64 value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int grownLoan(int loan)
{
    // The product is taken in double, so it cannot overflow an int. For example, 1000 becomes 1200
    // and 7 becomes 8 (8.4 truncated). A loan of 4 or less stays the same, because 4 × 1.2 = 4.8
    // truncates to 4.
    const double grown = std::trunc(loan * 1.2);
    if (grown >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(grown);
}

// Widened first, so a count already at the int maximum stays there.
int nextLoanDays(int loanDays) { return clampToInt(qint64(loanDays) + 1); }

// For example, health 5 gives max(0, −5) = 0.
int penalisedHealth(int health) { return clampToInt(qMax<qint64>(0, qint64(health) - LoanPenalty)); }

// Not floored at 0, so injure() can see a negative result and treat the bite as fatal.
int injuredHealth(int health) { return clampToInt(qint64(health) - ZombieDamage); }

int ammoAfterFight(int ammo) { return clampToInt(qMax<qint64>(0, qint64(ammo) - RoundsPerFight)); }

void resetPlayer(CityInfo &player)
{
    player.setAmmo(0);
    player.setLoan(0);
    player.setUsedCapacity(0);
    player.setLoanDays(0);
    player.setHealth(StartingHealth);
    player.setCapacity(StartingCapacity);
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        player.setQuantity(i, 0);
        player.setPrice(i, 0);
    }
    // The player's name is set last; the exchanges are left untouched.
    player.setName(QStringLiteral("Me"));
}

void startNewGame(int &day, int &money, CityInfo &player, const Exchanges &exchanges, RandomSource &random)
{
    resetPlayer(player);
    day = 0;
    money = StartingMoney;
    // A new game's first prices have no yesterday, whatever game came before
    // in this run.
    for (CityInfo *exchange : exchanges) {
        // Zeroing the prices first matters because updatePrices copies today's prices into
        // yesterday's. Yesterday therefore ends at 0, and priceMove reports Unknown for this first
        // draw.
        for (int i = 0; i < CityInfo::CommodityCount; ++i)
            exchange->setPrice(i, 0);
        exchange->forgetPreviousPrices();
        // Each redraw takes numbers from the shared random source in turn, so the exchange order
        // decides which numbers each exchange gets.
        exchange->updatePrices(random);
    }
}

bool chargeLoan(CityInfo &player)
{
    // A loan grows and ages only while it is positive. For example, a loan of 1000 aged 4 days
    // becomes 1200 aged 5 days, and 5 > 4 triggers the penalty.
    if (player.loan() > 0) {
        player.setLoan(grownLoan(player.loan()));
        player.setLoanDays(nextLoanDays(player.loanDays()));
    }
    // Once the loan is 0, including a loan that was already 0, its age resets and no penalty can
    // follow.
    if (player.loan() == 0)
        player.setLoanDays(0);
    if (player.loanDays() <= LoanDaysBeforePenalty)
        return false;
    player.setHealth(penalisedHealth(player.health()));
    return true;
}

DayEnd endDay(int &day, CityInfo &player, const Exchanges &exchanges, RandomSource &random)
{
    // The day advances before the game-over check, so ending day 30 gives 31, which is past
    // LastDay.
    ++day;
    for (CityInfo *exchange : exchanges)
        exchange->updatePrices(random);
    DayEnd result;
    // The loan is charged after the price draws, so the order of draws from the random source does
    // not depend on the loan.
    result.loanPenalty = chargeLoan(player);
    result.gameOver = isGameOver(day, player);
    return result;
}

// Day LastDay itself is still played; only the day after it ends the game.
bool isGameOver(int day, const CityInfo &player) { return player.health() <= 0 || day > LastDay; }

bool injure(CityInfo &player)
{
    // For example, health 5 gives −2, which is stored as 0 and reported as death. Health 7 gives
    // 0: it is stored, and false is returned, leaving isGameOver to end the game.
    const int health = injuredHealth(player.health());
    if (health < 0) {
        player.setHealth(0);
        return true;
    }
    player.setHealth(health);
    return false;
}

void spendFightAmmo(CityInfo &player) { player.setAmmo(ammoAfterFight(player.ammo())); }

QString marketEventMessage(const CityInfo &exchange, RandomSource &random)
{
    static const char *const surgeParts[4][2] = {
        { QT_TRANSLATE_NOOP("MainWindow", "There is an extremely low supply of "),
            QT_TRANSLATE_NOOP("MainWindow", "!\nPrices increased over 20 times!") },
        { QT_TRANSLATE_NOOP("MainWindow", "Zombies burned out secret warehouses of "),
            QT_TRANSLATE_NOOP("MainWindow", "!\nPrices increased over 20 times!") },
        { QT_TRANSLATE_NOOP("MainWindow", "The road to the secret warehouse that stores "),
            QT_TRANSLATE_NOOP("MainWindow", " is flooded with zombies!\nPrices increased over 20 times!") },
        { QT_TRANSLATE_NOOP("MainWindow", "Demand has gone through the roof for "),
            QT_TRANSLATE_NOOP("MainWindow", "!\nPrices increased over 20 times!") },
    };
    static const char *const collapseParts[4][2] = {
        { QT_TRANSLATE_NOOP("MainWindow", "Zombies started trading "),
            QT_TRANSLATE_NOOP("MainWindow", "!\nPrices decreased over 20 times!") },
        { QT_TRANSLATE_NOOP("MainWindow", "New suppliers opened up business, selling "),
            QT_TRANSLATE_NOOP("MainWindow", "!\nPrices decreased over 20 times!") },
        { QT_TRANSLATE_NOOP(
              "MainWindow", "Weird objects started raining from the sky, turned out they were "),
            QT_TRANSLATE_NOOP("MainWindow", "!\nPrices decreased over 20 times!") },
        { QT_TRANSLATE_NOOP("MainWindow", "China, free from zombies, started officially exporting "),
            QT_TRANSLATE_NOOP("MainWindow", "!\nPrices decreased over 20 times!") },
    };

    const int event = exchange.marketEvent();
    const char *const(*parts)[2] = nullptr;
    int commodity = 0;
    // Events 0..9 are surges and 100..109 are collapses; the event index minus the base gives the
    // commodity. NoMarketEvent (10) and any other value return an empty string before anything is
    // drawn.
    if (event >= 0 && event < CityInfo::CommodityCount) {
        parts = surgeParts;
        commodity = event;
    } else if (event >= CityInfo::FallEventBase
        && event < CityInfo::FallEventBase + CityInfo::CommodityCount) {
        parts = collapseParts;
        commodity = event - CityInfo::FallEventBase;
    } else {
        return QString();
    }
    // One of the four wordings is drawn, and the commodity's display name is placed between its
    // two halves.
    const int wording = random.next() % 4;
    return QCoreApplication::translate("MainWindow", parts[wording][0])
        + CityInfo::displayName(exchange.commodityName(commodity))
        + QCoreApplication::translate("MainWindow", parts[wording][1]);
}

// Only one of the four residues, 2, means an attack.
bool zombiesAttack(RandomSource &random) { return random.next() % 4 == 2; }

bool runSucceeds(RandomSource &random) { return random.next() % 3 == 1; }

bool fightSucceeds(RandomSource &random) { return random.next() % 31 <= 15; }

PriceMove priceMove(const CityInfo &exchange, int commodity)
{
    const int today = exchange.price(commodity);
    const int yesterday = exchange.previousPrice(commodity);
    // A yesterday of 0 or below covers a fresh start, where the price is 0, and any non-positive
    // value read from a save.
    if (yesterday <= 0)
        return PriceMove::Unknown;
    // For example, today 500 against yesterday 400 with the rise flag set gives Up. Today 400
    // against 500 without the flag gives Down, and equal prices without the flag give Unchanged.
    // Any mismatch between the flag and the prices gives Unknown.
    if (exchange.isRising(commodity))
        return today > yesterday ? PriceMove::Up : PriceMove::Unknown;
    if (today < yesterday)
        return PriceMove::Down;
    return today == yesterday ? PriceMove::Unchanged : PriceMove::Unknown;
}

} // namespace GameRules
