// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "cityinfo.h"
#include "scriptedrandom.h"
#include "strictwarnings.h"
#include "tablecells.h"

#include <QBrush>
#include <QTest>

namespace {
// An exchange whose commodity 0 was drawn at `yesterday`, then at `today`
// with `offered` units (a price draw is 100 plus the number drawn).
void drawTwice(CityInfo &exchange, int yesterday, int today, int offered)
{
    // Each day gives every commodity a pair, the price minus 100 and then 0, with day one's pairs
    // first. A yesterday of 2000 makes 1900 the very first value.
    QList<int> draws;
    for (int price : { yesterday, today }) {
        draws << price - 100 << 0;
        for (int i = 1; i < CityInfo::CommodityCount; ++i)
            draws << 0 << 0;
    }
    // The quantity of commodity 0 on the second day.
    draws[2 * CityInfo::CommodityCount + 1] = offered;
    // Day one fills the first 2 * CommodityCount values, so the offered count sits one past that.
    // The source hands the values out in list order.
    ScriptedRandom random(draws);
    // The first update sets yesterday's price and the second sets today's, so the cell has two
    // prices to compare.
    exchange.updatePrices(random);
    exchange.updatePrices(random);
}

// A role the map lacks gives an empty string, so absent roles compare as empty text.
QString text(const QMap<int, QVariant> &roles, int role) { return roles.value(role).toString(); }
} // namespace

class TestTableCells : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void marketPrice_data();
    void marketPrice();
    void stockCells();
    void everyCommodityHasItsRow();
};

void TestTableCells::marketPrice_data()
{
    QTest::addColumn<int>("yesterday");
    QTest::addColumn<int>("today");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("green");
    QTest::addColumn<QString>("move");

    QTest::newRow("rose: green, up from yesterday's price")
        << 2000 << 2500 << "$ 2500" << true << "up from $ 2000 yesterday";
    QTest::newRow("fell: red, down from yesterday's price")
        << 2500 << 2000 << "$ 2000" << false << "down from $ 2500 yesterday";
    // An equal price is not a rise, so it is drawn red like a fall.
    QTest::newRow("unchanged: red") << 700 << 700 << "$ 700" << false << "unchanged since yesterday";
    QTest::newRow("largest price") << 100 << 50000 << "$ 50000" << true << "up from $ 100 yesterday";
}

void TestTableCells::marketPrice()
{
    QFETCH(int, yesterday);
    QFETCH(int, today);
    QFETCH(QString, shown);
    QFETCH(bool, green);
    QFETCH(QString, move);

    CityInfo exchange;
    drawTwice(exchange, yesterday, today, 42);
    // The stock is left empty because only the market cells are checked here.
    const CityInfo stock;
    const TableCells::Tables cells = TableCells::of(exchange, stock);
    // Each table is a flat list of role maps, with each block of cells at a fixed offset plus the
    // row. Row 0 is Gold.
    const auto &price = cells.market[TableCells::PriceItems + 0];

    QCOMPARE(text(price, Qt::DisplayRole), shown);
    // Only a rise is green; unchanged and fallen prices are red.
    QCOMPARE(price.value(Qt::ForegroundRole).value<QBrush>().color(), QColor(green ? Qt::green : Qt::red));
    QCOMPARE(text(price, Qt::ToolTipRole), move);
    // The tooltip and the accessible description carry the same move text.
    QCOMPARE(text(price, Qt::AccessibleDescriptionRole), move);
    QCOMPARE(text(price, Qt::AccessibleTextRole), "Gold price: " + shown);
    QCOMPARE(text(cells.market[TableCells::NameItems + 0], Qt::DisplayRole), QStringLiteral("Gold"));
    QCOMPARE(text(cells.market[TableCells::NameItems + 0], Qt::AccessibleTextRole), QStringLiteral("Gold"));
    // 42 is the quantity drawn on the second day, not the first.
    QCOMPARE(text(cells.market[TableCells::QuantityItems + 0], Qt::DisplayRole), QStringLiteral("42"));
    QCOMPARE(text(cells.market[TableCells::QuantityItems + 0], Qt::AccessibleTextRole),
        QStringLiteral("Gold on offer: 42"));
}

void TestTableCells::stockCells()
{
    CityInfo exchange;
    CityInfo stock;
    // Only the stock is filled, so the market's row 6 stays as never drawn.
    stock.setPrice(6, 1234);
    stock.setQuantity(6, 7);
    const TableCells::Tables cells = TableCells::of(exchange, stock);

    // Row 6 is Uranium; the stock writes no blank after the dollar sign and has no colour.
    const auto &price = cells.stock[TableCells::PriceItems + 6];
    QCOMPARE(text(cells.stock[TableCells::NameItems + 6], Qt::DisplayRole), QStringLiteral("Uranium"));
    QCOMPARE(text(price, Qt::DisplayRole), QStringLiteral("$1234"));
    // The stock price cell has no foreground or tooltip role at all, not merely empty ones.
    QVERIFY(!price.contains(Qt::ForegroundRole));
    QVERIFY(!price.contains(Qt::ToolTipRole));
    QCOMPARE(text(price, Qt::AccessibleTextRole), QStringLiteral("Uranium average price paid: $1234"));
    QCOMPARE(text(cells.stock[TableCells::QuantityItems + 6], Qt::DisplayRole), QStringLiteral("7"));
    QCOMPARE(text(cells.stock[TableCells::QuantityItems + 6], Qt::AccessibleTextRole),
        QStringLiteral("Uranium held: 7"));

    // A market never drawn has no yesterday to compare with.
    QCOMPARE(text(cells.market[TableCells::PriceItems + 6], Qt::ToolTipRole),
        QStringLiteral("no price known for yesterday"));
    QCOMPARE(text(cells.market[TableCells::PriceItems + 6], Qt::DisplayRole), QStringLiteral("$ 0"));
}

void TestTableCells::everyCommodityHasItsRow()
{
    CityInfo exchange;
    // Only the market's exchange is renamed. The stock table is built from a fresh CityInfo, so
    // its row 9 keeps the default name.
    exchange.setCommodityName(9, QStringLiteral("Tea"));
    const TableCells::Tables cells = TableCells::of(exchange, CityInfo());
    // Each row must take its name from the exchange, so the rename shows in that one row alone.
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        const QString expected = i == 9 ? QStringLiteral("Tea") : CityInfo::defaultCommodityName(i);
        QCOMPARE(text(cells.market[TableCells::NameItems + i], Qt::DisplayRole), expected);
        QCOMPARE(
            text(cells.stock[TableCells::NameItems + i], Qt::DisplayRole), CityInfo::defaultCommodityName(i));
    }
    // Header items are the window's: no roles here.
    for (int column = 0; column < TableCells::TableColumns; ++column) {
        QVERIFY(cells.market[TableCells::HeaderItems + column].isEmpty());
        QVERIFY(cells.stock[TableCells::HeaderItems + column].isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestTableCells)
#include "tst_tablecells.moc"
