// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamehistory.h"

#include <algorithm>

// The sum runs in 64 bits, and each quantity is widened before it is multiplied, so large holdings
// cannot wrap. For example, money 10000, a loan of 2000, 3 units at 500 and 2 at 1000 give 10000 −
// 2000 + 1500 + 2000 = 11500.
qint64 GameHistory::netWorth(qint64 money, const Holdings &holdings,
    const std::array<qint32, SaveData::CommodityCount> &prices, qint64 loan)
{
    qint64 worth = money - loan;
    for (int i = 0; i < SaveData::CommodityCount; ++i)
        worth += qint64(holdings[i].quantity) * prices[i];
    return worth;
}

qint64 GameHistory::netWorth(const SaveData &save, int exchange)
{
    // If the exchange index is outside 0..ExchangeCount-1, every price stays 0, and the worth is
    // then just cash less the loan.
    std::array<qint32, SaveData::CommodityCount> prices {};
    if (exchange >= 0 && exchange < SaveData::ExchangeCount) {
        for (int i = 0; i < SaveData::CommodityCount; ++i)
            prices[i] = save.exchanges[exchange].commodities[i].price;
    }
    return netWorth(save.money, save.holdings, prices, save.loan);
}

std::optional<HistoryData::Sale> GameHistory::saleBetween(
    const Holdings &before, const Holdings &after, const SaveData::ExchangeData &market, int exchange)
{
    // Commodities are scanned in index order, and the first one whose quantity dropped is
    // returned; a later commodity that also dropped is not reported. For example, 5 Gold before
    // and 2 after gives 3 units, bought at the average price held before and sold at the market's
    // current price.
    for (int i = 0; i < SaveData::CommodityCount; ++i) {
        const qint32 units = before[i].quantity - after[i].quantity;
        // A rise in quantity (a purchase) or no change yields no sale.
        if (units > 0) {
            HistoryData::Sale sale;
            sale.commodity = i;
            sale.exchange = exchange;
            sale.units = units;
            sale.boughtAt = before[i].price;
            sale.soldAt = market.commodities[i].price;
            return sale;
        }
    }
    return std::nullopt;
}

bool GameHistory::isBetterSale(const HistoryData::Sale &candidate, const HistoryData &data)
{
    // While no best sale is set, any candidate counts as better, even one with zero or negative
    // profit.
    return !data.hasBestSale || candidate.profit() > data.bestSale.profit();
}

void GameHistory::recordDay(const SaveData &save, int exchange)
{
    HistoryData::Day entry;
    entry.day = save.day;
    entry.netWorth = netWorth(save, exchange);
    // Prices are copied for every exchange, not only the player's, so each exchange's price series
    // gets a point for this day.
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        for (int i = 0; i < SaveData::CommodityCount; ++i)
            entry.prices[e][i] = save.exchanges[e].commodities[i].price;
    }
    QVector<HistoryData::Day> &days = m_data.days;
    // Trimming from the back keeps the days strictly increasing. For example, after reopening a
    // save of day 3, the entries for days 3, 4 and 5 are dropped and the new day 3 is appended.
    while (!days.isEmpty() && days.last().day >= save.day)
        days.removeLast();
    days.append(entry);
    // The stored exchange changes only for a valid index; the day entry is recorded either way.
    if (exchange >= 0 && exchange < SaveData::ExchangeCount)
        m_data.exchange = exchange;
}

void GameHistory::recordSale(const HistoryData::Sale &sale)
{
    if (!isBetterSale(sale, m_data))
        return;
    m_data.hasBestSale = true;
    m_data.bestSale = sale;
}

void GameHistory::recordInterest(qint32 loanBefore, qint32 loanAfter)
{
    // A loan that did not grow adds nothing. The difference is taken in 64 bits, so neither it nor
    // the running total wraps.
    if (loanAfter > loanBefore)
        m_data.interestPaid += qint64(loanAfter) - loanBefore;
}

void GameHistory::recordLoanChange(qint32 loanBefore, qint32 loanAfter)
{
    // An unchanged loan adds 0 to the amount repaid.
    if (loanAfter > loanBefore)
        m_data.borrowed += qint64(loanAfter) - loanBefore;
    else
        m_data.repaid += qint64(loanBefore) - loanAfter;
}

void GameHistory::recordEncounter(EncounterEnd end)
{
    switch (end) {
    case EncounterEnd::Fought:
        ++m_data.fought;
        break;
    case EncounterEnd::RanFrom:
        ++m_data.ranFrom;
        break;
    case EncounterEnd::Lost:
        ++m_data.lost;
        break;
    }
}

// Both indices must be within the saved ranges. The result has one point per recorded day, in day
// order.
QVector<GameHistory::Point> GameHistory::priceSeries(int exchange, int commodity) const
{
    QVector<Point> points;
    points.reserve(m_data.days.size());
    for (const HistoryData::Day &day : m_data.days)
        points.append({ day.day, day.prices[exchange][commodity] });
    return points;
}

QVector<GameHistory::Point> GameHistory::netWorthSeries() const
{
    QVector<Point> points;
    points.reserve(m_data.days.size());
    for (const HistoryData::Day &day : m_data.days)
        points.append({ day.day, day.netWorth });
    return points;
}

GameHistory::Extremes GameHistory::latestExtremes(int commodity) const
{
    Extremes extremes;
    // With no day recorded, valid stays false and the other fields keep their zeros.
    if (m_data.days.isEmpty())
        return extremes;
    const HistoryData::Prices &prices = m_data.days.last().prices;
    extremes.valid = true;
    // The search starts from exchange 0, and the strict comparisons keep the earlier exchange on a
    // tie. For example, prices 300, 200, 200 make exchange 1 the cheapest and exchange 0 the
    // dearest.
    extremes.cheapestPrice = extremes.dearestPrice = prices[0][commodity];
    for (int e = 1; e < SaveData::ExchangeCount; ++e) {
        const qint32 price = prices[e][commodity];
        if (price < extremes.cheapestPrice) {
            extremes.cheapestPrice = price;
            extremes.cheapestExchange = e;
        }
        if (price > extremes.dearestPrice) {
            extremes.dearestPrice = price;
            extremes.dearestExchange = e;
        }
    }
    return extremes;
}

qint32 GameHistory::latestDay() const { return m_data.days.isEmpty() ? -1 : m_data.days.last().day; }
