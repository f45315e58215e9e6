// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QVector>
#include <QtGlobal>

#include <array>

// What a game's sidecar holds beside its save: every day's prices at the five
// exchanges with the player's net worth that day, and the running figures of
// the end-of-game report. A plain value, like SaveData.
struct HistoryData
{
    static constexpr int CommodityCount = 10;
    static constexpr int ExchangeCount = 5;

    // prices[exchange][commodity]
    using Prices = std::array<std::array<qint32, CommodityCount>, ExchangeCount>;

    struct Day
    {
        qint32 day = 0;
        qint64 netWorth = 0;
        Prices prices {};
    };

    // One completed sale of units of one commodity at one exchange.
    struct Sale
    {
        qint32 commodity = 0;
        qint32 exchange = 0;
        qint32 units = 0;
        qint32 boughtAt = 0; // the average purchase price of the units sold
        qint32 soldAt = 0;
        qint64 profit() const { return qint64(soldAt - qint64(boughtAt)) * units; }
    };

    QVector<Day> days; // ascending by day, at most one entry per day
    bool hasBestSale = false;
    Sale bestSale;
    qint64 interestPaid = 0; // the interest the lender charged, paid back or not
    qint64 borrowed = 0; // all the player borrowed
    qint64 repaid = 0; // all the player paid back
    qint32 exchange = 0; // where the player was at the last save
    qint32 fought = 0; // encounters ended by a won fight
    qint32 ranFrom = 0; // encounters ended by a successful run
    qint32 lost = 0; // encounters that killed the player
    bool ended = false; // the game is over (day limit or death)
};

bool operator==(const HistoryData::Day &a, const HistoryData::Day &b);
bool operator==(const HistoryData::Sale &a, const HistoryData::Sale &b);
bool operator==(const HistoryData &a, const HistoryData &b);
bool operator!=(const HistoryData &a, const HistoryData &b);
