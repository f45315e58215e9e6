// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "cityinfo.h"

#include "randomsource.h"

#include <QCoreApplication>

CityInfo::CityInfo(QObject *parent)
    : QObject(parent)
{
    for (int i = 0; i < CommodityCount; ++i)
        commodityNames[i] = defaultCommodityName(i);
}

QString CityInfo::defaultCommodityName(int i)
{
    static const char *const names[CommodityCount]
        = { QT_TRANSLATE_NOOP("CityInfo", "Gold"), QT_TRANSLATE_NOOP("CityInfo", "Silver"),
              QT_TRANSLATE_NOOP("CityInfo", "Platinum"), QT_TRANSLATE_NOOP("CityInfo", "Copper"),
              QT_TRANSLATE_NOOP("CityInfo", "Sweet Crude"), QT_TRANSLATE_NOOP("CityInfo", "Brent Crude"),
              QT_TRANSLATE_NOOP("CityInfo", "Uranium"), QT_TRANSLATE_NOOP("CityInfo", "Natural gas"),
              QT_TRANSLATE_NOOP("CityInfo", "Chocolate"), QT_TRANSLATE_NOOP("CityInfo", "Coffee") };
    return QString::fromLatin1(names[i]);
}

QString CityInfo::displayName(const QString &name)
{
    // The names stay English in the records and the save files; only the
    // screen shows them translated. A name the catalogue does not know (an
    // edited save) shows as it is.
    return QCoreApplication::translate("CityInfo", name.toUtf8().constData());
}

void CityInfo::updatePrices(RandomSource &random)
{
    for (int i = 0; i < CommodityCount; ++i) {
        previousPrices[i] = prices[i];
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
            if (today >= 20 * yesterday)
                m_marketEvent = i;
        } else {
            rising[i] = false;
            if (today <= yesterday / 20)
                m_marketEvent = FallEventBase + i;
        }
    }
}

void CityInfo::forgetPreviousPrices()
{
    previousPrices.fill(0);
    rising.fill(false);
    m_marketEvent = NoMarketEvent;
}

void CityInfo::restorePreviousPrices(const std::array<int, CommodityCount> &yesterday)
{
    previousPrices = yesterday;
    for (int i = 0; i < CommodityCount; ++i)
        rising[i] = prices[i] > previousPrices[i];
}
