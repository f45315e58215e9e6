// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "historydata.h"

// Compares all fifty prices through std::array's element-wise equality.
bool operator==(const HistoryData::Day &a, const HistoryData::Day &b)
{
    return a.day == b.day && a.netWorth == b.netWorth && a.prices == b.prices;
}

bool operator==(const HistoryData::Sale &a, const HistoryData::Sale &b)
{
    return a.commodity == b.commodity && a.exchange == b.exchange && a.units == b.units
        && a.boughtAt == b.boughtAt && a.soldAt == b.soldAt;
}

// The best sale counts only when both histories flag one, so stale bestSale fields behind a false
// flag do not make two histories unequal.
bool operator==(const HistoryData &a, const HistoryData &b)
{
    return a.days == b.days && a.hasBestSale == b.hasBestSale && (!a.hasBestSale || a.bestSale == b.bestSale)
        && a.interestPaid == b.interestPaid && a.fought == b.fought && a.ranFrom == b.ranFrom
        && a.lost == b.lost && a.ended == b.ended && a.borrowed == b.borrowed && a.repaid == b.repaid
        && a.exchange == b.exchange;
}

bool operator!=(const HistoryData &a, const HistoryData &b) { return !(a == b); }
