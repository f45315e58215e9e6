/*
 * Drives the game's trading dialogs through a GameSession's main window and checks both what the
 * widgets show and what the save file on disk holds afterwards. Each test builds a session, opens
 * a game or writes saves straight to disk, and clicks buttons by object name. It finds the
 * parentless dialog among the top-level widgets, fills its fields, confirms, then reads the save
 * back with stored(). Random draws are queued on session.random and shown messages are collected
 * by session.recorder, so the outcomes are fixed and can be compared exactly.
 */
#include "buydialog.h"
#include "gamesession.h"
#include "highscores.h"
#include "loans.h"
#include "dialogbanners.h"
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
    // Returns the first top-level widget that qobject_cast accepts as T, so if several exist the
    // order of topLevelWidgets decides which one is returned.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *dialog = qobject_cast<T *>(window))
            return dialog;
    }
    // Null when no top-level widget is a T.
    return nullptr;
}

// The child of that name. A missing one fails the running test with its
// name; the caller then gets a stand-in, so the test function ends in that
// failure instead of a crash.
template <typename T> T *in(QWidget *dialog, const char *name)
{
    // findChild searches recursively, so the named widget may sit at any depth inside the dialog.
    if (T *child = dialog->findChild<T *>(QString::fromLatin1(name)))
        return child;
    // The failure message joins the dialog's objectName, the class name from T's meta-object and
    // the name looked for, e.g. "... has no QSpinBox named spinBox", and is reported against this
    // file.
    QTest::qFail(
        qPrintable(QStringLiteral("%1 has no %2 named %3")
                       .arg(dialog->objectName(), QString::fromLatin1(T::staticMetaObject.className()),
                           QString::fromLatin1(name))),
        __FILE__, __LINE__);
    // A function-local static: each T gets one object, built on its first miss, shared by every
    // later miss and never deleted.
    static T *standIn = new T;
    return standIn;
}

// Reads the save back from disk rather than from the window, so each check covers what was
// actually written.
SaveData stored(GameSession &session, const QString &name)
{
    SaveData data;
    // Any status other than Ok only warns; the caller still gets whatever data holds after the
    // failed read.
    if (SaveFile::read(session.savePath(name), &data) != SaveFile::ReadStatus::Ok)
        qWarning("the save %s cannot be read", qPrintable(name));
    return data;
}

// Flattens the scores table into one "name|money|day" string per row, in table order, so a single
// comparison checks both content and ranking; every cell in the first three columns must hold an
// item.
QStringList scoreRows(HighScores *dialog)
{
    auto *table = in<QTableWidget>(dialog, "tableWidget");
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text() + QLatin1Char('|') + table->item(r, 1)->text() + QLatin1Char('|')
                + table->item(r, 2)->text();
    return out;
}

// Writes a save directly to disk without the window: a fresh game with only money and day changed,
// after making sure <home>/saves exists.
void storeGame(GameSession &session, const QString &name, qint32 money, qint32 day)
{
    SaveData data = GameSession::freshGame();
    data.money = money;
    data.day = day;
    QDir().mkpath(session.home() + QStringLiteral("/saves"));
    // QVERIFY in a void helper returns from the helper on failure and marks the running test as
    // failed.
    QVERIFY(SaveFile::write(session.savePath(name), data));
}
} // namespace

class TestTrading : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts with StrictWarnings enabled.
    void init() { StrictWarnings::enable(); }
    // Runs once, before the first test function.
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
};

void TestTrading::buyingThroughTheWindow()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.exchanges[0].commodities[2].price = 300;
    game.exchanges[0].commodities[2].quantity = 40;
    session.openGame(QStringLiteral("trader"), game);

    // Emitting cellClicked selects row 2 as a click on the table would, so the dialog opens preset
    // to that commodity (combo index 2).
    emit session.find<QTableWidget>("tableWidget")->cellClicked(2, 1);
    session.click("btnBuy");
    auto *dialog = openDialog<BuyDialog>();
    QVERIFY(dialog && dialog->isVisible());
    // The window behind takes no input while the dialog is open: a new day
    // there would change the prices the dialog was prepared with.
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QCOMPARE(in<QComboBox>(dialog, "comboBox")->currentIndex(), 2);
    // Integer division of the starting money by the price gives the spin box maximum.
    QCOMPARE(in<QSpinBox>(dialog, "spinBox")->maximum(), 33); // 10000 / 300
    QCOMPARE(in<QLabel>(dialog, "lblMoney")->text(), QStringLiteral("Money: $10000"));

    // Ten units at $300 cost $3000: money 10000 to 7000, exchange stock 40 to 30, holdings row 2
    // gets 10 at $300, and used capacity becomes 10 of 100.
    in<QSpinBox>(dialog, "spinBox")->setValue(10);
    in<QPushButton>(dialog, "btnBuy")->click();

    QVERIFY(!dialog->isVisible());
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $7000"));
    QCOMPARE(session.text("lblQty"), QStringLiteral("Capacity: 10/100"));
    QCOMPARE(session.find<QTableWidget>("tableWidget")->item(2, 2)->text(), QStringLiteral("30"));
    QCOMPARE(session.find<QTableWidget>("tableWidget_2")->item(2, 1)->text(), QStringLiteral("$300"));
    QCOMPARE(session.find<QTableWidget>("tableWidget_2")->item(2, 2)->text(), QStringLiteral("10"));
    QVERIFY(!session.widget("btnBuy")->isEnabled());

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
    // With money at 0, btnBuy reports a message instead of showing the dialog.
    emit session.find<QTableWidget>("tableWidget")->cellClicked(0, 0);
    session.click("btnBuy");
    QCOMPARE(session.recorder.last(), QStringLiteral("You don't have any money."));
    // The dialog must exist even though it stays hidden, since the result of openDialog is used
    // without a null check.
    QVERIFY(!openDialog<BuyDialog>()->isVisible());
}

void TestTrading::sellingThroughTheWindow()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.usedCapacity = 5;
    // Five units held, bought at $1200, to be sold at the exchange price of $1500.
    game.holdings[4] = { 1200, 5 };
    game.exchanges[0].commodities[4].price = 1500;
    game.exchanges[0].commodities[4].quantity = 3;
    session.openGame(QStringLiteral("seller"), game);

    // Switches to the second tab, where tableWidget_2 lists the holdings, before selecting row 4.
    session.find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    emit session.find<QTableWidget>("tableWidget_2")->cellClicked(4, 0);
    session.click("btnSell");
    auto *dialog = openDialog<SellDialog>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(in<QComboBox>(dialog, "comboBox")->currentIndex(), 4);
    QCOMPARE(in<QSpinBox>(dialog, "spinBox")->maximum(), 5);

    in<QSpinBox>(dialog, "spinBox")->setValue(5);
    in<QPushButton>(dialog, "pushButton_2")->click();

    QVERIFY(!dialog->isVisible());
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $17500")); // 10000 + 5 x 1500
    QCOMPARE(session.text("lblQty"), QStringLiteral("Capacity: 0/100"));
    const SaveData saved = stored(session, QStringLiteral("seller"));
    QCOMPARE(saved.money, 17500);
    QCOMPARE(saved.usedCapacity, 0);
    QCOMPARE(saved.holdings[4].quantity, 0);
    QCOMPARE(saved.holdings[4].price, 0);
    // Exchange stock grows by the units sold: 3 + 5 = 8; the holding is cleared to quantity 0 and
    // price 0.
    QCOMPARE(saved.exchanges[0].commodities[4].quantity, 8);
}

void TestTrading::shopItems_data()
{
    // Each row picks a shop list row and one queued random draw, then gives the saved values and
    // the single message expected; an empty message means none.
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
    // Clears whatever opening the game recorded, so only the purchase's message is compared.
    session.recorder.messages.clear();

    session.click("btnShopping");
    auto *shop = openDialog<Shopping>();
    QVERIFY(shop && shop->isVisible());
    QCOMPARE(in<QLabel>(shop, "lblMoney")->text(), QStringLiteral("Money: $150000"));
    QCOMPARE(in<QLabel>(shop, "lblHealth")->text(), QStringLiteral("Health: 50"));
    in<QListWidget>(shop, "listWidget")->setCurrentRow(row);
    session.random.append({ draw });
    in<QPushButton>(shop, "btnBuy")->click();

    QVERIFY(!shop->isVisible());
    // Only the consult row (row 2) consumes the queued draw; the other rows leave it unread.
    QCOMPARE(session.random.remaining(), row == 2 ? 0 : 1);
    QCOMPARE(session.recorder.messages, message.isEmpty() ? QStringList() : QStringList { message });
    const SaveData saved = stored(session, QStringLiteral("shopper"));
    QTEST(saved.money, "moneyAfter");
    QTEST(saved.capacity, "capacityAfter");
    QTEST(saved.ammo, "ammoAfter");
    QTEST(saved.health, "healthAfter");
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $%1").arg(saved.money));
    // Used capacity stays 0 because the game holds no goods; only the total changes.
    QCOMPARE(session.text("lblQty"), QStringLiteral("Capacity: 0/%1").arg(saved.capacity));
}

void TestTrading::loanBorrowedAndPaidThroughTheShop()
{
    GameSession session;
    session.openGame(QStringLiteral("debtor"), GameSession::freshGame());
    session.click("btnShopping");
    auto *shop = openDialog<Shopping>();
    // Paying back is disabled while nothing is owed.
    QVERIFY(!in<QPushButton>(shop, "btnPayLoan")->isEnabled());

    in<QPushButton>(shop, "btnTakeLoan")->click();
    auto *loans = openDialog<Loans>();
    QVERIFY(loans && loans->isVisible());
    // The loan dialog is modal on top of the still-open shop.
    QCOMPARE(QApplication::activeModalWidget(), loans);
    in<QSpinBox>(loans, "spinBox")->setValue(20000);
    in<QPushButton>(loans, "btnAction")->click();

    QVERIFY(!loans->isVisible());
    QVERIFY(shop->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), shop);
    // Fresh game money 10000 plus the 20000 borrowed.
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $30000"));
    SaveData saved = stored(session, QStringLiteral("debtor"));
    QCOMPARE(saved.loan, 20000);
    QCOMPARE(saved.money, 30000);

    // The same Loans dialog object is reused in paying mode; its maximum equals the amount owed.
    in<QPushButton>(shop, "btnPayLoan")->click();
    QCOMPARE(in<QLabel>(loans, "lblOwed")->text(), QStringLiteral("Owed: $20000"));
    QCOMPARE(in<QSpinBox>(loans, "spinBox")->maximum(), 20000);
    in<QSpinBox>(loans, "spinBox")->setValue(5000);
    // Paying 5000 leaves a loan of 15000 and money of 25000, both checked on disk.
    in<QPushButton>(loans, "btnAction")->click();
    saved = stored(session, QStringLiteral("debtor"));
    QCOMPARE(saved.loan, 15000);
    QCOMPARE(saved.money, 25000);

    in<QPushButton>(shop, "btnCancel")->click();
    QVERIFY(!shop->isVisible());
    // The next day charges interest on what is left: 15000 x 1.2.
    session.click("btnNextDay");
    QCOMPARE(stored(session, QStringLiteral("debtor")).loan, 18000);
}

void TestTrading::highScoresRankTheSavedGames()
{
    GameSession session;
    storeGame(session, QStringLiteral("poor"), 9000, 3);
    storeGame(session, QStringLiteral("rich"), 10000, 5);
    // The index also lists "gone", which has no save; it is still shown, with 0 money and day 0.
    QVERIFY(SaveIndex::write(session.indexPath(), { "poor", "rich", "gone" }));

    session.click("btnHighScores");
    auto *scores = openDialog<HighScores>();
    QVERIFY(scores && scores->isVisible());
    QCOMPARE(scoreRows(scores), (QStringList { "rich|10000|5", "poor|9000|3", "gone|0|0" }));
    in<QPushButton>(scores, "pushButton")->click();
    QVERIFY(!scores->isVisible());

    // A new game is listed after the others, so it ranks after the equal "rich".
    session.newGame(QStringLiteral("alpha"));
    session.click("btnHighScores");
    // The same HighScores dialog is shown again and refills its rows from the updated index.
    QCOMPARE(scoreRows(scores), (QStringList { "rich|10000|5", "alpha|10000|0", "poor|9000|3", "gone|0|0" }));
}

void TestTrading::highScoresWithoutGamesShowNoRows()
{
    GameSession session;
    session.click("btnHighScores");
    auto *scores = openDialog<HighScores>();
    QVERIFY(scores->isVisible());
    // An empty index gives no rows, while the table still has its three columns.
    QCOMPARE(in<QTableWidget>(scores, "tableWidget")->rowCount(), 0);
    QCOMPARE(in<QTableWidget>(scores, "tableWidget")->columnCount(), 3);
}

void TestTrading::highScoresListOnlyTheNamesPresent()
{
    // An index claiming 1000 games that holds two.
    GameSession session;
    storeGame(session, QStringLiteral("one"), 1, 1);
    storeGame(session, QStringLiteral("two"), 2, 2);
    // Writes the index by hand: a qint32 count, then the names, so the count can disagree with the
    // names that follow.
    QFile index(session.indexPath());
    QVERIFY(index.open(QIODevice::WriteOnly));
    QDataStream out(&index);
    // Sets the stream version explicitly so the bytes do not depend on the running Qt's default.
    out.setVersion(QDataStream::Qt_4_7);
    out << qint32(1000) << QStringLiteral("one") << QStringLiteral("two");
    index.close();

    // Read and logged twice: by the window when it starts, and for the scores.
    const QByteArray claim = '"' + session.indexPath().toUtf8() + "\" claims 1000 games but holds 2";
    // Each expected warning must match exactly and is consumed once, so both reads must log it for
    // the test to pass.
    QTest::ignoreMessage(QtWarningMsg, claim.constData());
    QTest::ignoreMessage(QtWarningMsg, claim.constData());
    session.click("btnHighScores");
    // Only the two names present are listed, ranked by money, highest first.
    QCOMPARE(scoreRows(openDialog<HighScores>()), (QStringList { "two|2|2", "one|1|1" }));
}

void TestTrading::dialogsLiveAndDieWithTheWindow()
{
    // QPointer becomes null when its object is deleted, which lets the dialogs be checked after
    // the session is gone.
    QPointer<QWidget> dialogs[5];
    {
        GameSession session;
        // Building the window creates all five dialogs hidden and without a parent.
        session.window();
        dialogs[0] = openDialog<BuyDialog>();
        dialogs[1] = openDialog<SellDialog>();
        dialogs[2] = openDialog<Shopping>();
        dialogs[3] = openDialog<Loans>();
        dialogs[4] = openDialog<HighScores>();
        for (const auto &dialog : dialogs) {
            QVERIFY(dialog);
            QVERIFY(!dialog->parent());
            QVERIFY(!dialog->isVisible());
        }
    }
    // Though parentless, every dialog is deleted together with the session that owned the window.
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
    // Exits with 1 after 10 seconds, turning a loop kept alive by the open dialog into a failed
    // comparison instead of a hang.
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    // exec() returns 0 when the loop ends by itself once the last window that counts has closed.
    QCOMPARE(QCoreApplication::exec(), 0);
}

// Creates the QApplication and runs every private slot of TestTrading as a test.
QTEST_MAIN(TestTrading)
#include "tst_trading.moc"
