// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "cityinfo.h"

#include "randomsource.h"

CityInfo::CityInfo(QObject *parent)
    : QObject(parent)
{
    for (int i = 0; i < CommodityCount; ++i)
        commodityNames[i] = defaultCommodityName(i);
}

// Takes i from 0 to CommodityCount - 1 only; the table below has no bounds check.
QString CityInfo::defaultCommodityName(int i)
{
    static const char *const names[CommodityCount] = { "Gold", "Silver", "Platinum", "Copper", "Sweet Crude",
        "Brent Crude", "Uranium", "Natural gas", "Chocolate", "Coffee" };
    return QString::fromLatin1(names[i]);
}

void CityInfo::updatePrices(RandomSource &random)
{
    for (int i = 0; i < CommodityCount; ++i) {
        previousPrices[i] = prices[i];
        // Each price falls in 100..50000 and each quantity in 0..100, one draw apiece, price
        // before quantity.
        prices[i] = random.next() % 49901 + 100;
        quantities[i] = random.next() % 101;
    }

    m_marketEvent = NoMarketEvent;
    for (int i = 0; i < CommodityCount; ++i) {
        // 64-bit: yesterday's price may come from an opened save and be anything.
        const qint64 today = prices[i];
        const qint64 yesterday = previousPrices[i];
        if (today > yesterday) {
            rising[i] = true;
            // Example: yesterday 150, today 3000 gives 3000 >= 3000, a rising event for this
            // commodity. A later commodity's event replaces an earlier one, so the highest index
            // wins.
            if (today >= 20 * yesterday)
                m_marketEvent = i;
        } else {
            rising[i] = false;
            // Integer division: yesterday 2100 gives 105, so a price of 105 or less is a falling
            // event. An unchanged price counts as falling.
            if (today <= yesterday / 20)
                m_marketEvent = FallEventBase + i;
        }
    }
}
