// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "cityinfo.h"
#include "scriptedrandom.h"
#include "strictwarnings.h"

#include <QTest>

namespace {
// The draws that make updatePrices produce exactly these prices and quantities:
// a price p comes from p - 100 (p - 100 < 49901), a quantity q from q.
QList<int> drawsFor(const QList<int> &prices, int quantity = 7)
{
    // Each commodity gets two draws, price first and then quantity, in the order updatePrices
    // consumes them. For example, prices {5000, 300} give the draws {4900, 7, 200, 7}. The default
    // quantity of 7 stays below 101, so it comes back unchanged.
    QList<int> draws;
    for (int p : prices)
        draws << p - 100 << quantity;
    return draws;
}

// Every one of the CommodityCount entries holds the same price, so tests can change single
// commodities and leave the rest steady.
QList<int> flat(int price) { return QList<int>(CityInfo::CommodityCount, price); }
} // namespace

class TestCityInfo : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void freshRecordHoldsStartingValues();
    void drawsStayInRange_data();
    void drawsStayInRange();
    void marketEvents_data();
    void marketEvents();
    void firstDrawCountsAsSurgeOfCoffee();
    void higherIndexWinsWhenTwoCommoditiesMove();
    void restoredYesterdaySetsTheRise();
};

void TestCityInfo::freshRecordHoldsStartingValues()
{
    CityInfo city(nullptr);
    QVERIFY(city.name().isNull());
    // The default names in index order. Event codes elsewhere in this file rely on this order, for
    // example 2 for Platinum and 8 for Chocolate.
    const QStringList expected { "Gold", "Silver", "Platinum", "Copper", "Sweet Crude", "Brent Crude",
        "Uranium", "Natural gas", "Chocolate", "Coffee" };
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        QCOMPARE(city.commodityName(i), expected.at(i));
        QCOMPARE(city.price(i), 0);
        QCOMPARE(city.quantity(i), 0);
        QVERIFY(!city.isRising(i));
    }
    QCOMPARE(city.capacity(), 100);
    QCOMPARE(city.usedCapacity(), 0);
    QCOMPARE(city.health(), 100);
    QCOMPARE(city.ammo(), 0);
    QCOMPARE(city.loan(), 0);
    QCOMPARE(city.loanDays(), 0);
    QCOMPARE(city.marketEvent(), CityInfo::NoMarketEvent);
}

void TestCityInfo::drawsStayInRange_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("quantity");
    // price = draw % 49901 + 100, quantity = draw % 101
    QTest::newRow("zero gives the floors") << 0 << 100 << 0;
    // 49900 % 49901 + 100 = 50000 is the highest price the formula can give; one draw more wraps
    // around to 100.
    QTest::newRow("49900 gives the price ceiling") << 49900 << 50000 << 49900 % 101;
    QTest::newRow("49901 wraps to the floor") << 49901 << 100 << 49901 % 101;
    QTest::newRow("100 gives the quantity ceiling") << 100 << 200 << 100;
    // Checks the formula at the top of the int range, where both remainders must still land inside
    // their ranges.
    QTest::newRow("largest int") << 2147483647 << 2147483647 % 49901 + 100 << 2147483647 % 101;
}

void TestCityInfo::drawsStayInRange()
{
    QFETCH(int, draw);
    QFETCH(int, price);
    QFETCH(int, quantity);
    // The script is empty, so every draw overruns. As the checks below show, each overrun returns
    // draw, which gives all ten commodities the same price and quantity.
    ScriptedRandom random({}, draw);
    CityInfo city(nullptr);
    city.updatePrices(random);
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        QCOMPARE(city.price(i), price);
        QCOMPARE(city.quantity(i), quantity);
    }
    QCOMPARE(random.overruns(), 20); // two draws per commodity
}

void TestCityInfo::marketEvents_data()
{
    QTest::addColumn<int>("yesterday");
    QTest::addColumn<int>("today");
    QTest::addColumn<bool>("rising");
    QTest::addColumn<int>("event");

    // A surge needs today >= 20 * yesterday: 20 * 2500 = 50000 qualifies, but 20 * 2501 = 50020
    // does not. A surge of commodity i gives code i, a collapse gives 100 + i, and 10 is the value
    // these rows expect when Gold does neither.
    QTest::newRow("rise to exactly twentyfold is a surge") << 2500 << 50000 << true << 0;
    QTest::newRow("rise just short of twentyfold") << 2501 << 50000 << true << 10;
    QTest::newRow("ordinary rise") << 1000 << 1500 << true << 10;
    // A collapse needs today <= yesterday / 20 with integer division: 2000 / 20 = 100 and 2019 /
    // 20 = 100 both qualify, while 1999 / 20 = 99 is below today's 100.
    QTest::newRow("fall to exactly a twentieth is a collapse") << 2000 << 100 << false << 100;
    QTest::newRow("2019/20 truncates to 100: collapse") << 2019 << 100 << false << 100;
    QTest::newRow("fall just short of a twentieth") << 1999 << 100 << false << 10;
    QTest::newRow("unchanged price is neither rising nor an event") << 700 << 700 << false << 10;
}

void TestCityInfo::marketEvents()
{
    QFETCH(int, yesterday);
    QFETCH(int, today);
    QFETCH(bool, rising);
    QFETCH(int, event);

    // Gold moves as given; the other nine commodities stay at 5000.
    QList<int> first = flat(5000);
    QList<int> second = flat(5000);
    first[0] = yesterday;
    second[0] = today;
    // Forty draws cover two days: the first updatePrices sets yesterday, the second sets today.
    // remaining() of 0 confirms that nothing is left over.
    ScriptedRandom random(drawsFor(first) + drawsFor(second));
    CityInfo city(nullptr);
    city.updatePrices(random);
    city.updatePrices(random);

    QCOMPARE(city.price(0), today);
    QCOMPARE(city.isRising(0), rising);
    QCOMPARE(city.marketEvent(), event);
    for (int i = 1; i < CityInfo::CommodityCount; ++i)
        QVERIFY(!city.isRising(i));
    QCOMPARE(random.remaining(), 0);
}

void TestCityInfo::firstDrawCountsAsSurgeOfCoffee()
{
    // Against yesterday's 0 every price rises and meets the twentyfold test.
    ScriptedRandom random({}, 1234);
    CityInfo city(nullptr);
    city.updatePrices(random);
    for (int i = 0; i < CityInfo::CommodityCount; ++i)
        QVERIFY(city.isRising(i));
    // Every commodity surges against 0, and the highest index wins, so the code is 9, which is
    // Coffee.
    QCOMPARE(city.marketEvent(), 9);
}

void TestCityInfo::higherIndexWinsWhenTwoCommoditiesMove()
{
    QList<int> first = flat(5000);
    QList<int> second = flat(5000);
    // Platinum goes from 2000 to 40000, exactly twentyfold (code 2). Uranium goes from 40000 to
    // 1000, below 40000 / 20 = 2000 (code 106). Chocolate goes from 5000 to 100, below 250 (code
    // 108).
    first[2] = 2000; // Platinum will surge
    second[2] = 40000;
    first[6] = 40000; // Uranium will collapse
    second[6] = 1000;
    second[8] = 100; // Chocolate falls to 1/50

    ScriptedRandom random(drawsFor(first) + drawsFor(second));
    CityInfo city(nullptr);
    city.updatePrices(random);
    city.updatePrices(random);
    // With three commodities moving, the highest index, Chocolate at 8, gives the collapse code
    // 100 + 8.
    QCOMPARE(city.marketEvent(), 108);

    // Next day only Platinum's surge: the code is recomputed, not kept.
    QList<int> third = flat(5000);
    third[2] = 2000;
    QList<int> fourth = flat(5000);
    fourth[2] = 40000;
    // append adds draws after the forty already used, so the same city can be driven through two
    // more days.
    random.append(drawsFor(third) + drawsFor(fourth));
    city.updatePrices(random);
    city.updatePrices(random);
    QCOMPARE(city.marketEvent(), 2);
}

void TestCityInfo::restoredYesterdaySetsTheRise()
{
    CityInfo exchange;
    for (int i = 0; i < CityInfo::CommodityCount; ++i)
        exchange.setPrice(i, 1000);
    std::array<int, CityInfo::CommodityCount> yesterday {};
    yesterday.fill(1000);
    yesterday[0] = 900; // rose
    yesterday[1] = 1100; // fell
    // restorePreviousPrices sets yesterday directly and uses no draws. Against today's 1000, 900
    // counts as a rise, 1100 as a fall, and the unchanged 1000 as neither.
    exchange.restorePreviousPrices(yesterday);
    QVERIFY(exchange.isRising(0));
    QVERIFY(!exchange.isRising(1));
    QVERIFY(!exchange.isRising(2));
    QCOMPARE(exchange.previousPrice(1), 1100);
    QCOMPARE(exchange.marketEvent(), int(CityInfo::NoMarketEvent));

    // After forgetPreviousPrices, yesterday reads 0 but no commodity counts as rising, even though
    // 1000 > 0. A fresh updatePrices against 0 does count as a rise. Today's prices are kept.
    exchange.forgetPreviousPrices();
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        QCOMPARE(exchange.previousPrice(i), 0);
        QVERIFY(!exchange.isRising(i));
        QCOMPARE(exchange.price(i), 1000);
    }
}

QTEST_GUILESS_MAIN(TestCityInfo)
#include "tst_cityinfo.moc"
