// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adwidget.h"
#include "buydialog.h"
#include "dialogbanners.h"
#include "gamedialogs.h"
#include "gamesession.h"
#include "highscores.h"
#include "loans.h"
#include "savefile.h"
#include "saveindex.h"
#include "selldialog.h"
#include "shopping.h"
#include "strictwarnings.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// The dialogs have no parent: they are top-level windows of their own.
template <typename T> T *openDialog()
{
    // Looks through every top-level widget and returns the first of type T, or null. The dialogs
    // of a destroyed session are gone with its window, so only the current session's dialogs can
    // match.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *dialog = qobject_cast<T *>(window))
            return dialog;
    }
    return nullptr;
}

// The child of that name. A missing one fails the running test with its
// name; the caller then gets a stand-in, so the test function ends in that
// failure instead of a crash.
template <typename T> T *in(QWidget *dialog, const char *name)
{
    // Looks up the child by object name and type.
    if (T *child = dialog->findChild<T *>(QString::fromLatin1(name)))
        return child;
    // Records a failure in the running test, naming the dialog's object name, the class name from
    // the meta-object and the name asked for, for example "Shopping has no QPushButton named
    // btnBuy".
    QTest::qFail(
        qPrintable(QStringLiteral("%1 has no %2 named %3")
                       .arg(dialog->objectName(), QString::fromLatin1(T::staticMetaObject.className()),
                           QString::fromLatin1(name))),
        __FILE__, __LINE__);
    static T *standIn = new T;
    return standIn;
}

// Reads a game back from disk. When reading fails it logs a warning and returns a default
// SaveData, so the checks that follow fail on its values.
SaveData stored(GameSession &session, const QString &name)
{
    SaveData data;
    if (SaveFile::read(session.savePath(name), &data) != SaveFile::ReadStatus::Ok)
        qWarning("the save %s cannot be read", qPrintable(name));
    return data;
}

QStringList scoreRows(HighScores *dialog)
{
    // Joins the three cells of each row as "name|money|day", for example "rich|10000|5". Every
    // cell of every row must hold an item.
    auto *table = in<QTableWidget>(dialog, "tableWidget");
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text() + QLatin1Char('|') + table->item(r, 1)->text() + QLatin1Char('|')
                + table->item(r, 2)->text();
    return out;
}

// A player's touch on a table row or list row, on the screen as it is.
void clickRow(QAbstractItemView *view, int row, int column = 0)
{
    // Takes the position from visualRect, so the click lands where the row is drawn at that
    // moment.
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void clickButton(QWidget *parent, const char *name)
{
    QTest::mouseClick(in<QPushButton>(parent, name), Qt::LeftButton);
}

// True when any cell of the view is selected, whichever row is current.
bool hasSelection(QAbstractItemView *view) { return view->selectionModel()->hasSelection(); }

// A game of $20000 owing 3000, with Platinum at 300 on offer and 5 Sweet
// Crude held (sold at 1500), shown on the screen; then the dialog named
// "buy", "sell", "shop", "borrow", "pay" or "scores" opened the way a player
// opens it. *shop is set when the way leads through the shop.
QWidget *openThroughTheWindow(GameSession &session, const QString &dialog, QWidget **shop)
{
    // Starts from a fresh game, which holds 10000, and sets the values the rows in
    // keysInEveryDialog_data count on.
    SaveData game = GameSession::freshGame();
    game.money = 20000;
    game.loan = 3000;
    game.exchanges[0].commodities[2] = { QStringLiteral("Platinum"), 300, 40 };
    game.exchanges[0].commodities[4].price = 1500;
    game.holdings[4] = { 1200, 5 };
    game.usedCapacity = 5;
    // Every dialog but the high scores opens a live game. The scores dialog reads saves, so only
    // the save and the index are written to disk.
    if (dialog != QLatin1String("scores")) {
        session.openGame(QStringLiteral("keys"), game);
    } else {
        QDir().mkpath(session.home() + QStringLiteral("/saves"));
        // Returns null when either write fails, so the caller's QVERIFY fails at once.
        if (!SaveFile::write(session.savePath(QStringLiteral("keys")), game)
            || !SaveIndex::write(session.indexPath(), { QStringLiteral("keys") }))
            return nullptr;
    }
    session.window().show();
    // The window must be on the screen before visualRect positions mean anything for the clicks.
    if (!QTest::qWaitForWindowExposed(&session.window()))
        return nullptr;
    // Drops the messages from opening the game, so only those caused by the dialog remain.
    session.recorder.messages.clear();

    if (dialog == QLatin1String("buy")) {
        // Row 2, column 1: the Platinum row at 300.
        clickRow(session.find<QTableWidget>("tableWidget"), 2, 1);
        clickButton(&session.window(), "btnBuy");
        return openDialog<BuyDialog>();
    }
    if (dialog == QLatin1String("sell")) {
        session.find<QTabWidget>("tabWidget")->setCurrentIndex(1);
        // Tab 1 holds the player's stock, and its row 4 is the 5 Sweet Crude held.
        clickRow(session.find<QTableWidget>("tableWidget_2"), 4);
        clickButton(&session.window(), "btnSell");
        return openDialog<SellDialog>();
    }
    if (dialog == QLatin1String("scores")) {
        clickButton(&session.window(), "btnHighScores");
        return openDialog<HighScores>();
    }
    // Every remaining name, shop, borrow and pay, goes through the shop.
    clickButton(&session.window(), "btnShopping");
    *shop = openDialog<Shopping>();
    if (dialog == QLatin1String("shop")) {
        // Row 1, the ammunition, is chosen, so Enter in the shop buys it.
        clickRow(in<QListWidget>(*shop, "listWidget"), 1);
        return *shop;
    }
    // Any name other than "borrow" opens the lender for repayment.
    clickButton(*shop, dialog == QLatin1String("borrow") ? "btnTakeLoan" : "btnPayLoan");
    return openDialog<Loans>();
}

void storeGame(GameSession &session, const QString &name, qint32 money, qint32 day)
{
    SaveData data = GameSession::freshGame();
    data.money = money;
    data.day = day;
    QDir().mkpath(session.home() + QStringLiteral("/saves"));
    // QVERIFY in a helper returns only from the helper. The failure is still recorded for the
    // running test.
    QVERIFY(SaveFile::write(session.savePath(name), data));
}
} // namespace

// Tests the trading dialogs as a player reaches them, from the game window of a GameSession. Each
// test checks both the labels on screen and the save written to disk.
class TestTrading : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function.
    void init() { StrictWarnings::enable(); }
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void buyingThroughTheWindow();
    void refusedPurchaseOpensNoDialog();
    void sellingThroughTheWindow();
    void shopItems_data();
    void shopItems();
    void loanBorrowedAndPaidThroughTheShop();
    void highScoresRankTheSavedGames();
    void highScoresWithoutGamesShowNoRows();
    void highScoresListOnlyTheNamesPresent();
    void dialogsLiveAndDieWithTheWindow();
    void closingTheWindowEndsTheProgramWithADialogOpen();
    void keysInEveryDialog_data();
    void keysInEveryDialog();
    void selectionFollowsTheButtons();
    void dialogLayouts_data();
    void dialogLayouts();
};

void TestTrading::buyingThroughTheWindow()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.exchanges[0].commodities[2].price = 300;
    game.exchanges[0].commodities[2].quantity = 40;
    session.openGame(QStringLiteral("trader"), game);

    // Emits the table's signal instead of clicking, so no position on the screen is needed.
    emit session.find<QTableWidget>("tableWidget")->cellClicked(2, 1);
    session.click("btnBuy");
    auto *dialog = openDialog<BuyDialog>();
    QVERIFY(dialog && dialog->isVisible());
    // The window behind takes no input while the dialog is open: a new day
    // there would change the prices the dialog was prepared with.
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QCOMPARE(in<QComboBox>(dialog, "comboBox")->currentIndex(), 2);
    // The fresh game's 10000 buys at most 10000 / 300 = 33 at 300 each.
    QCOMPARE(in<QSpinBox>(dialog, "spinBox")->maximum(), 33); // 10000 / 300
    QCOMPARE(in<QLabel>(dialog, "lblMoney")->text(), QStringLiteral("Money: $10000"));

    in<QSpinBox>(dialog, "spinBox")->setValue(10);
    in<QPushButton>(dialog, "btnBuy")->click();

    QVERIFY(!dialog->isVisible());
    // 10 × 300 = 3000 taken from 10000.
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $7000"));
    QCOMPARE(session.text("lblQty"), QStringLiteral("Capacity: 10/100"));
    // The exchange's 40 falls by the 10 bought.
    QCOMPARE(session.find<QTableWidget>("tableWidget")->item(2, 2)->text(), QStringLiteral("30"));
    // The stock table shows the price paid and the quantity now held.
    QCOMPARE(session.find<QTableWidget>("tableWidget_2")->item(2, 1)->text(), QStringLiteral("$300"));
    QCOMPARE(session.find<QTableWidget>("tableWidget_2")->item(2, 2)->text(), QStringLiteral("10"));
    // After the trade Buy is off again, with no row chosen.
    QVERIFY(!session.widget("btnBuy")->isEnabled());

    // The purchase is saved at once: the file read back holds the same values as the window.
    const SaveData saved = stored(session, QStringLiteral("trader"));
    QCOMPARE(saved.money, 7000);
    QCOMPARE(saved.usedCapacity, 10);
    QCOMPARE(saved.holdings[2].price, 300);
    QCOMPARE(saved.holdings[2].quantity, 10);
    QCOMPARE(saved.exchanges[0].commodities[2].quantity, 30);
    QVERIFY(session.recorder.messages.size() <= 1); // only the start of the game, if anything
}

void TestTrading::refusedPurchaseOpensNoDialog()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.money = 0;
    session.openGame(QStringLiteral("broke"), game);
    emit session.find<QTableWidget>("tableWidget")->cellClicked(0, 0);
    session.click("btnBuy");
    // With no money the window refuses before any dialog opens, with only a message.
    QCOMPARE(session.recorder.last(), QStringLiteral("You don't have any money."));
    // Only the BuyDialog type is asked for, so a dialog from another test cannot answer.
    const BuyDialog *dialog = openDialog<BuyDialog>(); // built on first use: none yet is fine
    QVERIFY(!dialog || !dialog->isVisible());
}

void TestTrading::sellingThroughTheWindow()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.usedCapacity = 5;
    game.holdings[4] = { 1200, 5 };
    game.exchanges[0].commodities[4].price = 1500;
    // The exchange has 3 in stock, and selling 5 brings it to 8.
    game.exchanges[0].commodities[4].quantity = 3;
    session.openGame(QStringLiteral("seller"), game);

    session.find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    emit session.find<QTableWidget>("tableWidget_2")->cellClicked(4, 0);
    session.click("btnSell");
    auto *dialog = openDialog<SellDialog>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(in<QComboBox>(dialog, "comboBox")->currentIndex(), 4);
    // At most the 5 held can be sold.
    QCOMPARE(in<QSpinBox>(dialog, "spinBox")->maximum(), 5);

    in<QSpinBox>(dialog, "spinBox")->setValue(5);
    // pushButton_2 is the sell dialog's confirm button.
    in<QPushButton>(dialog, "pushButton_2")->click();

    QVERIFY(!dialog->isVisible());
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $17500")); // 10000 + 5 x 1500
    QCOMPARE(session.text("lblQty"), QStringLiteral("Capacity: 0/100"));
    const SaveData saved = stored(session, QStringLiteral("seller"));
    QCOMPARE(saved.money, 17500);
    QCOMPARE(saved.usedCapacity, 0);
    // Selling everything resets both the quantity held and the price paid to 0.
    QCOMPARE(saved.holdings[4].quantity, 0);
    QCOMPARE(saved.holdings[4].price, 0);
    QCOMPARE(saved.exchanges[0].commodities[4].quantity, 8);
}

void TestTrading::shopItems_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("moneyAfter");
    QTest::addColumn<int>("capacityAfter");
    QTest::addColumn<int>("ammoAfter");
    QTest::addColumn<int>("healthAfter");
    QTest::addColumn<QString>("message");

    // Starting from $150000, 100 bags, no ammo, 50 health.
    QTest::newRow("bag") << 0 << 0 << 50000 << 110 << 0 << 50 << QString();
    QTest::newRow("ammo") << 1 << 0 << 140000 << 100 << 100 << 50
                          << QStringLiteral("You now have 100 rounds in your AK47");
    QTest::newRow("consult, draw 3: 50 + 5 + 3")
        << 2 << 3 << 140000 << 100 << 0 << 58 << QStringLiteral("You now have 58 health points");
    // Only the remainder of the draw counts: 17 = 2 × 6 + 5.
    QTest::newRow("consult, draw 17: 50 + 5 + 5")
        << 2 << 17 << 140000 << 100 << 0 << 60 << QStringLiteral("You now have 60 health points");
}

void TestTrading::shopItems()
{
    QFETCH(int, row);
    QFETCH(int, draw);
    QFETCH(QString, message);

    GameSession session;
    SaveData game = GameSession::freshGame();
    game.money = 150000;
    game.health = 50;
    session.openGame(QStringLiteral("shopper"), game);
    // Drops the messages from opening the game, so the comparison sees only the purchase's.
    session.recorder.messages.clear();

    session.click("btnShopping");
    auto *shop = openDialog<Shopping>();
    QVERIFY(shop && shop->isVisible());
    QCOMPARE(in<QLabel>(shop, "lblMoney")->text(), QStringLiteral("Money: $150000"));
    QCOMPARE(in<QLabel>(shop, "lblHealth")->text(), QStringLiteral("Health: 50"));
    in<QListWidget>(shop, "listWidget")->setCurrentRow(row);
    // One draw is queued; only the consult row consumes it.
    session.random.append({ draw });
    // Unlike the bare shop, the window answers bought(), so this click completes the purchase.
    in<QPushButton>(shop, "btnBuy")->click();

    QVERIFY(!shop->isVisible());
    QCOMPARE(session.random.remaining(), row == 2 ? 0 : 1);
    QCOMPARE(session.recorder.messages, message.isEmpty() ? QStringList() : QStringList { message });
    // The values are checked in the save on disk, then in the window's labels.
    const SaveData saved = stored(session, QStringLiteral("shopper"));
    QTEST(saved.money, "moneyAfter");
    QTEST(saved.capacity, "capacityAfter");
    QTEST(saved.ammo, "ammoAfter");
    QTEST(saved.health, "healthAfter");
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $%1").arg(saved.money));
    // The save keeps no cargo here, so the label shows 0 used of the new total.
    QCOMPARE(session.text("lblQty"), QStringLiteral("Capacity: 0/%1").arg(saved.capacity));
}

void TestTrading::loanBorrowedAndPaidThroughTheShop()
{
    GameSession session;
    session.openGame(QStringLiteral("debtor"), GameSession::freshGame());
    session.click("btnShopping");
    auto *shop = openDialog<Shopping>();
    // A fresh game owes nothing, so Pay loan is off.
    QVERIFY(!in<QPushButton>(shop, "btnPayLoan")->isEnabled());

    in<QPushButton>(shop, "btnTakeLoan")->click();
    auto *loans = openDialog<Loans>();
    QVERIFY(loans && loans->isVisible());
    // The lender opens modal over the shop, which itself is modal over the window.
    QCOMPARE(QApplication::activeModalWidget(), loans);
    in<QSpinBox>(loans, "spinBox")->setValue(20000);
    in<QPushButton>(loans, "btnAction")->click();

    QVERIFY(!loans->isVisible());
    QVERIFY(shop->isVisible());
    // When the lender closes, input returns to the shop.
    QCOMPARE(QApplication::activeModalWidget(), shop);
    // 10000 + 20000 borrowed.
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $30000"));
    SaveData saved = stored(session, QStringLiteral("debtor"));
    QCOMPARE(saved.loan, 20000);
    QCOMPARE(saved.money, 30000);

    in<QPushButton>(shop, "btnPayLoan")->click();
    QCOMPARE(in<QLabel>(loans, "lblOwed")->text(), QStringLiteral("Owed: $20000"));
    // The maximum is the 20000 owed, since the 30000 cash is larger.
    QCOMPARE(in<QSpinBox>(loans, "spinBox")->maximum(), 20000);
    in<QSpinBox>(loans, "spinBox")->setValue(5000);
    in<QPushButton>(loans, "btnAction")->click();
    saved = stored(session, QStringLiteral("debtor"));
    QCOMPARE(saved.loan, 15000);
    // 5000 paid from 30000 leaves 25000 and 15000 owed.
    QCOMPARE(saved.money, 25000);

    // Closes the shop, so the window takes input again for the next day.
    in<QPushButton>(shop, "btnCancel")->click();
    QVERIFY(!shop->isVisible());
    // The next day charges interest on what is left: 15000 x 1.2.
    session.click("btnNextDay");
    // The save read after the day ends already holds the interest.
    QCOMPARE(stored(session, QStringLiteral("debtor")).loan, 18000);
}

void TestTrading::highScoresRankTheSavedGames()
{
    GameSession session;
    storeGame(session, QStringLiteral("poor"), 9000, 3);
    storeGame(session, QStringLiteral("rich"), 10000, 5);
    // "gone" is in the index but has no save file.
    QVERIFY(SaveIndex::write(session.indexPath(), { "poor", "rich", "gone" }));

    session.click("btnHighScores");
    auto *scores = openDialog<HighScores>();
    QVERIFY(scores && scores->isVisible());
    // Richest first; a name whose save cannot be read shows as damaged in both columns and comes
    // last.
    QCOMPARE(scoreRows(scores), (QStringList { "rich|10000|5", "poor|9000|3", "gone|damaged|damaged" }));
    in<QPushButton>(scores, "pushButton")->click();
    QVERIFY(!scores->isVisible());

    // A new game is listed after the others, so it ranks after the equal "rich".
    session.newGame(QStringLiteral("alpha"));
    // Reopening the same dialog rebuilds its rows from the saves.
    session.click("btnHighScores");
    // The new game holds the fresh 10000 on day 0.
    QCOMPARE(scoreRows(scores),
        (QStringList { "rich|10000|5", "alpha|10000|0", "poor|9000|3", "gone|damaged|damaged" }));
}

void TestTrading::highScoresWithoutGamesShowNoRows()
{
    GameSession session;
    session.click("btnHighScores");
    auto *scores = openDialog<HighScores>();
    QVERIFY(scores->isVisible());
    QCOMPARE(in<QTableWidget>(scores, "tableWidget")->rowCount(), 0);
    QCOMPARE(in<QTableWidget>(scores, "tableWidget")->columnCount(), 3);
}

void TestTrading::highScoresListOnlyTheNamesPresent()
{
    // An index claiming 1000 games that holds two.
    GameSession session;
    storeGame(session, QStringLiteral("one"), 1, 1);
    storeGame(session, QStringLiteral("two"), 2, 2);
    QFile index(session.indexPath());
    QVERIFY(index.open(QIODevice::WriteOnly));
    QDataStream out(&index);
    // Writes the index by hand, in stream version Qt_4_7: a count of 1000 followed by only two
    // names.
    out.setVersion(QDataStream::Qt_4_7);
    out << qint32(1000) << QStringLiteral("one") << QStringLiteral("two");
    index.close();

    // Read and logged twice: by the window when it starts, and for the scores.
    const QByteArray claim = '"' + session.indexPath().toUtf8() + "\" claims 1000 games but holds 2";
    // Each ignoreMessage absorbs one occurrence, hence two.
    QTest::ignoreMessage(QtWarningMsg, claim.constData());
    QTest::ignoreMessage(QtWarningMsg, claim.constData());
    session.click("btnHighScores");
    // Only the two names present are listed, richest first.
    QCOMPARE(scoreRows(openDialog<HighScores>()), (QStringList { "two|2|2", "one|1|1" }));
}

void TestTrading::dialogsLiveAndDieWithTheWindow()
{
    // Each dialog is built the first time the player needs it, as a window of
    // its own, and kept; the window takes every one of them along.
    QPointer<QWidget> dialogs[5];
    {
        // The session lives in this block, so what its end destroys can be checked after it.
        GameSession session;
        QWidget *shop = nullptr;
        dialogs[0] = openThroughTheWindow(session, QStringLiteral("buy"), &shop);
        QVERIFY(dialogs[0]);
        // After the buy dialog, none of the others exists yet.
        QVERIFY(!openDialog<SellDialog>() && !openDialog<Shopping>() && !openDialog<HighScores>());
        dialogs[0]->close();

        // click() needs no screen position, unlike the mouse clicks elsewhere.
        const auto press = [&session](const char *name) { session.find<QPushButton>(name)->click(); };
        session.find<QTabWidget>("tabWidget")->setCurrentIndex(1);
        emit session.find<QTableWidget>("tableWidget_2")->cellClicked(4, 0);
        press("btnSell");
        dialogs[1] = openDialog<SellDialog>();
        QVERIFY(dialogs[1]);
        dialogs[1]->close();
        press("btnShopping");
        dialogs[2] = openDialog<Shopping>();
        // Opening the shop also builds its lender, found as a top-level widget too.
        dialogs[3] = openDialog<Loans>();
        QVERIFY(dialogs[2] && dialogs[3]);
        dialogs[2]->close();
        press("btnHighScores");
        dialogs[4] = openDialog<HighScores>();
        QVERIFY(dialogs[4]);
        dialogs[4]->close();

        press("btnShopping");
        // Opening the shop again shows the same object, not a new one.
        QCOMPARE(openDialog<Shopping>(), dialogs[2].data());
        // Each is a window of its own over the one that opened it, so the
        // keyboard goes back there when it closes.
        for (const auto &dialog : dialogs) {
            QVERIFY(dialog->isWindow());
            // The lender's parent is the shop; the parent of each other dialog is the window.
            QCOMPARE(dialog->parent(),
                qobject_cast<Loans *>(dialog) ? static_cast<QObject *>(dialogs[2].data())
                                              : static_cast<QObject *>(&session.window()));
        }
    }
    // QPointer clears itself on deletion, so all five being null shows that the session's end
    // destroyed them.
    for (const auto &dialog : dialogs)
        QVERIFY(dialog.isNull());
}

void TestTrading::closingTheWindowEndsTheProgramWithADialogOpen()
{
    GameSession session;
    session.window().show();
    session.click("btnHighScores");
    QVERIFY(openDialog<HighScores>()->isVisible());

    // The event loop ends by itself when the last window that counts closes;
    // the watchdog only answers if the open dialog kept it running.
    QTimer::singleShot(0, &session.window(), [&session] { session.window().close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the loop still runs after 10 seconds, it ends with code 1 and the comparison fails.
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    // 0 means the loop ended on its own when the window closed.
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestTrading::keysInEveryDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("moneyAfter");
    QTest::addColumn<int>("loanAfter");

    // From $20000 owing 3000; Platinum at 300 on offer, 5 Sweet Crude held (sold at 1500).
    const int enter = Qt::Key_Return;
    const int keypadEnter = Qt::Key_Enter;
    const int escape = Qt::Key_Escape;
    // 10 Platinum × 300 = 3000 off 20000.
    QTest::newRow("buy 10, Enter buys") << "buy" << enter << "10" << 17000 << 3000;
    QTest::newRow("buy 10, keypad Enter buys") << "buy" << keypadEnter << "10" << 17000 << 3000;
    QTest::newRow("buy 10, Escape cancels") << "buy" << escape << "10" << 20000 << 3000;
    // 2 Sweet Crude × 1500 = 3000 on top of 20000.
    QTest::newRow("sell 2, Enter sells") << "sell" << enter << "2" << 23000 << 3000;
    QTest::newRow("sell 2, Escape cancels") << "sell" << escape << "2" << 20000 << 3000;
    // Borrowing adds 2000 to both the money and the 3000 owed.
    QTest::newRow("borrow 2000, Enter borrows") << "borrow" << enter << "2000" << 22000 << 5000;
    QTest::newRow("borrow 2000, Escape cancels") << "borrow" << escape << "2000" << 20000 << 3000;
    // Paying takes 1000 from each.
    QTest::newRow("pay 1000, Enter pays") << "pay" << enter << "1000" << 19000 << 2000;
    QTest::newRow("pay 1000, Escape cancels") << "pay" << escape << "1000" << 20000 << 3000;
    // The ammunition row is chosen; Enter buys it instead of opening the lender.
    QTest::newRow("shop, Enter buys the row") << "shop" << enter << "" << 10000 << 3000;
    QTest::newRow("shop, Escape cancels") << "shop" << escape << "" << 20000 << 3000;
    QTest::newRow("high scores, Enter goes back") << "scores" << enter << "" << 20000 << 3000;
    QTest::newRow("high scores, Escape goes back") << "scores" << escape << "" << 20000 << 3000;
}

void TestTrading::keysInEveryDialog()
{
    QFETCH(QString, dialog);
    QFETCH(int, key);
    QFETCH(QString, typed);

    GameSession session;
    QWidget *shop = nullptr;
    // shop stays null except for the shop, borrow and pay rows.
    QWidget *target = openThroughTheWindow(session, dialog, &shop);
    QVERIFY(target && target->isVisible());
    if (!typed.isEmpty()) {
        // The quantity is typed straight away: the spin box has the focus, its old value selected.
        auto *spinBox = in<QSpinBox>(target, "spinBox");
        QCOMPARE(target->focusWidget(), spinBox);
        QTest::keyClicks(spinBox, typed);
        // Typing replaces the selected old value rather than adding to it.
        QCOMPARE(spinBox->value(), typed.toInt());
    }
    // The key goes to the focus widget, or to the dialog when nothing has the focus.
    QWidget *focus = target->focusWidget() ? target->focusWidget() : target;
    QTest::keyClick(focus, Qt::Key(key));

    QVERIFY(!target->isVisible());
    if (shop) {
        // The lender closes into the shop; the shop itself closes after an item.
        QCOMPARE(shop->isVisible(), target != shop);
        // The lender exists for every shop row, since building the shop builds it.
        QVERIFY(!openDialog<Loans>()->isVisible());
    }
    // The high scores change no save, so there is nothing to read back.
    if (dialog == QLatin1String("scores"))
        return;
    const SaveData saved = stored(session, QStringLiteral("keys"));
    QTEST(saved.money, "moneyAfter");
    QTEST(saved.loan, "loanAfter");
}

void TestTrading::selectionFollowsTheButtons()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.exchanges[0].commodities[2] = { QStringLiteral("Platinum"), 300, 40 };
    game.holdings[4] = { 1200, 5 };
    game.usedCapacity = 5;
    session.openGame(QStringLiteral("rows"), game);
    session.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&session.window()));
    auto *market = session.find<QTableWidget>("tableWidget");
    auto *stock = session.find<QTableWidget>("tableWidget_2");
    auto *tabs = session.find<QTabWidget>("tabWidget");

    // Column 1 of the Platinum row, as in openThroughTheWindow.
    clickRow(market, 2, 1);
    QVERIFY(session.widget("btnBuy")->isEnabled());
    QVERIFY(hasSelection(market));

    // After a trade both buttons are off, and no row claims otherwise.
    clickButton(&session.window(), "btnBuy");
    auto *buy = openDialog<BuyDialog>();
    // One unit typed over the selected old value, then confirmed with Return.
    QTest::keyClicks(in<QSpinBox>(buy, "spinBox"), QStringLiteral("1"));
    QTest::keyClick(in<QSpinBox>(buy, "spinBox"), Qt::Key_Return);
    QVERIFY(!buy->isVisible());
    QVERIFY(!session.widget("btnBuy")->isEnabled());
    // After the trade, neither table keeps a selected row.
    QVERIFY(!hasSelection(market));
    QVERIFY(!hasSelection(stock));

    // Leaving a tab turns its button off, and its row with it.
    clickRow(market, 3);
    QVERIFY(hasSelection(market));
    // Switching to the stock tab clears the market selection and turns Buy off.
    tabs->setCurrentIndex(1);
    QVERIFY(!session.widget("btnBuy")->isEnabled());
    QVERIFY(!hasSelection(market));
    clickRow(stock, 4);
    QVERIFY(session.widget("btnSell")->isEnabled());
    QVERIFY(hasSelection(stock));
    tabs->setCurrentIndex(0);
    // Switching back turns Sell off and leaves both tables with nothing selected.
    QVERIFY(!session.widget("btnSell")->isEnabled());
    QVERIFY(!hasSelection(stock));
    QVERIFY(!hasSelection(market));
}

void TestTrading::dialogLayouts_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("screen");
    // Five dialogs, each in a portrait and a landscape size, ten rows in all.
    for (const char *dialog : { "buy", "sell", "shop", "borrow", "scores" }) {
        QTest::addRow("%s, portrait", dialog) << QString::fromLatin1(dialog) << QSize(480, 800);
        QTest::addRow("%s, landscape", dialog) << QString::fromLatin1(dialog) << QSize(800, 480);
    }
}

void TestTrading::dialogLayouts()
{
    QFETCH(QString, dialog);
    QFETCH(QSize, screen);
    GameSession session;
    QWidget *shop = nullptr;
    QWidget *target = openThroughTheWindow(session, dialog, &shop);
    QVERIFY(target && target->isVisible());
    target->setGeometry(QRect(QPoint(0, 0), screen));
    // The window system may apply the new size later, so the check is retried until it holds.
    QTRY_COMPARE(target->size(), screen);
    // Lays out the children at the new size before anything is measured.
    target->layout()->activate();

    // Everything a finger presses is at least a finger high.
    const auto widgets = target->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Only visible buttons, combo boxes and spin boxes must reach FingerHeight.
        if (widget->isVisible()
            && (qobject_cast<QPushButton *>(widget) || qobject_cast<QComboBox *>(widget)
                || qobject_cast<QSpinBox *>(widget)))
            QVERIFY2(widget->height() >= GameDialogs::FingerHeight, qPrintable(widget->objectName()));
    }

    if (dialog == QLatin1String("shop")) {
        auto *list = in<QListWidget>(target, "listWidget");
        // In the shop, each item row must be at least a finger high.
        for (int row = 0; row < list->count(); ++row)
            QVERIFY(list->visualItemRect(list->item(row)).height() >= GameDialogs::FingerHeight);
        return;
    }
    if (dialog == QLatin1String("scores")) {
        auto *table = in<QTableWidget>(target, "tableWidget");
        // openThroughTheWindow saved a single game, so exactly one row.
        QCOMPARE(table->rowCount(), 1);
        QVERIFY(table->rowHeight(0) >= GameDialogs::FingerHeight);
        // The names get the spare width, the numbers what they need.
        QVERIFY(table->columnWidth(0) > table->columnWidth(1));
        QVERIFY(table->columnWidth(0) > table->columnWidth(2));
        // Together the three columns fill the viewport, give or take 2 pixels.
        QVERIFY(table->columnWidth(0) + table->columnWidth(1) + table->columnWidth(2)
            >= table->viewport()->width() - 2);
        return;
    }

    // The spare height is all above the banner: the rows above it keep their
    // natural height and sit at the top, the banner sits right above the buttons.
    auto *spinBox = in<QSpinBox>(target, "spinBox");
    // The spin box grows by at most one FingerHeight over its natural height; a larger value means
    // it took the spare height.
    QVERIFY2(spinBox->height() <= spinBox->sizeHint().height() + GameDialogs::FingerHeight,
        qPrintable(QString::number(spinBox->height())));
    // The quantity sits in the top half of the dialog.
    QVERIFY(spinBox->geometry().bottom() < target->height() / 2);
    auto *banner = target->findChild<AdAPI::AdWidget *>(QStringLiteral("adWidget"));
    QVERIFY(banner);
    // The banner keeps exactly its natural height.
    QCOMPARE(banner->height(), banner->sizeHint().height());
    const auto buttons = target->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        // Every button sits below the banner, with a gap of 1 to 12 pixels.
        const int gap = button->geometry().top() - banner->geometry().bottom();
        QVERIFY2(
            gap > 0 && gap <= 12, qPrintable(QStringLiteral("%1: %2").arg(button->objectName()).arg(gap)));
    }
    for (QWidget *widget : widgets) {
        // Every visible label other than lblDeal ends no lower than the spin box.
        if (widget->isVisible() && qobject_cast<QLabel *>(widget)
            && widget->objectName() != QLatin1String("lblDeal"))
            QVERIFY2(widget->geometry().bottom() <= spinBox->geometry().bottom(),
                qPrintable(widget->objectName()));
    }
    // What the trade comes to sits right under the quantity, every line of it shown.
    if (auto *deal = target->findChild<QLabel *>(QStringLiteral("lblDeal"))) {
        // Checked only in dialogs that have a lblDeal.
        QVERIFY(deal->isVisible());
        QVERIFY(deal->geometry().top() >= spinBox->geometry().bottom());
        QVERIFY(deal->geometry().bottom() < banner->geometry().top());
        // At least the height its text needs at the current width, so no wrapped line is cut off.
        QVERIFY2(deal->height() >= deal->heightForWidth(deal->width()),
            qPrintable(
                QStringLiteral("%1 < %2").arg(deal->height()).arg(deal->heightForWidth(deal->width()))));
    }
}

// Builds the QApplication and runs each slot, with init() before every one.
QTEST_MAIN(TestTrading)
#include "tst_trading.moc"
