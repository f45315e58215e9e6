// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "config.h"
#include "gamesession.h"
#include "strictwarnings.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
// Debug lines captured by recordDebug. The landscape test clears this list before it installs the
// handler, so only that test's lines are compared.
QStringList debugLines;
// Keeps only qDebug text and drops every other message type. While it is installed, nothing is
// passed on to the previous handler, so warnings raised during the resizes are lost rather than
// shown.
void recordDebug(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg)
        debugLines << text;
}

// Delivers a resize event straight to the window without changing its real geometry or showing it.
// The old size is the window's current one, so the window's resize handling sees a turn such as
// 480x800 to 800x480, from portrait to landscape.
void resize(QWidget &window, int width, int height)
{
    QResizeEvent event(QSize(width, height), window.size());
    QCoreApplication::sendEvent(&window, &event);
}

// Which layout of the central widget holds each widget, as "widget:layout".
QStringList placement(GameSession &session)
{
    // One entry per widget, in the fixed order of the name list, so two results compare as plain
    // string lists.
    QStringList result;
    // findChildren searches recursively, so box layouts nested at any depth under the central
    // widget are included.
    const auto layouts = session.find<QWidget>("centralWidget")->findChildren<QBoxLayout *>();
    for (const char *name : { "tabWidget", "lblMoney", "lblDays", "lblQty", "progressBar", "btnBuy",
             "btnSell", "btnNextDay", "comboBox", "btnShopping" }) {
        // A widget held by no layout gives "name:" and one held by two gives "name:a+b", so a lost
        // or doubled placement shows in the comparison.
        QStringList holders;
        for (QBoxLayout *layout : layouts) {
            // indexOf is -1 unless the layout manages the widget directly, so only the innermost
            // holder is named, not the layouts that contain it.
            if (layout->indexOf(session.widget(name)) >= 0)
                holders << layout->objectName();
        }
        result << QString::fromLatin1(name) + QLatin1Char(':') + holders.join(QLatin1Char('+'));
    }
    return result;
}
} // namespace

// Each test builds its own GameSession, so the only state shared between tests is debugLines.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, data rows included.
    void init() { StrictWarnings::enable(); }
    void startScreenShowsOnlyStartWidgets();
    void formTextsAreThoseOfTheGame();
    void landscapeMovesTheGameWidgetsAndBack();
    void aboutNamesTheGameAndLinksNowhere();
    void newGameShowsTheGameScreen();
    void rowSelectionEnablesTradingButtons();
    void marketPricesAreColouredByTheirMove();
    void marketCellsCannotBeEdited();
    void dayRedrawLeavesWhatAFullRepaintShows();
    void buyRefusals_data();
    void buyRefusals();
    void closingTheWindowLeavesNothingBehind();
};

// Before any game, only the start controls are visible and every game control is hidden.
void TestMainWindow::startScreenShowsOnlyStartWidgets()
{
    GameSession session;
    for (const char *name : { "btnNew", "comboSaves", "btnOpen", "btnHighScores", "btnAbout" })
        QVERIFY2(session.shown(name), name);
    for (const char *name : { "tableWidget", "lblMoney", "lblDays", "lblQty", "progressBar", "tabWidget",
             "comboBox", "btnBuy", "btnSell", "btnNextDay", "btnShopping", "lblCops", "btnRun", "btnFight" })
        QVERIFY2(!session.shown(name), name);
    // isVisibleTo asks whether the header would show if the hidden table were shown, so the header
    // must not be hidden on its own.
    QVERIFY(session.find<QTableWidget>("tableWidget")
                ->horizontalHeader()
                ->isVisibleTo(session.widget("tableWidget")));
}

// Texts checked before any game starts, straight from the window as built.
void TestMainWindow::formTextsAreThoseOfTheGame()
{
    GameSession session;
    QCOMPARE(session.window().windowTitle(), QStringLiteral("Plaguetrade"));
    QCOMPARE(session.text("btnAbout"), QStringLiteral("About | More Apps"));
    QCOMPARE(session.text("btnShopping"), QStringLiteral("Shop | Loan"));
    QCOMPARE(session.text("lblDays"), QStringLiteral("Days: "));
    QCOMPARE(session.text("lblQty"), QStringLiteral("Capacity: "));
    QCOMPARE(session.text("lblCops"),
        QStringLiteral("Zombies have located you! You can either run or fight if you have enough ammo!"));
    QCOMPARE(session.find<QProgressBar>("progressBar")->value(), 24);

    // Index 0 must be NASDAQ. The new-game test expects the same name on the market tab.
    auto *exchanges = session.find<QComboBox>("comboBox");
    QStringList items;
    for (int i = 0; i < exchanges->count(); ++i)
        items << exchanges->itemText(i);
    QCOMPARE(items,
        QStringList({ "NASDAQ", "NYSE", "EuroNext", "Tokyo Stock Exchange", "London Stock Exchange" }));
    QCOMPARE(exchanges->currentIndex(), 0);
}

// Three expected placements. formPlacement holds while the window has never been landscape.
// landscape holds once it turns wide. portrait holds after turning back, and it differs from
// formPlacement because the window moves the widgets into its own portrait layouts instead of
// restoring the form's.
void TestMainWindow::landscapeMovesTheGameWidgetsAndBack()
{
    GameSession session;
    MainWindow &window = session.window();
    const QStringList formPlacement { "tabWidget:verticalLayout_5", "lblMoney:horizontalLayout_5",
        "lblDays:horizontalLayout_5", "lblQty:horizontalLayout_5", "progressBar:verticalLayout_5",
        "btnBuy:horizontalLayout", "btnSell:horizontalLayout", "btnNextDay:horizontalLayout",
        "comboBox:horizontalLayout_4", "btnShopping:horizontalLayout_4" };
    const QStringList landscape { "tabWidget:horizontalLayout_2", "lblMoney:verticalLayout",
        "lblDays:verticalLayout", "lblQty:verticalLayout", "progressBar:verticalLayout",
        "btnBuy:horizontalLayout_6", "btnSell:horizontalLayout_6", "btnNextDay:verticalLayout",
        "comboBox:verticalLayout", "btnShopping:verticalLayout" };
    const QStringList portrait { "tabWidget:verticalLayout_4", "lblMoney:horizontalLayout_7",
        "lblDays:horizontalLayout_7", "lblQty:horizontalLayout_7", "progressBar:verticalLayout_4",
        "btnBuy:horizontalLayout_8", "btnSell:horizontalLayout_8", "btnNextDay:horizontalLayout_8",
        "comboBox:horizontalLayout_9", "btnShopping:horizontalLayout_9" };

    debugLines.clear();
    // The handler is swapped in only around the resizes and restored before any QCOMPARE. A
    // failing compare returns early, and this order means it cannot leave recordDebug installed.
    const QtMessageHandler previous = qInstallMessageHandler(recordDebug);
    resize(window, 480, 800); // portrait first: the form's own places stay
    const QStringList afterPortrait = placement(session);
    resize(window, 800, 480);
    const QStringList afterLandscape = placement(session);
    // 800x400 is still wider than tall, so it logs nothing. Traced: 480x800 logs nothing, 800x480
    // "is Horizontal", 800x400 nothing, 480x800 "is Vertical", 800x480 "is Horizontal", 480x800
    // "is Vertical", giving four lines.
    resize(window, 800, 400); // still landscape: nothing moves
    resize(window, 480, 800);
    const QStringList backInPortrait = placement(session);
    resize(window, 800, 480);
    resize(window, 480, 800);
    const QStringList again = placement(session);
    qInstallMessageHandler(previous);

    QCOMPARE(afterPortrait, formPlacement);
    QCOMPARE(afterLandscape, landscape);
    QCOMPARE(backInPortrait, portrait);
    QCOMPARE(again, portrait);
    // filter keeps only lines containing "is ", so any other debug output from the resizes is
    // ignored.
    QCOMPARE(debugLines.filter(QStringLiteral("is ")),
        QStringList({ "is Horizontal", "is Vertical", "is Horizontal", "is Vertical" }));
}

// The About text is taken from the single message the recorder caught for one click.
void TestMainWindow::aboutNamesTheGameAndLinksNowhere()
{
    GameSession session;
    session.click("btnAbout");
    QCOMPARE(session.recorder.messages.size(), 1);
    const QString about = session.recorder.last();
    // PLAGUETRADE_VERSION comes from config.h and is joined to the literal at compile time. It
    // must therefore expand to a string literal.
    QVERIFY(about.startsWith(QStringLiteral("Plaguetrade " PLAGUETRADE_VERSION)));
    QVERIFY(about.contains(QStringLiteral("30 days")));
    // No address that leads nowhere: there is no page of ours to link to.
    QVERIFY2(!about.contains(QStringLiteral("://")) && !about.contains(QStringLiteral("example")),
        qPrintable(about));
    QVERIFY(about.contains(QStringLiteral("More games: this is the only one so far.")));
}

// A new game shows only the intro message, swaps the start screen for the game screen and shows
// the starting figures.
void TestMainWindow::newGameShowsTheGameScreen()
{
    GameSession session;
    session.newGame(QStringLiteral("alpha"));
    QCOMPARE(session.recorder.messages,
        QStringList(
            { "The world has been taken by zombies after a virus spread.\nYou and some stock traders "
              "continue "
              "to work, with crazy prices updated only once a day. You have 30 days to make as much money "
              "as possible!" }));
    for (const char *name : { "tableWidget", "lblMoney", "lblDays", "lblQty", "progressBar", "tabWidget",
             "comboBox", "btnBuy", "btnSell", "btnNextDay", "btnShopping" })
        QVERIFY2(session.shown(name), name);
    for (const char *name :
        { "btnNew", "comboSaves", "btnOpen", "btnHighScores", "btnAbout", "lblCops", "btnRun", "btnFight" })
        QVERIFY2(!session.shown(name), name);
    // Starting values: day 0, $10000 and an empty capacity of 100.
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 0"));
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $10000"));
    QCOMPARE(session.text("lblQty"), QStringLiteral("Capacity: 0/100"));
    QCOMPARE(session.find<QProgressBar>("progressBar")->value(), 100);
    // Buy and sell stay disabled until a row is picked.
    QVERIFY(!session.widget("btnBuy")->isEnabled());
    QVERIFY(!session.widget("btnSell")->isEnabled());

    auto *tabs = session.find<QTabWidget>("tabWidget");
    QCOMPARE(tabs->tabText(0), QStringLiteral("NASDAQ"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("My Stock"));
    auto *market = session.find<QTableWidget>("tableWidget");
    QCOMPARE(market->rowCount(), 10);
    QCOMPARE(market->horizontalHeaderItem(2)->text(), QStringLiteral("Quantity"));
    QCOMPARE(market->item(4, 0)->text(), QStringLiteral("Sweet Crude"));
    QCOMPARE(market->item(4, 1)->text(), QStringLiteral("$ 100")); // every draw 0: price 100
    // The stock table writes "$0" with no space, unlike the market's "$ 100", so the two tables
    // format prices apart.
    QCOMPARE(session.find<QTableWidget>("tableWidget_2")->item(4, 1)->text(), QStringLiteral("$0"));
}

// A pick on a table enables that tab's button. Switching tabs disables it again, and cellClicked
// and cellActivated both count as a pick.
void TestMainWindow::rowSelectionEnablesTradingButtons()
{
    GameSession session;
    session.newGame(QStringLiteral("alpha"));
    auto *tabs = session.find<QTabWidget>("tabWidget");
    auto *market = session.find<QTableWidget>("tableWidget");
    auto *stock = session.find<QTableWidget>("tableWidget_2");
    QWidget *buy = session.widget("btnBuy");
    QWidget *sell = session.widget("btnSell");

    emit market->cellClicked(3, 1);
    QVERIFY(buy->isEnabled());
    tabs->setCurrentIndex(1);
    QVERIFY(!buy->isEnabled());
    emit stock->cellActivated(2, 0);
    QVERIFY(sell->isEnabled());
    tabs->setCurrentIndex(0);
    QVERIFY(!sell->isEnabled());
    emit market->cellActivated(1, 0);
    QVERIFY(buy->isEnabled());
    session.click("btnNextDay"); // every redraw asks for a row again
    QVERIFY(!buy->isEnabled());
    QVERIFY(!sell->isEnabled());
}

// The queue holds 1 + 5 exchanges x 10 commodities x 2 = 101 draws. Its order must match the order
// in which the next day consumes them.
void TestMainWindow::marketPricesAreColouredByTheirMove()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    session.openGame(QStringLiteral("colours"), game); // every exchange priced at 100
    QList<int> draws { 0 }; // no zombies
    for (int e = 0; e < 5; ++e)
        for (int i = 0; i < 10; ++i)
            draws << (i < 2 ? 400 : 0) << 5; // Gold and Silver rise to 500, the rest stay at 100
    session.random.append(draws);
    session.click("btnNextDay");

    auto *market = session.find<QTableWidget>("tableWidget");
    QCOMPARE(market->item(0, 1)->text(), QStringLiteral("$ 500"));
    QCOMPARE(market->item(0, 1)->foreground().color(), QColor(Qt::green));
    QCOMPARE(market->item(1, 1)->foreground().color(), QColor(Qt::green));
    QCOMPARE(market->item(2, 1)->foreground().color(), QColor(Qt::red)); // unchanged counts as not rising
    // Only the market table is coloured. Prices in the stock table keep no foreground brush.
    QCOMPARE(session.find<QTableWidget>("tableWidget_2")->item(0, 1)->foreground().style(), Qt::NoBrush);
}

// No trigger, flag or direct editItem call may open an editor on a market cell.
void TestMainWindow::marketCellsCannotBeEdited()
{
    GameSession session;
    session.newGame(QStringLiteral("alpha"));
    auto *market = session.find<QTableWidget>("tableWidget");
    QCOMPARE(market->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 3; ++column)
            QVERIFY(!(market->item(row, column)->flags() & Qt::ItemIsEditable));
    // ignoreMessage also requires the warning to appear, so the test fails if editItem stops
    // reporting the refusal.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    market->editItem(market->item(0, 0));
    QVERIFY(!market->isPersistentEditorOpen(market->item(0, 0)));
    // Cells are centred as well as read-only.
    QCOMPARE(market->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
}

// A day repaints only the cells, labels and tabs that changed; what is on
// screen afterwards must still be what painting the whole window shows.
void TestMainWindow::dayRedrawLeavesWhatAFullRepaintShows()
{
    GameSession session;
    session.openGame(QStringLiteral("redraw"), GameSession::freshGame());
    MainWindow &window = session.window();
    window.show();
    // grabWindow reads back a real on-screen window, so the window must be shown and exposed
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tabs = session.find<QTabWidget>("tabWidget");
    for (int day = 1; day <= 4; ++day) {
        QList<int> draws { 0 }; // no zombies
        for (int e = 0; e < 5; ++e)
            for (int i = 0; i < 10; ++i)
                draws << (day * 37 + i * 13) % 400 << (day + i) % 7; // some prices move, some stay
        session.random.append(draws);
        if (day == 3)
            tabs->setCurrentIndex(1); // the stock table too
        session.click("btnNextDay");
        // Lets the queued partial repaints land before the screen is read back.
        QCoreApplication::processEvents();
        const QImage onScreen = window.screen()->grabWindow(window.winId()).toImage();
        // grab() paints the whole window afresh. Both images are converted to RGB32 so a
        // difference in pixel format or alpha alone cannot fail the compare.
        const QImage repainted = window.grab().toImage();
        QCOMPARE(
            onScreen.convertToFormat(QImage::Format_RGB32), repainted.convertToFormat(QImage::Format_RGB32));
    }
}

// Rules traced by the rows. Used capacity at or above the fresh game's 100 always gives the
// full-bags answer, whatever the money. Otherwise money of 0 or less gives the no-money answer.
// The row "full bags, no money" shows that the full check wins.
void TestMainWindow::buyRefusals_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("usedCapacity");
    QTest::addColumn<QString>("message");
    const QString full = QStringLiteral(
        "You have filled your bags.\nBuy new ones from Shopping\nor sell some commodities to free up space");
    QTest::newRow("full bags, with money") << 5000 << 100 << full;
    QTest::newRow("full bags, no money") << 0 << 100 << full;
    // A damaged save may carry more than the bags hold: full as well, not room to buy.
    QTest::newRow("more than the bags hold") << 5000 << 150 << full;
    QTest::newRow("space but no money") << 0 << 50 << QStringLiteral("You don't have any money.");
    QTest::newRow("space but debt") << -20 << 0 << QStringLiteral("You don't have any money.");
}

void TestMainWindow::buyRefusals()
{
    QFETCH(int, money);
    QFETCH(int, usedCapacity);
    QFETCH(QString, message);
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.money = money;
    game.usedCapacity = usedCapacity;
    // The units held in the first commodity match the used capacity, so the opened save agrees
    // with itself.
    game.holdings[0].quantity = usedCapacity;
    session.openGame(QStringLiteral("broke"), game);
    // Clearing after opening keeps only the answer to the buy click.
    session.recorder.messages.clear();
    // Picking a market row enables the buy button. Without it the click would do nothing.
    emit session.find<QTableWidget>("tableWidget")->cellClicked(0, 0);
    session.click("btnBuy");
    QCOMPARE(session.recorder.messages, QStringList { message });
}

void TestMainWindow::closingTheWindowLeavesNothingBehind()
{
    // The window owns its dialogs (top-level windows without a parent) and
    // the table items, which the tables hold too. Deleting the closed window,
    // as the end of the program does, takes every one of them along, once (a
    // double delete of an item would show under AddressSanitizer). That the
    // close ends the event loop is tst_trading's business.
    GameSession session;
    session.newGame(QStringLiteral("alpha"));
    MainWindow &window = session.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Taken after the window is shown. It holds the main window and its parentless dialogs.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY2(windows.size() > 1, "the dialogs are top-level windows of their own");
    // Each QPointer turns null when its widget is deleted, so a survivor stays non-null.
    QList<QPointer<QWidget>> watched(windows.cbegin(), windows.cend());

    QVERIFY(window.close());
    QVERIFY(!window.isVisible());

    session.destroyWindow();
    for (const QPointer<QWidget> &widget : watched)
        QVERIFY2(widget.isNull(), qPrintable(widget ? widget->objectName() : QString()));
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
