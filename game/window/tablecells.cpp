// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "tablecells.h"

#include "cityinfo.h"
#include "gamerules.h"
#include "localenumbers.h"

#include <QBrush>

// Each table's items sit in blocks, one block per column and one item per commodity, with the
// headers after the last block. The assertion ties these offsets to CityInfo::CommodityCount so
// the loop in of() cannot spill one block into the next. With ten commodities, names take 0–9,
// prices 10–19, quantities 20–29 and headers 30–32.
static_assert(TableCells::PriceItems == TableCells::NameItems + CityInfo::CommodityCount
        && TableCells::QuantityItems == TableCells::PriceItems + CityInfo::CommodityCount
        && TableCells::HeaderItems == TableCells::QuantityItems + CityInfo::CommodityCount,
    "one block of items per column, one item per commodity");

namespace {
// The market writes a blank after the dollar sign, the stock none.
QString marketMoney(int amount) { return QStringLiteral("$ ") + LocaleNumbers::format(amount); }
} // namespace

// Fills both tables in one pass over the commodities. Commodity i lands at offset i of each column
// block, so row i of the market and row i of the stock use the same commodity index. The loop
// writes only up to the quantity block, so the header items keep empty role maps.
TableCells::Tables TableCells::of(const CityInfo &exchange, const CityInfo &stock)
{
    Tables cells;
    Roles &market = cells.market;
    Roles &held = cells.stock;
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        const QString name = CityInfo::displayName(exchange.commodityName(i));
        const QString price = marketMoney(exchange.price(i));
        const QString offered = LocaleNumbers::format(exchange.quantity(i));
        market[NameItems + i].insert(Qt::DisplayRole, name);
        market[NameItems + i].insert(Qt::AccessibleTextRole, name);
        market[PriceItems + i].insert(Qt::DisplayRole, price);
        // Red whenever isRising is false, not only when the price fell.
        market[PriceItems + i].insert(Qt::ForegroundRole, QBrush(exchange.isRising(i) ? Qt::green : Qt::red));
        // The spoken text carries the commodity's name, because a screen reader reading one cell
        // would otherwise hear only the amount.
        market[PriceItems + i].insert(Qt::AccessibleTextRole, tr("%1 price: %2").arg(name, price));
        // One sentence serves as both the accessible description and the tooltip, so what is
        // spoken and what is shown stay the same.
        const QString move = priceMove(exchange, i);
        market[PriceItems + i].insert(Qt::AccessibleDescriptionRole, move);
        market[PriceItems + i].insert(Qt::ToolTipRole, move);
        market[QuantityItems + i].insert(Qt::DisplayRole, offered);
        market[QuantityItems + i].insert(Qt::AccessibleTextRole, tr("%1 on offer: %2").arg(name, offered));

        const QString heldName = CityInfo::displayName(stock.commodityName(i));
        const QString paid = QStringLiteral("$") + LocaleNumbers::format(stock.price(i));
        const QString units = LocaleNumbers::format(stock.quantity(i));
        held[NameItems + i].insert(Qt::DisplayRole, heldName);
        held[NameItems + i].insert(Qt::AccessibleTextRole, heldName);
        // The stock's price is the average paid, not a market price, so it gets neither a colour
        // nor a tooltip.
        held[PriceItems + i].insert(Qt::DisplayRole, paid);
        held[PriceItems + i].insert(
            Qt::AccessibleTextRole, tr("%1 average price paid: %2").arg(heldName, paid));
        held[QuantityItems + i].insert(Qt::DisplayRole, units);
        held[QuantityItems + i].insert(Qt::AccessibleTextRole, tr("%1 held: %2").arg(heldName, units));
    }
    return cells;
}

// Turns GameRules' verdict into the tooltip sentence. Up and Down quote yesterday's price through
// marketMoney, so a rise from 90 reads "up from $ 90 yesterday". Unknown leaves the switch and
// reaches the closing return, as would any value outside the four cases.
QString TableCells::priceMove(const CityInfo &exchange, int commodity)
{
    // The prices read the way the market column shows them.
    switch (GameRules::priceMove(exchange, commodity)) {
    case GameRules::PriceMove::Up:
        return tr("up from %1 yesterday").arg(marketMoney(exchange.previousPrice(commodity)));
    case GameRules::PriceMove::Down:
        return tr("down from %1 yesterday").arg(marketMoney(exchange.previousPrice(commodity)));
    case GameRules::PriceMove::Unchanged:
        return tr("unchanged since yesterday");
    case GameRules::PriceMove::Unknown:
        break;
    }
    return tr("no price known for yesterday");
}
