// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamehistory.h"
#include "strictwarnings.h"

#include <QTest>

#include <initializer_list>
#include <utility>

namespace {

using Holdings = GameHistory::Holdings;
using Prices = std::array<qint32, SaveData::CommodityCount>;

// Holdings from (commodity, units, average price) triples.
Holdings holdings(std::initializer_list<std::array<qint32, 3>> held)
{
    // Value-initialised, so every commodity not listed holds 0 units at price 0. h[0] must be a
    // valid commodity index; it is not checked here.
    Holdings result {};
    for (const auto &h : held) {
        result[h[0]].quantity = h[1];
        result[h[0]].price = h[2];
    }
    return result;
}

Prices prices(std::initializer_list<std::pair<int, qint32>> set)
{
    // Commodities not named in the list are priced 0.
    Prices result {};
    for (const auto &p : set)
        result[p.first] = p.second;
    return result;
}

// A saved state whose exchange e prices commodity i at base + 1000 e + i.
SaveData saved(qint32 day, qint32 base)
{
    // Holdings, loan and the other fields keep their defaults; only the day, the money of 10000
    // and the prices are set. For example, saved(3, 100) prices Platinum (2) at exchange 3 at 100
    // + 3000 + 2 = 3102.
    SaveData save;
    save.day = day;
    save.money = 10000;
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        for (int i = 0; i < SaveData::CommodityCount; ++i)
            save.exchanges[e].commodities[i].price = base + 1000 * e + i;
    }
    return save;
}

HistoryData::Sale sale(int commodity, int units, int boughtAt, int soldAt)
{
    // The exchange is fixed at 1, the same index that saleBetweenHoldings passes to saleBetween,
    // so expected and actual sales can be compared field by field.
    HistoryData::Sale s;
    s.commodity = commodity;
    s.exchange = 1;
    s.units = units;
    s.boughtAt = boughtAt;
    s.soldAt = soldAt;
    return s;
}

} // namespace

// These registrations let the alias types and Sale be used as QTest table columns.
Q_DECLARE_METATYPE(Holdings)
Q_DECLARE_METATYPE(Prices)
Q_DECLARE_METATYPE(HistoryData::Sale)

class TestGameHistory : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void netWorth_data();
    void netWorth();
    void netWorthUsesTheExchangeThePlayerIsAt();
    void bestSale_data();
    void bestSale();
    void saleBetweenHoldings_data();
    void saleBetweenHoldings();
    void recordedDayReplacesSameAndLaterDays();
    void interestCountsOnlyGrowth();
    void loansBorrowedAndRepaidAreKeptApart();
    void recordedDayKeepsWhereThePlayerIs();
    void encountersAreCountedByEnding();
    void extremesOfTheLatestDay();
};

void TestGameHistory::netWorth_data()
{
    QTest::addColumn<qint64>("money");
    QTest::addColumn<Holdings>("held");
    QTest::addColumn<Prices>("today");
    QTest::addColumn<qint64>("loan");
    QTest::addColumn<qint64>("worth");

    // No holdings, so the price of 500 adds nothing and the worth is the cash alone.
    QTest::newRow("new game: cash only")
        << 10000LL << Holdings {} << prices({ { 0, 500 } }) << 0LL << 10000LL;
    // 10 Gold at 300 and 5 Coffee at 1000 today, whatever was paid for them.
    QTest::newRow("holdings at today's price")
        << 1000LL << holdings({ { 0, 10, 999 }, { 9, 5, 1 } }) << prices({ { 0, 300 }, { 9, 1000 } }) << 0LL
        << 1000LL + 3000 + 5000;
    // The loan is subtracted even when this makes the worth negative: 5000 - 6000 = -1000.
    QTest::newRow("loan is subtracted") << 5000LL << Holdings {} << Prices {} << 6000LL << -1000LL;
    QTest::newRow("goods not sold here still count at this price")
        << 0LL << holdings({ { 3, 2, 100 } }) << prices({ { 3, 100 } }) << 0LL << 200LL;
    // 100000 units at 50000 would wrap a 32-bit sum: 5e9 + the whole int range of cash.
    QTest::newRow("beyond 32 bits") << 2147483647LL << holdings({ { 6, 100000, 1 } })
                                    << prices({ { 6, 50000 } }) << 0LL << 2147483647LL + 5000000000LL;
}

void TestGameHistory::netWorth()
{
    QFETCH(qint64, money);
    QFETCH(Holdings, held);
    QFETCH(Prices, today);
    QFETCH(qint64, loan);
    QFETCH(qint64, worth);
    // The rows show worth as money plus the sum of units times today's price, minus the loan, kept
    // in qint64.
    QCOMPARE(GameHistory::netWorth(money, held, today, loan), worth);
}

void TestGameHistory::netWorthUsesTheExchangeThePlayerIsAt()
{
    // Day 3 with 10000 cash. The second argument of netWorth picks the exchange whose prices value
    // the 4 Platinum held.
    SaveData save = saved(3, 100);
    save.holdings[2].quantity = 4;
    save.loan = 50;
    // Platinum (2) costs 100 + 1000 e + 2 at exchange e.
    QCOMPARE(GameHistory::netWorth(save, 0), 10000 + 4 * 102 - 50);
    QCOMPARE(GameHistory::netWorth(save, 3), 10000 + 4 * 3102 - 50);
}

void TestGameHistory::bestSale_data()
{
    QTest::addColumn<QList<HistoryData::Sale>>("sales");
    QTest::addColumn<bool>("hasBest");
    QTest::addColumn<HistoryData::Sale>("best");

    // With no sale there is no best; bestSale is not compared when hasBest is false.
    QTest::newRow("no sale") << QList<HistoryData::Sale>() << false << HistoryData::Sale();
    // The first sale recorded becomes the best even at a profit of (100 - 500) * 10 = -4000.
    QTest::newRow("one sale at a loss is still the best")
        << QList { sale(1, 10, 500, 100) } << true << sale(1, 10, 500, 100);
    // Profit counts units: 2 x 40000 = 80000 beats 50 x 1000 = 50000.
    QTest::newRow("highest profit, not highest price")
        << QList { sale(0, 50, 100, 1100), sale(4, 2, 10000, 50000), sale(5, 1, 100, 49000) } << true
        << sale(4, 2, 10000, 50000);
    // Both earn 1000: (200 - 100) * 10 and (1100 - 100) * 1. The earlier sale stays, so only a
    // strictly higher profit replaces the best.
    QTest::newRow("equal profit keeps the earlier")
        << QList { sale(2, 10, 100, 200), sale(3, 1, 100, 1100) } << true << sale(2, 10, 100, 200);
    // The later sale loses (100 - 50000) * 100, which is far below the first sale's profit of 1.
    QTest::newRow("a later loss does not replace a gain")
        << QList { sale(7, 1, 100, 101), sale(8, 100, 50000, 100) } << true << sale(7, 1, 100, 101);
}

void TestGameHistory::bestSale()
{
    QFETCH(QList<HistoryData::Sale>, sales);
    QFETCH(bool, hasBest);
    QFETCH(HistoryData::Sale, best);
    GameHistory history;
    for (const HistoryData::Sale &s : sales)
        history.recordSale(s);
    QCOMPARE(history.data().hasBestSale, hasBest);
    if (hasBest) {
        QVERIFY(history.data().bestSale == best);
        // The expected profit widens to qint64 before multiplying by units, so large sales cannot
        // wrap.
        QCOMPARE(history.data().bestSale.profit(), qint64(best.soldAt - best.boughtAt) * best.units);
    }
}

void TestGameHistory::saleBetweenHoldings_data()
{
    QTest::addColumn<Holdings>("before");
    QTest::addColumn<Holdings>("after");
    QTest::addColumn<bool>("found");
    QTest::addColumn<HistoryData::Sale>("expected");

    // Silver sells at 7000 at the exchange of the test below.
    QTest::newRow("all Silver sold") << holdings({ { 1, 5, 300 } }) << Holdings {} << true
                                     << sale(1, 5, 300, 7000);
    // The average price is that of the units held before; after a partial sale it may stay.
    QTest::newRow("part sold") << holdings({ { 1, 5, 300 }, { 2, 1, 9 } })
                               << holdings({ { 1, 2, 300 }, { 2, 1, 9 } }) << true << sale(1, 3, 300, 7000);
    // With no units gone, saleBetween finds nothing and returns an empty optional.
    QTest::newRow("nothing left the bags")
        << holdings({ { 1, 5, 300 } }) << holdings({ { 1, 5, 300 } }) << false << HistoryData::Sale();
}

void TestGameHistory::saleBetweenHoldings()
{
    QFETCH(Holdings, before);
    QFETCH(Holdings, after);
    QFETCH(bool, found);
    QFETCH(HistoryData::Sale, expected);
    SaveData::ExchangeData market;
    // Platinum also has a price, but its holding never changes in any row, so no Platinum sale is
    // expected.
    market.commodities[1].price = 7000;
    market.commodities[2].price = 8;
    // The rows show a sale of before - after units (5 - 2 = 3), bought at the average price held
    // before, sold at the market's price and tagged with the given exchange index.
    const auto result = GameHistory::saleBetween(before, after, market, 1);
    QCOMPARE(result.has_value(), found);
    if (found)
        QVERIFY(*result == expected);
}

void TestGameHistory::recordedDayReplacesSameAndLaterDays()
{
    GameHistory history;
    // Three calls for days 0, 1 and 2 give three entries.
    history.recordDay(saved(0, 100), 0);
    history.recordDay(saved(1, 200), 0);
    history.recordDay(saved(2, 300), 0);
    QCOMPARE(history.latestDay(), 2);
    // The same day saved again (a trade): one entry, the newer prices.
    history.recordDay(saved(2, 400), 0);
    QCOMPARE(history.data().days.size(), 3);
    // prices is indexed [exchange][commodity]: 400 + 1000 * 4 + 9 from the day saved again with
    // base 400.
    QCOMPARE(history.data().days.last().prices[4][9], 400 + 4000 + 9);
    // Played on from an older save: the later days are gone.
    history.recordDay(saved(1, 500), 0);
    QCOMPARE(history.data().days.size(), 2);
    QCOMPARE(history.latestDay(), 1);

    // Arguments are exchange 2 and commodity 3, giving one point per remaining day: 100 + 2000 + 3
    // for day 0 and 500 + 2000 + 3 for the replaced day 1.
    const QVector<GameHistory::Point> series = history.priceSeries(2, 3);
    QCOMPARE(series.size(), 2);
    QCOMPARE(series[0].day, 0);
    QCOMPARE(series[0].value, 100 + 2000 + 3);
    QCOMPARE(series[1].value, 500 + 2000 + 3);
    // The net worth series also shrinks to the two remaining days.
    QCOMPARE(history.netWorthSeries().size(), 2);
}

void TestGameHistory::interestCountsOnlyGrowth()
{
    GameHistory history;
    // Only increases are summed: 200 + 240 = 440. Unchanged and falling loans add nothing.
    history.recordInterest(1000, 1200);
    history.recordInterest(1200, 1440);
    history.recordInterest(4, 4); // a loan below 5 never grows
    history.recordInterest(500, 0); // repaid: not interest
    QCOMPARE(history.data().interestPaid, 440);
}

void TestGameHistory::loansBorrowedAndRepaidAreKeptApart()
{
    GameHistory history;
    // A rise through recordLoanChange counts as borrowing (0 to 100000). A fall counts as
    // repayment (144000 to 44000 repays 100000). Growth through recordInterest (20000 + 24000)
    // counts only as interest.
    history.recordLoanChange(0, 100000);
    history.recordInterest(100000, 120000);
    history.recordInterest(120000, 144000);
    history.recordLoanChange(144000, 44000);
    history.recordLoanChange(44000, 44000); // a visit that moved nothing
    QCOMPARE(history.data().borrowed, 100000);
    QCOMPARE(history.data().interestPaid, 44000);
    QCOMPARE(history.data().repaid, 100000);
}

void TestGameHistory::recordedDayKeepsWhereThePlayerIs()
{
    GameHistory history;
    // A new history places the player at exchange 0.
    QCOMPARE(history.data().exchange, 0);
    history.recordDay(saved(0, 100), 3);
    QCOMPARE(history.data().exchange, 3);
    history.recordDay(saved(1, 100), 1);
    QCOMPARE(history.data().exchange, 1);
    // An index that names no exchange leaves the last one.
    history.recordDay(saved(1, 100), 7);
    QCOMPARE(history.data().exchange, 1);
}

void TestGameHistory::encountersAreCountedByEnding()
{
    GameHistory history;
    // Each ending increments its own counter only.
    history.recordEncounter(GameHistory::EncounterEnd::Fought);
    history.recordEncounter(GameHistory::EncounterEnd::RanFrom);
    history.recordEncounter(GameHistory::EncounterEnd::RanFrom);
    history.recordEncounter(GameHistory::EncounterEnd::Lost);
    QCOMPARE(history.data().fought, 1);
    QCOMPARE(history.data().ranFrom, 2);
    QCOMPARE(history.data().lost, 1);
}

void TestGameHistory::extremesOfTheLatestDay()
{
    GameHistory history;
    // With no day recorded the extremes are invalid.
    QVERIFY(!history.latestExtremes(0).valid);
    SaveData save = saved(4, 100);
    // Gold: 900 at NYSE and at London SE (the tie goes to NYSE), dearest at Tokyo SE.
    const qint32 gold[] = { 1000, 900, 5000, 45000, 900 };
    for (int e = 0; e < SaveData::ExchangeCount; ++e)
        save.exchanges[e].commodities[0].price = gold[e];
    history.recordDay(save, 0);
    // The argument is the commodity, Gold, looked up across all five exchanges of the latest day.
    const GameHistory::Extremes extremes = history.latestExtremes(0);
    QVERIFY(extremes.valid);
    QCOMPARE(extremes.cheapestExchange, 1);
    QCOMPARE(extremes.cheapestPrice, 900);
    QCOMPARE(extremes.dearestExchange, 3);
    QCOMPARE(extremes.dearestPrice, 45000);
}

QTEST_GUILESS_MAIN(TestGameHistory)
#include "tst_gamehistory.moc"
