// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "strictwarnings.h"
#include "tradingkeys.h"
#include "warninglog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

namespace {
// The game screen's three widgets and two buttons, filtered as the window
// filters them, and nothing else of the window.
struct Screen
{
    // Builds the five widgets in the window's order and hands them to TradingKeys. The filter is
    // built last, so all five exist when it takes them.
    Screen()
    {
        auto *layout = new QVBoxLayout(&window);
        selector = new QComboBox(&window);
        // Five exchanges give the selector rows to open and to move over.
        selector->addItems({ "NASDAQ", "NYSE", "EuroNext", "Tokyo Stock Exchange", "London Stock Exchange" });
        market = table();
        stock = table();
        buy = new QPushButton(QStringLiteral("Buy"), &window);
        sell = new QPushButton(QStringLiteral("Sell"), &window);
        for (QWidget *widget : std::initializer_list<QWidget *> { selector, market, buy, stock, sell })
            layout->addWidget(widget);
        // Here the filter is owned by keys rather than by the window.
        keys = std::make_unique<TradingKeys>(selector, market, buy, stock, sell);
        window.show();
    }
    // Each table has ten rows of three columns, whole-row single selection and no editing, so keys
    // move or select rows and never open a cell editor.
    QTableWidget *table()
    {
        auto *table = new QTableWidget(10, 3, &window);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return table;
    }
    // Returns the first selected row, or -1 when none is selected.
    int selectedRow(QTableWidget *table) const
    {
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    // Members are destroyed in reverse order: keys goes before window, and window then deletes the
    // widgets it parents.
    QWidget window;
    QComboBox *selector = nullptr;
    QTableWidget *market = nullptr;
    QTableWidget *stock = nullptr;
    QPushButton *buy = nullptr;
    QPushButton *sell = nullptr;
    std::unique_ptr<TradingKeys> keys;
};
} // namespace

class TestTradingKeys : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void tableKeys_data();
    void tableKeys();
    void enterWithADisabledButtonTradesNothing();
    void keyboardFocusPicksARow_data();
    void keyboardFocusPicksARow();
    void selectorOpensItsListRatherThanTravel_data();
    void selectorOpensItsListRatherThanTravel();
    void wheelOverTheSelectorDoesNotTravel();
    void tablesMayBeDestroyedWithTheFocus();
};

void TestTradingKeys::tableKeys_data()
{
    QTest::addColumn<bool>("stockTable");
    QTest::addColumn<int>("selected"); // -1: none
    QTest::addColumn<int>("current"); // -1: none
    QTest::addColumn<int>("key");
    // rowAfter is the selected row after the key, -1 for none. clicks is how often that table's
    // own button was clicked.
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("clicks");

    QTest::newRow("Enter on the selected market row buys")
        << false << 3 << 3 << int(Qt::Key_Return) << 3 << 1;
    QTest::newRow("keypad Enter on the selected stock row sells")
        << true << 5 << 5 << int(Qt::Key_Enter) << 5 << 1;
    QTest::newRow("Enter on the current row selects and trades it")
        << false << -1 << 4 << int(Qt::Key_Return) << 4 << 1;
    QTest::newRow("Enter with no row at all trades nothing")
        << true << -1 << -1 << int(Qt::Key_Return) << -1 << 0;
    QTest::newRow("Home goes to the first row") << false << 6 << 6 << int(Qt::Key_Home) << 0 << 0;
    // The tables have 10 rows, so End selects row 9.
    QTest::newRow("End goes to the last row") << true << 2 << 2 << int(Qt::Key_End) << 9 << 0;
    QTest::newRow("End with no row selected") << false << -1 << -1 << int(Qt::Key_End) << 9 << 0;
}

void TestTradingKeys::tableKeys()
{
    QFETCH(bool, stockTable);
    QFETCH(int, selected);
    QFETCH(int, current);
    QFETCH(int, key);

    Screen screen;
    QTableWidget *table = stockTable ? screen.stock : screen.market;
    QPushButton *button = stockTable ? screen.sell : screen.buy;
    QPushButton *other = stockTable ? screen.buy : screen.sell;
    // Setting the current index also selects its row. The selection is therefore cleared
    // afterwards and rebuilt from `selected`, which lets a row be current without being selected.
    if (current >= 0)
        table->setCurrentIndex(table->model()->index(current, 1));
    table->clearSelection();
    if (selected >= 0)
        table->selectRow(selected);
    // The other table's button is watched too, because a key must never trade in the wrong table.
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy otherClicked(other, &QPushButton::clicked);
    QVERIFY(clicked.isValid() && otherClicked.isValid());

    QTest::keyClick(table, Qt::Key(key));
    QTEST(screen.selectedRow(table), "rowAfter");
    QTEST(int(clicked.count()), "clicks");
    QCOMPARE(otherClicked.count(), 0);
}

void TestTradingKeys::enterWithADisabledButtonTradesNothing()
{
    Screen screen;
    // With the buy button disabled, Enter on a selected row clicks nothing and leaves the
    // selection as it was.
    screen.market->selectRow(2);
    screen.buy->setEnabled(false);
    QSignalSpy clicked(screen.buy, &QPushButton::clicked);
    QTest::keyClick(screen.market, Qt::Key_Return);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(screen.selectedRow(screen.market), 2);
}

void TestTradingKeys::keyboardFocusPicksARow_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("rowAfter");

    QTest::newRow("Tab") << int(Qt::TabFocusReason) << 0;
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << 0;
    QTest::newRow("a shortcut") << int(Qt::ShortcutFocusReason) << 0;
    // A click chooses its own row; the focus alone must not pick one first.
    QTest::newRow("the mouse") << int(Qt::MouseFocusReason) << -1;
    QTest::newRow("the window coming back") << int(Qt::ActiveWindowFocusReason) << -1;
}

void TestTradingKeys::keyboardFocusPicksARow()
{
    QFETCH(int, reason);
    Screen screen;
    screen.market->clearSelection();
    // The focus event is sent directly, so the table gets exactly the reason under test without
    // the real focus moving.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::FocusReason(reason));
    QApplication::sendEvent(screen.market, &focusIn);
    QTEST(screen.selectedRow(screen.market), "rowAfter");
    // The stock table got no event and keeps no selection.
    QCOMPARE(screen.selectedRow(screen.stock), -1);
}

void TestTradingKeys::selectorOpensItsListRatherThanTravel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");

    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << true;
    QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier) << true;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << true;
    QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << true;
    QTest::newRow("a letter") << int(Qt::Key_T) << int(Qt::NoModifier) << true;
    QTest::newRow("a capital letter") << int(Qt::Key_L) << int(Qt::ShiftModifier) << true;
    // Ctrl and Alt keys are shortcuts: the filter leaves them alone.
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+T") << int(Qt::Key_T) << int(Qt::AltModifier) << false;
}

void TestTradingKeys::selectorOpensItsListRatherThanTravel()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // The headless platform says it cannot raise a popup list or give it the
    // keyboard; anything else it says fails the test.
    const WarningLog platform("default");
    Screen screen;
    // Starting on row 1 shows whether a key moved the current exchange.
    screen.selector->setCurrentIndex(1);
    QSignalSpy travelled(screen.selector, &QComboBox::currentIndexChanged);
    QVERIFY(travelled.isValid());
    QTest::keyClick(screen.selector, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QFETCH(bool, opens);
    // A visible list view is what opening the list means here.
    QCOMPARE(screen.selector->view()->isVisible(), opens);
    // A key the filter takes opens the list and nothing else; the others are Qt's.
    if (opens) {
        QCOMPARE(travelled.count(), 0);
        QCOMPARE(screen.selector->currentIndex(), 1);
    }
    screen.selector->hidePopup();
    for (const QString &warning : platform.messages())
        QVERIFY2(warning.startsWith(QLatin1String("This plugin does not support")), qPrintable(warning));
}

void TestTradingKeys::wheelOverTheSelectorDoesNotTravel()
{
    Screen screen;
    screen.selector->setCurrentIndex(2);
    QSignalSpy travelled(screen.selector, &QComboBox::currentIndexChanged);
    // The wheel is turned over the selector's centre.
    const QPointF centre = QRectF(screen.selector->rect()).center();
    // Each notch of 120 is one standard wheel step, sent down, up, down. A combo box on its own
    // moves one item per notch.
    for (int notch : { -120, 120, -120 }) {
        // The angle delta is (0, notch) with no pixel delta, no buttons or modifiers, no scroll
        // phase and no inversion.
        QWheelEvent wheel(centre, screen.selector->mapToGlobal(centre), QPoint(), QPoint(0, notch),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(screen.selector, &wheel);
    }
    QCOMPARE(screen.selector->currentIndex(), 2);
    QCOMPARE(travelled.count(), 0);
}

void TestTradingKeys::tablesMayBeDestroyedWithTheFocus()
{
    // As in the window: the filter is a child of the window, made after the
    // widgets, so the tables die first and tell it as they go.
    auto window = std::make_unique<QWidget>();
    // Unlike in Screen, the filter here is parented to the window and nothing else holds it.
    auto *layout = new QVBoxLayout(window.get());
    auto *selector = new QComboBox(window.get());
    auto *market = new QTableWidget(10, 3, window.get());
    auto *stock = new QTableWidget(10, 3, window.get());
    auto *buy = new QPushButton(window.get());
    auto *sell = new QPushButton(window.get());
    for (QWidget *widget : std::initializer_list<QWidget *> { selector, market, stock, buy, sell })
        layout->addWidget(widget);
    // No pointer is kept, because the window owns the filter and deletes it along with the
    // widgets.
    new TradingKeys(selector, market, buy, stock, sell, window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Tab as the reason makes the filter select a row, which the check below confirms.
    stock->setFocus(Qt::TabFocusReason);
    // QTRY_VERIFY waits, since the focus may arrive only once the window has processed events.
    QTRY_VERIFY(stock->hasFocus());
    QCOMPARE(stock->selectionModel()->selectedRows().size(), 1);
    // The window is destroyed while the stock table has the focus and a selected row, and the test
    // must end without a failure.
    window.reset();
}

QTEST_MAIN(TestTradingKeys)
#include "tst_tradingkeys.moc"
