// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adwidget.h"
#include "buydialog.h"
#include "dialogbanners.h"
#include "gamereportdialog.h"
#include "gamesession.h"
#include "highscores.h"
#include "historydialog.h"
#include "landingpage.h"
#include "loans.h"
#include "savefile.h"
#include "saveindex.h"
#include "selldialog.h"
#include "shopping.h"
#include "strictwarnings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

// What a screen reader finds: a name for every control of every window and
// dialog, and a price's move in words, not only in colour.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test function, and init before each test
    // function and each data row, so StrictWarnings::enable runs again for every row.
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void init() { StrictWarnings::enable(); }
    void everyControlHasAName_data();
    void everyControlHasAName();
    void everyTableCellHasAName();
    void pricesSayHowTheyMoved_data();
    void pricesSayHowTheyMoved();
    void selectorsAreLabelled_data();
    void selectorsAreLabelled();
};

namespace {
// Returns the first top-level widget that casts to T, or nullptr if there is none; with several of
// the same type, which one comes back follows the order topLevelWidgets gives.
template <typename T> T *topLevel()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *found = qobject_cast<T *>(window))
            return found;
    }
    return nullptr;
}

// Controls whose accessible name would otherwise be their value (the item a
// selector shows, the number in a spin box) or nothing: they need a name of
// their own.
bool needsOwnName(QWidget *widget)
{
    // Each of these must carry an explicit accessibleName, because the name their accessible
    // interface reports can come from their value; QHeaderView derives from QAbstractItemView and
    // is excluded, so table headers are not held to this rule.
    return qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
        || (qobject_cast<QAbstractItemView *>(widget) && !qobject_cast<QHeaderView *>(widget))
        || qobject_cast<QLineEdit *>(widget) || qobject_cast<QProgressBar *>(widget)
        || qobject_cast<QGraphicsView *>(widget) || qobject_cast<QTextEdit *>(widget)
        || qobject_cast<AdAPI::AdWidget *>(widget);
}

bool isControl(QWidget *widget)
{
    // Buttons and labels count as controls too, but for them any non-blank accessible name passes,
    // such as one taken from their own text.
    return needsOwnName(widget) || qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget);
}

// The line edit of a spin box, the list of a selector: parts of a control
// that the control speaks for.
bool isPartOfAControl(QWidget *widget, QWidget *top)
{
    // Widgets that Qt builds inside its own controls carry object names beginning with qt_, so
    // they are skipped whatever their parent.
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // Walks every ancestor up to, but not including, top, so a widget nested at any depth inside a
    // combo box or spin box counts as part of it.
    for (QWidget *parent = widget->parentWidget(); parent && parent != top; parent = parent->parentWidget()) {
        if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent))
            return true;
    }
    return false;
}

QString accessibleText(QObject *object, QAccessible::Text role)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    // An object with no accessible interface gives an empty string, which the caller treats as
    // unnamed.
    return iface ? iface->text(role) : QString();
}

// The controls of `top` that the player can see on its current screen and a
// screen reader cannot name.
QStringList unnamedControls(QWidget *top, int *checked)
{
    QStringList unnamed;
    const auto widgets = top->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // isVisibleTo(top) judges visibility relative to top, so pages of a tab widget that are
        // not current are left out, while controls on the current page are checked even before top
        // is shown.
        if (!widget->isVisibleTo(top) || !isControl(widget) || isPartOfAControl(widget, top))
            continue;
        // Counts every control examined, so the caller can tell a real scan from one that found
        // nothing to check.
        ++*checked;
        const QString name = accessibleText(widget, QAccessible::Name);
        // Two ways to fail: no accessible name at all, or, for a needsOwnName control, a blank
        // accessibleName even though its interface reports a name; a combo box that shows its
        // current item but has no accessibleName is listed.
        if (name.trimmed().isEmpty()
            || (needsOwnName(widget) && widget->accessibleName().trimmed().isEmpty()))
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
                    + widget->objectName();
    }
    return unnamed;
}

QAccessibleInterface *cell(QTableWidget *table, int row, int column)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface *cells = iface ? iface->tableInterface() : nullptr;
    // Gives nullptr when the table has no accessible interface, the interface has no table
    // interface, or cellAt finds no cell there.
    return cells ? cells->cellAt(row, column) : nullptr;
}

// $20000 owing 3000, some Sweet Crude held, Platinum on offer.
SaveData storedGame()
{
    // The checks below read these values back as Platinum at $ 300 with 40 on offer in market row
    // 2, and 5 Sweet Crude at an average of $1200 in stock row 4; usedCapacity matches the 5 held.
    SaveData game = GameSession::freshGame();
    game.money = 20000;
    game.loan = 3000;
    game.exchanges[0].commodities[2] = { QStringLiteral("Platinum"), 300, 40 };
    game.holdings[4] = { 1200, 5 };
    game.usedCapacity = 5;
    return game;
}

void clickRow(QAbstractItemView *view, int row)
{
    // visualRect is in viewport coordinates, which is why the click goes to the viewport; it
    // clicks the centre of the row's first column.
    const QRect cellRect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellRect.center());
}
} // namespace

void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<QString>("where");
    // Each row's name is also its `where` value, which everyControlHasAName matches to decide
    // which screen to open.
    for (const char *where : { "start screen", "game screen", "stock tab", "encounter screen", "buy", "sell",
             "shop", "loans", "high scores", "history", "report", "landing page" })
        QTest::newRow(where) << QString::fromLatin1(where);
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(QString, where);
    GameSession session;
    // Owned here so the page lives until the end of the row; the other screens belong to the
    // session or are found among the top-level widgets.
    std::unique_ptr<AdAPI::LandingPage> landingPage;
    QWidget *top = nullptr;
    if (where == QLatin1String("landing page")) {
        landingPage = std::make_unique<AdAPI::LandingPage>();
        // With WA_DeleteOnClose off, closing the page does not delete the object that the
        // unique_ptr deletes at the end of scope.
        landingPage->setAttribute(Qt::WA_DeleteOnClose, false);
        landingPage->setPageContent(QStringLiteral("<p>jsessionid=abc</p>"));
        top = landingPage.get();
    } else if (where == QLatin1String("start screen")) {
        top = &session.window();
    } else if (where == QLatin1String("high scores")) {
        // One save written and listed in the index gives the high-score table an entry, so it has
        // rows to check.
        QDir(session.home()).mkpath(QStringLiteral("saves"));
        QVERIFY(SaveFile::write(session.savePath(QStringLiteral("named")), storedGame()));
        QVERIFY(SaveIndex::write(session.indexPath(), { QStringLiteral("named") }));
        session.click("btnHighScores");
        top = topLevel<HighScores>();
    } else if (where == QLatin1String("report")) {
        // Opening a finished game shows its report.
        SaveData finished = storedGame();
        // Day 31 is past the 30-day limit; the day-cycle tests show a game stored with day 31 once
        // it has ended.
        finished.day = 31;
        session.openGame(QStringLiteral("named"), finished);
        top = topLevel<GameReportDialog>();
    } else {
        session.openGame(QStringLiteral("named"), storedGame());
        top = &session.window();
        // The window is shown and exposed before any clicks, so the tables are laid out when
        // clickRow reads a row's rectangle.
        session.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(top));
        if (where == QLatin1String("stock tab")) {
            // Index 1 is the stock tab, which holds tableWidget_2.
            session.find<QTabWidget>("tabWidget")->setCurrentIndex(1);
        } else if (where == QLatin1String("encounter screen")) {
            session.random.append({ 2 }); // zombies
            session.click("btnNextDay");
            // The run button is shown only once the encounter screen is up, which confirms the row
            // reached it.
            QVERIFY(session.shown("btnRun"));
        } else if (where == QLatin1String("buy")) {
            // Row 2 is Platinum, the commodity that storedGame puts on offer.
            clickRow(session.find<QTableWidget>("tableWidget"), 2);
            session.click("btnBuy");
            top = topLevel<BuyDialog>();
        } else if (where == QLatin1String("sell")) {
            session.find<QTabWidget>("tabWidget")->setCurrentIndex(1);
            // Row 4 of the stock table is the Sweet Crude that storedGame holds.
            clickRow(session.find<QTableWidget>("tableWidget_2"), 4);
            session.click("btnSell");
            top = topLevel<SellDialog>();
        } else if (where == QLatin1String("shop") || where == QLatin1String("loans")) {
            session.click("btnShopping");
            top = topLevel<Shopping>();
            if (where == QLatin1String("loans")) {
                // The loans dialog opens from the shop's take-loan button, so the loans row first
                // passes through the shop.
                QTest::mouseClick(
                    top->findChild<QAbstractButton *>(QStringLiteral("btnTakeLoan")), Qt::LeftButton);
                top = topLevel<Loans>();
            }
        } else if (where == QLatin1String("history")) {
            session.click("btnHistory");
            top = topLevel<HistoryDialog>();
        }
    }
    // top is null when the expected dialog was not found among the top-level widgets.
    QVERIFY(top);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));

    int checked = 0;
    const QStringList unnamed = unnamedControls(top, &checked);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    // Requiring more than one checked control stops the test from passing when the scan finds
    // nothing, for example on the wrong window.
    QVERIFY(checked > 1);
    // The window or dialog itself is named by its title.
    QVERIFY(!accessibleText(top, QAccessible::Name).isEmpty());
}

// Every cell of both the market table and the stock table must have an accessible interface with a
// non-blank name; the failure message gives the table and the cell.
void TestAccessibility::everyTableCellHasAName()
{
    GameSession session;
    session.openGame(QStringLiteral("named"), storedGame());
    auto *market = session.find<QTableWidget>("tableWidget");
    auto *stock = session.find<QTableWidget>("tableWidget_2");
    for (QTableWidget *table : { market, stock }) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                QAccessibleInterface *iface = cell(table, row, column);
                QVERIFY(iface);
                QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                    qPrintable(QStringLiteral("%1 (%2, %3)").arg(table->objectName()).arg(row).arg(column)));
            }
        }
    }
    // A number alone says little: the name says what it counts.
    QCOMPARE(cell(market, 2, 1)->text(QAccessible::Name), QStringLiteral("Platinum price: $ 300"));
    QCOMPARE(cell(market, 2, 2)->text(QAccessible::Name), QStringLiteral("Platinum on offer: 40"));
    QCOMPARE(
        cell(stock, 4, 1)->text(QAccessible::Name), QStringLiteral("Sweet Crude average price paid: $1200"));
    QCOMPARE(cell(stock, 4, 2)->text(QAccessible::Name), QStringLiteral("Sweet Crude held: 5"));
    // The texts on screen stay those of the game.
    QCOMPARE(market->item(2, 1)->text(), QStringLiteral("$ 300"));
    QCOMPARE(stock->item(4, 1)->text(), QStringLiteral("$1200"));
}

void TestAccessibility::pricesSayHowTheyMoved_data()
{
    QTest::addColumn<int>("yesterday");
    QTest::addColumn<int>("today"); // 0: no day has passed since the save was opened
    QTest::addColumn<QString>("words");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("risen") << 400 << 500 << "up from $ 400 yesterday" << QColor(Qt::green);
    QTest::newRow("fallen") << 400 << 300 << "down from $ 400 yesterday" << QColor(Qt::red);
    // An unchanged price is red, just like a fallen one; only a rise is green.
    QTest::newRow("unchanged") << 400 << 400 << "unchanged since yesterday" << QColor(Qt::red);
    // With r % 49901 + 100, a draw of 0 gives 100, the lowest price, and a draw of 49900 gives
    // 50000, the highest, so this row moves across the whole range.
    QTest::newRow("risen from the lowest price")
        << 100 << 50000 << "up from $ 100 yesterday" << QColor(Qt::green);
    // Opened from a save, the game knows no earlier price.
    QTest::newRow("just opened") << 400 << 0 << "no price known for yesterday" << QColor(Qt::red);
}

void TestAccessibility::pricesSayHowTheyMoved()
{
    QFETCH(int, yesterday);
    QFETCH(int, today);
    QFETCH(QString, words);
    QFETCH(QColor, colour);

    GameSession session;
    SaveData game = GameSession::freshGame();
    // Sets commodity 0 at exchange 0 to yesterday's price before the save is opened.
    game.exchanges[0].commodities[0].price = yesterday;
    session.openGame(QStringLiteral("moves"), game);
    if (today > 0) {
        // No zombies, then Gold's price (a draw of r gives r % 49901 + 100)
        // and quantity at the first exchange; every other draw is 0.
        session.random.append({ 0, today - 100, 0 });
        session.click("btnNextDay");
        // Day 1 confirms that exactly one day passed.
        QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
    }
    auto *market = session.find<QTableWidget>("tableWidget");
    QTableWidgetItem *price = market->item(0, 1);
    // When no day has passed, the price shown is still the one stored in the save.
    QCOMPARE(price->text(), QStringLiteral("$ ") + QString::number(today > 0 ? today : yesterday));
    QCOMPARE(price->foreground().color(), colour);
    QCOMPARE(price->toolTip(), words);
    QAccessibleInterface *iface = cell(market, 0, 1);
    QVERIFY(iface);
    // The cell's accessible description carries the same words as the tooltip, so a screen reader
    // hears the move that the colour shows.
    QCOMPARE(iface->text(QAccessible::Description), words);
}

void TestAccessibility::selectorsAreLabelled_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("label");
    // Each row gives a combo box's object name and the exact name its label must have.
    QTest::newRow("saved games") << "comboSaves"
                                 << "Saved games";
    QTest::newRow("exchange") << "comboBox"
                              << "Exchange";
    QTest::newRow("history commodity") << "comboCommodity"
                                       << "Commodity";
}

void TestAccessibility::selectorsAreLabelled()
{
    QFETCH(QString, selector);
    QFETCH(QString, label);
    GameSession session;
    QWidget *top = &session.window();
    // comboSaves is on the start screen, so no game is opened; the other selectors need an open
    // game, and comboCommodity also needs the history dialog.
    if (selector != QLatin1String("comboSaves")) {
        session.openGame(QStringLiteral("labels"), storedGame());
        if (selector == QLatin1String("comboCommodity")) {
            session.click("btnHistory");
            top = topLevel<HistoryDialog>();
            QVERIFY(top);
        }
    }
    auto *combo = top->findChild<QComboBox *>(selector);
    QVERIFY(combo);
    // On Linux a selector's own name is its current item: the label, through
    // the relation the platform passes on, says what it chooses.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(iface);
    QStringList labels;
    const auto relations = iface->relations(QAccessible::Label);
    for (const auto &relation : relations)
        labels << relation.first->text(QAccessible::Name);
    // Exactly one label relation is expected; none, or a second one, fails the comparison.
    QCOMPARE(labels, QStringList { label });
}

// QTEST_MAIN creates the application object and runs every private slot in turn, with each data
// row.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
