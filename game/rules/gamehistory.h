// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "historydata.h"
#include "savedata.h"

#include <QVector>

#include <array>
#include <optional>

// A game's record over time: prices per exchange per day, net worth per day,
// and the figures of the end-of-game report. Plain arithmetic on HistoryData;
// the window feeds it and the sidecar stores it.
class GameHistory
{
public:
    using Holdings = std::array<SaveData::Holding, SaveData::CommodityCount>;

    enum class EncounterEnd { Fought, RanFrom, Lost };

    struct Point
    {
        qint32 day = 0;
        qint64 value = 0;
    };

    // Where one commodity was cheapest and dearest on one day; the first
    // exchange in index order wins a tie.
    struct Extremes
    {
        bool valid = false;
        int cheapestExchange = 0;
        qint32 cheapestPrice = 0;
        int dearestExchange = 0;
        qint32 dearestPrice = 0;
    };

    // Cash plus the units held valued at the given prices, less the loan.
    static qint64 netWorth(qint64 money, const Holdings &holdings,
        const std::array<qint32, SaveData::CommodityCount> &prices, qint64 loan);
    // The same for a saved state, at the prices of the exchange the player is at.
    static qint64 netWorth(const SaveData &save, int exchange);

    // The sale that happened between two views of the player's holdings at an
    // exchange, if units of one commodity left the bags; the units sold were
    // bought at the average price held before.
    static std::optional<HistoryData::Sale> saleBetween(
        const Holdings &before, const Holdings &after, const SaveData::ExchangeData &market, int exchange);

    // A sale replaces the best one only with a strictly higher profit, so the
    // earliest of equal sales stays.
    static bool isBetterSale(const HistoryData::Sale &candidate, const HistoryData &data);

    const HistoryData &data() const { return m_data; }
    void setData(const HistoryData &data) { m_data = data; }
    void clear() { m_data = HistoryData(); }

    // Records the saved state as its day's entry, replacing an entry for the
    // same day. Days after it are dropped: they belong to a later state that
    // the save no longer holds. The exchange is where the player is.
    void recordDay(const SaveData &save, int exchange);
    void recordSale(const HistoryData::Sale &sale);
    // The lender's interest of one day: what the loan grew by.
    void recordInterest(qint32 loanBefore, qint32 loanAfter);
    // A visit to the lender: what the debt was before and after it.
    void recordLoanChange(qint32 loanBefore, qint32 loanAfter);
    void recordEncounter(EncounterEnd end);
    void setEnded(bool ended) { m_data.ended = ended; }

    QVector<Point> priceSeries(int exchange, int commodity) const;
    QVector<Point> netWorthSeries() const;
    // On the latest recorded day.
    Extremes latestExtremes(int commodity) const;
    // The day of the latest entry, or -1 with none.
    qint32 latestDay() const;

private:
    HistoryData m_data;
};
