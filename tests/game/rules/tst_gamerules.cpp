// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "cityinfo.h"
#include "gamerules.h"
#include "savedata.h"
#include "savedgame.h"
#include "scriptedrandom.h"
#include "strictwarnings.h"

#include <QTest>

#include <limits>
#include <memory>

namespace {
// Five exchanges named as the window names them, owned by the fixture.
struct Markets
{
    Markets()
    {
        // The array order sets each exchange's index, with NASDAQ at 0 and London SE at 4.
        static const char *const names[] = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
        for (int e = 0; e < GameRules::ExchangeCount; ++e) {
            owned[e] = std::make_unique<CityInfo>();
            owned[e]->setName(QString::fromLatin1(names[e]));
            exchanges[e] = owned[e].get();
        }
    }
    // The unique_ptrs own the exchanges, and exchanges holds raw pointers to them that stay valid
    // as long as this fixture lives. The unique_ptr members also make the struct non-copyable.
    std::array<std::unique_ptr<CityInfo>, GameRules::ExchangeCount> owned;
    GameRules::Exchanges exchanges {};
};

// The player's counters as one line, so a table row reads as the state.
QString counters(const CityInfo &player)
{
    // Putting all four counters in one string lets a table row compare the whole state in a single
    // QCOMPARE.
    return QStringLiteral("loan %1, loan days %2, health %3, ammo %4")
        .arg(player.loan())
        .arg(player.loanDays())
        .arg(player.health())
        .arg(player.ammo());
}

// Draws for one day at all five exchanges: exchange e, commodity i is priced
// 100 + 10 * e + i with e + i on offer, so every value says where it came from.
QList<int> dayDraws()
{
    // This gives 5 * 10 * 2 = 100 draws, consumed exchange by exchange and in each exchange
    // commodity by commodity. A price draw of 10e + i becomes price 10e + i + 100, and the
    // quantity draw e + i, at most 13, is kept as is.
    QList<int> draws;
    for (int e = 0; e < GameRules::ExchangeCount; ++e)
        for (int i = 0; i < CityInfo::CommodityCount; ++i)
            draws << 10 * e + i << e + i;
    return draws;
}

void checkDayDrawn(const Markets &markets)
{
    // Because each value encodes its exchange and commodity, drawing the exchanges in the wrong
    // order or skipping one shows up as a mismatch.
    for (int e = 0; e < GameRules::ExchangeCount; ++e) {
        for (int i = 0; i < CityInfo::CommodityCount; ++i) {
            QCOMPARE(markets.exchanges[e]->price(i), 100 + 10 * e + i);
            QCOMPARE(markets.exchanges[e]->quantity(i), e + i);
        }
    }
}
} // namespace

class TestGameRules : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void newGameStartsFromTheStartingValues();
    void newGameComparesWithNoEarlierGame();
    void chargeLoan_data();
    void chargeLoan();
    void endDay_data();
    void endDay();
    void gameOver_data();
    void gameOver();
    void injury_data();
    void injury();
    void fightAmmunition_data();
    void fightAmmunition();
    void saveCapturesEveryStoredField();
    void restoreTakesEveryStoredFieldBack();
    void restoreOfAFinishedGameKeepsHoldingsAndMarkets();
    void loanGrowth_data();
    void loanGrowth();
    void clampToIntHoldsTheLimits();
    void marketEventWording_data();
    void marketEventWording();
};

void TestGameRules::newGameStartsFromTheStartingValues()
{
    // Whatever the previous game left behind.
    Markets markets;
    CityInfo player;
    player.setName(QStringLiteral("Old"));
    player.setLoan(500);
    player.setLoanDays(7);
    player.setHealth(3);
    player.setAmmo(40);
    player.setCapacity(130);
    player.setUsedCapacity(12);
    player.setQuantity(6, 12);
    player.setPrice(6, 900);
    int day = 17;
    int money = -40;
    // Exactly one day of draws; the checks at the end show startNewGame uses all of them and no
    // more.
    ScriptedRandom random(dayDraws());

    GameRules::startNewGame(day, money, player, markets.exchanges, random);

    // Every value set above is reset: day 0, money 10000, name "Me", empty bags, capacity 100 and
    // the counters shown.
    QCOMPARE(day, 0);
    QCOMPARE(money, 10000);
    QCOMPARE(player.name(), QStringLiteral("Me"));
    QCOMPARE(counters(player), QStringLiteral("loan 0, loan days 0, health 100, ammo 0"));
    QCOMPARE(player.capacity(), 100);
    QCOMPARE(player.usedCapacity(), 0);
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        QCOMPARE(player.quantity(i), 0);
        QCOMPARE(player.price(i), 0);
    }
    checkDayDrawn(markets);
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(random.overruns(), 0);
}

void TestGameRules::newGameComparesWithNoEarlierGame()
{
    // A game has been played in this run: the markets hold its prices.
    Markets markets;
    // Prices of 50000 everywhere stand for the last day of the earlier game.
    for (CityInfo *exchange : markets.exchanges) {
        for (int i = 0; i < CityInfo::CommodityCount; ++i)
            exchange->setPrice(i, 50000);
    }
    CityInfo player;
    int day = 31;
    int money = 0;
    ScriptedRandom random(dayDraws());
    GameRules::startNewGame(day, money, player, markets.exchanges, random);

    // As in the first game of a run: no yesterday to compare with.
    for (CityInfo *exchange : markets.exchanges) {
        for (int i = 0; i < CityInfo::CommodityCount; ++i) {
            // The earlier game's prices must not serve as yesterday: every previous price reads 0
            // and priceMove reports Unknown.
            QCOMPARE(exchange->previousPrice(i), 0);
            QCOMPARE(GameRules::priceMove(*exchange, i), GameRules::PriceMove::Unknown);
        }
    }
}

void TestGameRules::chargeLoan_data()
{
    QTest::addColumn<int>("loan");
    QTest::addColumn<int>("loanDays");
    QTest::addColumn<int>("health");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("penalty");

    // The rows show chargeLoan growing a positive loan by 20%, truncated, and adding a day to its
    // age. A loan of 0 has its age reset. From the fifth day of age on, it takes 10 health,
    // stopping at 0.
    QTest::newRow("no loan, no age") << 0 << 0 << 100 << "loan 0, loan days 0, health 100, ammo 0" << false;
    QTest::newRow("1000 grows to 1200 and ages")
        << 1000 << 0 << 100 << "loan 1200, loan days 1, health 100, ammo 0" << false;
    // 1 * 1.2 = 1.2 truncates back to 1, but the loan still ages from 2 to 3.
    QTest::newRow("1 does not grow (1.2 truncates) but ages")
        << 1 << 2 << 100 << "loan 1, loan days 3, health 100, ammo 0" << false;
    QTest::newRow("fourth day still free")
        << 1000 << 3 << 100 << "loan 1200, loan days 4, health 100, ammo 0" << false;
    QTest::newRow("paid off forgets its age")
        << 0 << 9 << 100 << "loan 0, loan days 0, health 100, ammo 0" << false;

    // The age reaches 5 here, which is the first day with a penalty.
    QTest::newRow("fifth day: 10 health")
        << 1000 << 4 << 100 << "loan 1200, loan days 5, health 90, ammo 0" << true;
    QTest::newRow("penalty every day after")
        << 1200 << 5 << 90 << "loan 1440, loan days 6, health 80, ammo 0" << true;
    // 5 - 10 would be -5, so health stops at 0.
    QTest::newRow("penalty stops at 0 health: 5 - 10")
        << 1000 << 4 << 5 << "loan 1200, loan days 5, health 0, ammo 0" << true;
    // Only a damaged save holds a negative loan: it neither grows nor ages.
    QTest::newRow("negative loan keeps its age and punishes")
        << -5 << 6 << 50 << "loan -5, loan days 6, health 40, ammo 0" << true;
}

void TestGameRules::chargeLoan()
{
    QFETCH(int, loan);
    QFETCH(int, loanDays);
    QFETCH(int, health);
    QFETCH(bool, penalty);
    CityInfo player;
    player.setLoan(loan);
    player.setLoanDays(loanDays);
    player.setHealth(health);
    // The return value tells whether health was taken this time.
    QCOMPARE(GameRules::chargeLoan(player), penalty);
    QTEST(counters(player), "after");
}

void TestGameRules::endDay_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("loanDays");
    QTest::addColumn<int>("health");
    QTest::addColumn<int>("dayAfter");
    QTest::addColumn<int>("healthAfter");
    QTest::addColumn<bool>("penalty");
    QTest::addColumn<bool>("gameOver");

    // Rows show endDay advancing the day by one, charging the loan and reporting game over once
    // the day passes 30 or health reaches 0.
    QTest::newRow("an ordinary day") << 3 << 0 << 100 << 4 << 100 << false << false;
    QTest::newRow("day 30 is the last playable day") << 29 << 0 << 100 << 30 << 100 << false << false;
    QTest::newRow("day 31 ends the game") << 30 << 0 << 100 << 31 << 100 << false << true;
    // 10 - 10 leaves 0 health, which ends the game; with 11 health, 1 is left and play goes on.
    QTest::newRow("penalty to 0 health ends the game") << 8 << 4 << 10 << 9 << 0 << true << true;
    QTest::newRow("penalty leaving health goes on") << 8 << 4 << 11 << 9 << 1 << true << false;
    QTest::newRow("both ends at once") << 30 << 4 << 5 << 31 << 0 << true << true;
}

void TestGameRules::endDay()
{
    QFETCH(int, day);
    QFETCH(int, loanDays);
    QFETCH(int, health);
    Markets markets;
    CityInfo player;
    // Rows with a loan age get a loan of 1000 to age; the rest carry no loan, so no penalty can
    // occur.
    player.setLoan(loanDays > 0 ? 1000 : 0);
    player.setLoanDays(loanDays);
    player.setHealth(health);
    ScriptedRandom random(dayDraws());

    const GameRules::DayEnd end = GameRules::endDay(day, player, markets.exchanges, random);

    QTEST(day, "dayAfter");
    QTEST(player.health(), "healthAfter");
    QTEST(end.loanPenalty, "penalty");
    QTEST(end.gameOver, "gameOver");
    // The markets are redrawn for the new day even when the game ends.
    checkDayDrawn(markets);
    QCOMPARE(random.remaining(), 0);
}

void TestGameRules::gameOver_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("health");
    QTest::addColumn<bool>("over");

    QTest::newRow("day 0, full health") << 0 << 100 << false;
    QTest::newRow("day 30, 1 health") << 30 << 1 << false;
    // Day 31 ends the game while day 30 does not; health of 0 or less also ends it.
    QTest::newRow("day 31") << 31 << 100 << true;
    QTest::newRow("no health left") << 12 << 0 << true;
    QTest::newRow("negative health from a damaged save") << 12 << -5 << true;
}

void TestGameRules::gameOver()
{
    QFETCH(int, day);
    QFETCH(int, health);
    CityInfo player;
    player.setHealth(health);
    QTEST(GameRules::isGameOver(day, player), "over");
}

void TestGameRules::injury_data()
{
    QTest::addColumn<int>("health");
    QTest::addColumn<int>("healthAfter");
    QTest::addColumn<bool>("killed");

    // injure takes 7 health. Reaching exactly 0 still counts as alive, while anything below 0
    // counts as dead and stops at 0.
    QTest::newRow("10 leaves 3") << 10 << 3 << false;
    QTest::newRow("7 leaves exactly 0, still alive") << 7 << 0 << false;
    QTest::newRow("6 would go below 0: dead") << 6 << 0 << true;
    QTest::newRow("0 would go below 0: dead") << 0 << 0 << true;
}

void TestGameRules::injury()
{
    QFETCH(int, health);
    CityInfo player;
    player.setHealth(health);
    QTEST(GameRules::injure(player), "killed");
    QTEST(player.health(), "healthAfter");
}

void TestGameRules::fightAmmunition_data()
{
    QTest::addColumn<int>("ammo");
    QTest::addColumn<int>("ammoAfter");
    // A fight spends 2 rounds, but ammo never goes below 0.
    QTest::newRow("3 leaves 1") << 3 << 1;
    QTest::newRow("2 leaves 0") << 2 << 0;
    QTest::newRow("1 leaves 0, not -1") << 1 << 0;
    QTest::newRow("0 stays 0") << 0 << 0;
}

void TestGameRules::fightAmmunition()
{
    QFETCH(int, ammo);
    CityInfo player;
    player.setAmmo(ammo);
    GameRules::spendFightAmmo(player);
    QTEST(player.ammo(), "ammoAfter");
}

void TestGameRules::saveCapturesEveryStoredField()
{
    Markets markets;
    ScriptedRandom random(dayDraws());
    // Each exchange is drawn in index order, so the prices follow the dayDraws pattern that
    // expected below rebuilds.
    for (CityInfo *exchange : markets.exchanges)
        exchange->updatePrices(random);
    markets.exchanges[3]->setCommodityName(2, QStringLiteral("Renamed"));
    CityInfo player;
    player.setName(QStringLiteral("Me"));
    player.setCapacity(110);
    player.setUsedCapacity(9);
    player.setAmmo(98);
    player.setHealth(86);
    player.setLoan(1440);
    player.setLoanDays(2);
    player.setPrice(4, 321);
    player.setQuantity(4, 9);

    // The arguments are day 12 and money 4567.
    const SaveData data = SavedGame::capture(12, 4567, player, markets.exchanges);

    SaveData expected;
    expected.day = 12;
    expected.money = 4567;
    expected.playerName = QStringLiteral("Me");
    expected.capacity = 110;
    expected.usedCapacity = 9;
    expected.ammo = 98;
    expected.health = 86;
    expected.loan = 1440;
    expected.loanDays = 2;
    // A holding is {price, quantity}: 9 units at an average of 321.
    expected.holdings[4] = { 321, 9 };
    for (int e = 0; e < GameRules::ExchangeCount; ++e) {
        expected.exchanges[e].name = markets.exchanges[e]->name();
        for (int i = 0; i < CityInfo::CommodityCount; ++i)
            expected.exchanges[e].commodities[i]
                = { CityInfo::defaultCommodityName(i), 100 + 10 * e + i, e + i };
    }
    expected.exchanges[3].commodities[2].name = QStringLiteral("Renamed");
    // SaveData's == compares every stored field, so any field capture leaves out fails here.
    QVERIFY(data == expected);
}

void TestGameRules::restoreTakesEveryStoredFieldBack()
{
    Markets source;
    ScriptedRandom random(dayDraws());
    for (CityInfo *exchange : source.exchanges)
        exchange->updatePrices(random);
    CityInfo player;
    player.setName(QStringLiteral("Me"));
    player.setHealth(55);
    player.setLoan(7);
    player.setLoanDays(3);
    player.setAmmo(4);
    player.setCapacity(120);
    player.setUsedCapacity(15);
    player.setPrice(9, 250);
    player.setQuantity(9, 15);
    const SaveData data = SavedGame::capture(20, 999, player, source.exchanges);

    Markets target;
    CityInfo restored;
    int day = 0;
    int money = 0;
    // The target markets start empty, so the prices checked next can only come from the save.
    SavedGame::restore(data, day, money, restored, target.exchanges);

    QCOMPARE(day, 20);
    QCOMPARE(money, 999);
    QCOMPARE(restored.name(), QStringLiteral("Me"));
    QCOMPARE(counters(restored), counters(player));
    QCOMPARE(restored.capacity(), 120);
    QCOMPARE(restored.usedCapacity(), 15);
    QCOMPARE(restored.price(9), 250);
    QCOMPARE(restored.quantity(9), 15);
    checkDayDrawn(target);
    // Capturing again gives the same fields: nothing is lost on the way.
    QVERIFY(SavedGame::capture(day, money, restored, target.exchanges) == data);
}

void TestGameRules::restoreOfAFinishedGameKeepsHoldingsAndMarkets()
{
    SaveData data;
    // Day 31 is past the last playable day.
    data.day = 31;
    data.money = 123;
    data.playerName = QStringLiteral("Me");
    data.health = 40;
    data.holdings[0] = { 500, 5 };
    data.exchanges[0].name = QStringLiteral("Elsewhere");
    data.exchanges[0].commodities[0].price = 777;

    Markets markets;
    CityInfo player;
    player.setQuantity(0, 2);
    int day = 0;
    int money = 0;
    SavedGame::restore(data, day, money, player, markets.exchanges);

    // Enough for the end message; the rest stays as it was.
    QCOMPARE(day, 31);
    QCOMPARE(money, 123);
    QCOMPARE(player.health(), 40);
    QCOMPARE(player.quantity(0), 2);
    QCOMPARE(player.price(0), 0);
    // For a finished game only the day, money and health are taken. The bags, the prices and the
    // exchange names stay as they were before restore.
    QCOMPARE(markets.exchanges[0]->name(), QStringLiteral("NASDAQ"));
    QCOMPARE(markets.exchanges[0]->price(0), 0);
}

void TestGameRules::loanGrowth_data()
{
    QTest::addColumn<int>("loan");
    QTest::addColumn<QList<int>>("following");
    // Each step multiplies by 1.2 and truncates: 1728 * 1.2 = 2073.6 gives 2073, and 2073 * 1.2 =
    // 2487.6 gives 2487.
    QTest::newRow("1000 grows 20% a day, truncated") << 1000 << QList<int> { 1200, 1440, 1728, 2073, 2487 };
    QTest::newRow("1 never grows") << 1 << QList<int> { 1, 1, 1 };
    QTest::newRow("4 never grows (4.8 truncates)") << 4 << QList<int> { 4, 4, 4 };
    // 5 is the smallest loan that grows: 6, then 7.2 gives 7, then 8.4 gives 8.
    QTest::newRow("5 grows to 6") << 5 << QList<int> { 6, 7, 8 };
    // 1789569705 * 1.2 = 2147483646, one below the int limit. The next step would exceed the limit
    // and is held at 2147483647.
    QTest::newRow("last value below the limit") << 1789569705 << QList<int> { 2147483646, 2147483647 };
    // 2000000000 * 1.2 = 2400000000 is over the int limit, so the loan stays at 2147483647 from
    // then on.
    QTest::newRow("past the limit stays at the limit") << 2000000000 << QList<int> { 2147483647, 2147483647 };
}

void TestGameRules::loanGrowth()
{
    QFETCH(int, loan);
    QFETCH(QList<int>, following);
    QList<int> actual;
    for (int i = 0; i < following.size(); ++i)
        actual << (loan = GameRules::grownLoan(loan));
    QCOMPARE(actual, following);
}

void TestGameRules::clampToIntHoldsTheLimits()
{
    // 3000000000 lies beyond the int range on either sign, so the result is held at the nearest
    // int limit; values already in range pass through.
    QCOMPARE(GameRules::clampToInt(qint64(3000000000)), std::numeric_limits<int>::max());
    QCOMPARE(GameRules::clampToInt(-qint64(3000000000)), std::numeric_limits<int>::min());
    QCOMPARE(GameRules::clampToInt(-42), -42);
}

void TestGameRules::marketEventWording_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("message");
    // The rows show the wording picked by the last draw, as a remainder by 4 would pick it: draw 4
    // gives wording 0 and draw 7 gives wording 3.
    QTest::newRow("surge, wording 0")
        << 0 << 4 << "There is an extremely low supply of Gold!\nPrices increased over 20 times!";
    QTest::newRow("surge, wording 1")
        << 1 << 1
        << "Zombies burned out secret warehouses of Silver!\nPrices increased over 20 "
           "times!";
    QTest::newRow("surge, wording 2")
        << 2 << 2
        << "The road to the secret warehouse that stores Platinum is flooded with "
           "zombies!\nPrices increased over 20 times!";
    QTest::newRow("surge, wording 3")
        << 9 << 7
        << "Demand has gone through the roof for Coffee!\nPrices increased over 20 "
           "times!";
    QTest::newRow("collapse, wording 0")
        << 100 << 0 << "Zombies started trading Gold!\nPrices decreased over 20 times!";
    QTest::newRow("collapse, wording 1")
        << 103 << 1
        << "New suppliers opened up business, selling Copper!\nPrices decreased "
           "over 20 times!";
    QTest::newRow("collapse, wording 2")
        << 107 << 2
        << "Weird objects started raining from the sky, turned out they were Natural "
           "gas!\nPrices decreased over 20 times!";
    QTest::newRow("collapse, wording 3") << 108 << 3
                                         << "China, free from zombies, started officially exporting "
                                            "Chocolate!\nPrices decreased over 20 times!";
}

void TestGameRules::marketEventWording()
{
    QFETCH(int, event);
    QFETCH(int, draw);
    QFETCH(QString, message);
    // Produce the event through a real redraw: yesterday 2000 everywhere,
    // then 40000 (surge) or 100 (collapse) for the commodity.
    const int commodity = event % 100;
    QList<int> draws;
    for (int i = 0; i < 10; ++i)
        draws << 1900 << 0;
    for (int i = 0; i < 10; ++i)
        draws << (i != commodity ? 1900 : event < 100 ? 39900 : 0) << 0;
    ScriptedRandom random(draws + QList<int> { draw });
    CityInfo exchange(nullptr);
    exchange.updatePrices(random);
    exchange.updatePrices(random);
    QCOMPARE(exchange.marketEvent(), event);
    // The message uses exactly one draw, the last one in the script, which remaining() of 0
    // confirms.
    QCOMPARE(GameRules::marketEventMessage(exchange, random), message);
    QCOMPARE(random.remaining(), 0);
}

QTEST_MAIN(TestGameRules)
#include "tst_gamerules.moc"
