// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QVariant>

#include <array>

class CityInfo;

// What every cell of the market and stock tables shows and says: its text,
// the colour of a market price, the price's move as a tooltip, and the texts
// a screen reader speaks. A plain function of an exchange and the player's
// record, so it can be checked without a table; the window applies the roles
// to its items in one go.
class TableCells
{
    // The texts belong to the main window's catalogue.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Each table's items: a block of ten per column (names, prices,
    // quantities), then the three column headers.
    static constexpr int TableColumns = 3;
    static constexpr int NameItems = 0;
    static constexpr int PriceItems = 10;
    static constexpr int QuantityItems = 20;
    static constexpr int HeaderItems = 30;
    static constexpr int ItemsPerTable = HeaderItems + TableColumns;

    // The roles of each item, by the index above; header items get none.
    using Roles = std::array<QMap<int, QVariant>, ItemsPerTable>;
    struct Tables
    {
        Roles market;
        Roles stock;
    };

    static Tables of(const CityInfo &exchange, const CityInfo &stock);

private:
    static QString priceMove(const CityInfo &exchange, int commodity);
};
