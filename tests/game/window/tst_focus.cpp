// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "buydialog.h"
#include "dialogbanners.h"
#include "gamesession.h"
#include "savefile.h"
#include "saveindex.h"
#include "shopping.h"
#include "strictwarnings.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

// Where the keyboard is after each change of screen, as a screen reader
// finds it, and what it is told without asking.
class TestFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void init() { StrictWarnings::enable(); }
    void encounterKeepsEveryKeyOnItsOwnControls_data();
    void encounterKeepsEveryKeyOnItsOwnControls();
    void hiddenControlsIgnoreAScreenReadersPress();
    void focusFollowsEachScreen();
    void encounterAndNewDayAreAnnounced();
    void tabLeavesTheTables();
    void tradedRowKeepsTheKeyboard();

private:
    // The saved game "keys" listed in a shown, active window.
    static bool startShown(GameSession &session, const SaveData &game);
    // ... and opened from the keyboard.
    static bool openShown(GameSession &session, const SaveData &game);
};

namespace {
constexpr int Zombies = 2; // r % 4 == 2

// Pressed as a keyboard does: through the window system to whatever has the
// focus, shortcuts first.
void press(MainWindow &window, const QKeySequence &keys) { QTest::keySequence(window.windowHandle(), keys); }

// The object the accessibility tree reports as focused, deepest first (a
// table's cell has no object of its own: its table stands for it).
QObject *accessibleFocus(QWidget *window)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
    QObject *focused = nullptr;
    for (int depth = 0; iface && depth < 32; ++depth) {
        if (iface->object())
            focused = iface->object();
        QAccessibleInterface *child = iface->focusChild();
        if (!child || child == iface)
            break;
        iface = child;
    }
    return focused;
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

bool shopShown()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<Shopping *>(window) && window->isVisible())
            return true;
    }
    return false;
}

// What a screen reader is told unasked: the notice's name each time it
// appears (appearing is what makes a screen reader speak a notification).
class NoticeListener : public QObject
{
public:
    explicit NoticeListener(QWidget *notice)
        : notice(notice)
    {
        notice->installEventFilter(this);
    }
    QStringList heard;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == notice && event->type() == QEvent::Show)
            heard << accessibleName(notice);
        return false;
    }

private:
    QWidget *notice;
};

SaveData tradingGame()
{
    SaveData game = GameSession::freshGame();
    game.money = 20000;
    game.exchanges[0].commodities[2] = { QStringLiteral("Platinum"), 300, 40 };
    return game;
}
} // namespace

bool TestFocus::startShown(GameSession &session, const SaveData &game)
{
    QDir(session.home()).mkpath(QStringLiteral("saves"));
    if (!SaveFile::write(session.savePath(QStringLiteral("keys")), game)
        || !SaveIndex::write(session.indexPath(), { QStringLiteral("keys") }))
        return false;
    MainWindow &window = session.window();
    window.resize(480, 800);
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

bool TestFocus::openShown(GameSession &session, const SaveData &game)
{
    if (!startShown(session, game))
        return false;
    press(session.window(), QKeySequence::Open);
    return session.shown("tableWidget");
}

void TestFocus::encounterKeepsEveryKeyOnItsOwnControls_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Space") << QKeySequence(Qt::Key_Space);
    QTest::newRow("Return") << QKeySequence(Qt::Key_Return);
    QTest::newRow("Enter") << QKeySequence(Qt::Key_Enter);
    QTest::newRow("a letter") << QKeySequence(Qt::Key_S);
    QTest::newRow("Tab then Space") << QKeySequence(Qt::Key_Tab, Qt::Key_Space);
    QTest::newRow("shop") << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("next day") << QKeySequence(Qt::CTRL | Qt::Key_D);
    QTest::newRow("buy") << QKeySequence(Qt::CTRL | Qt::Key_B);
    QTest::newRow("sell") << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("travel") << QKeySequence(Qt::CTRL | Qt::Key_E);
    QTest::newRow("market tab") << QKeySequence(Qt::ALT | Qt::Key_1);
    QTest::newRow("new game") << QKeySequence(QKeySequence::New);
    QTest::newRow("open") << QKeySequence(QKeySequence::Open);
}

void TestFocus::encounterKeepsEveryKeyOnItsOwnControls()
{
    QFETCH(QKeySequence, keys);
    GameSession session;
    SaveData game = tradingGame();
    game.day = 4;
    QVERIFY(openShown(session, game));
    MainWindow &window = session.window();

    // The zombies come at the end of the day the keyboard ended.
    session.random.append({ Zombies });
    press(window, QKeySequence(Qt::CTRL | Qt::Key_D));
    QVERIFY(session.shown("btnRun"));
    QCOMPARE(window.focusWidget(), session.widget("btnRun"));
    QCOMPARE(QApplication::focusWidget(), session.widget("btnRun"));
    QCOMPARE(accessibleFocus(&window), session.widget("btnRun"));

    // The unscripted draws make a run fail: the encounter goes on.
    session.recorder.messages.clear();
    press(window, keys);
    QVERIFY(!shopShown());
    QVERIFY(session.shown("lblCops"));
    QVERIFY(session.shown("btnRun"));
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 4"));
    SaveData stored;
    QCOMPARE(SaveFile::read(session.savePath(QStringLiteral("keys")), &stored), SaveFile::ReadStatus::Ok);
    QCOMPARE(stored.day, 4);
    QCOMPARE(stored.money, 20000);
    // Whatever the key did, it did it on the encounter's own controls.
    for (const QString &message : std::as_const(session.recorder.messages))
        QCOMPARE(message, QStringLiteral("Your attempt at escaping fails, the zombies injure you!"));
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QVERIFY2(focused->isVisible(), qPrintable(focused->objectName()));
}

void TestFocus::hiddenControlsIgnoreAScreenReadersPress()
{
    GameSession session;
    session.openGame(QStringLiteral("hunted"), tradingGame());
    session.random.append({ Zombies });
    session.click("btnNextDay");
    QVERIFY(session.shown("btnRun"));

    // A screen reader can still list the hidden buttons and ask them to act.
    for (const char *name : { "btnShopping", "btnNextDay", "btnBuy", "btnSell" }) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(session.widget(name));
        QVERIFY(iface && iface->actionInterface());
        QVERIFY(iface->state().invisible);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(0);
    }
    QTRY_VERIFY(session.recorder.messages.isEmpty());
    QVERIFY(!shopShown());
    QVERIFY(session.shown("btnRun"));
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 0"));
}

void TestFocus::focusFollowsEachScreen()
{
    GameSession session;
    SaveData game = tradingGame();
    game.health = 7;
    QVERIFY(startShown(session, game));
    MainWindow &window = session.window();
    // The start screen: New Game.
    QCOMPARE(accessibleFocus(&window), session.widget("btnNew"));
    press(window, QKeySequence::Open);
    // The game: the market, not the tabs or a corner button.
    QCOMPARE(QApplication::focusWidget(), session.widget("tableWidget"));
    QCOMPARE(accessibleFocus(&window), session.widget("tableWidget"));

    // The encounter: Run; after an escape: Next Day.
    session.random.append({ Zombies, 1 });
    press(window, QKeySequence(Qt::CTRL | Qt::Key_D));
    QCOMPARE(accessibleFocus(&window), session.widget("btnRun"));
    press(window, QKeySequence(Qt::Key_Space)); // the run works
    QCOMPARE(session.recorder.last(), QStringLiteral("You managed to escape!"));
    QVERIFY(session.shown("btnNextDay"));
    QCOMPARE(accessibleFocus(&window), session.widget("btnNextDay"));
    QCOMPARE(accessibleName(accessibleFocus(&window)), QStringLiteral("Next Day"));

    // Death: back on the start screen, on New Game.
    press(window, QKeySequence(Qt::CTRL | Qt::Key_D)); // the escape's free day
    session.random.append({ Zombies });
    press(window, QKeySequence(Qt::CTRL | Qt::Key_D));
    QVERIFY(session.shown("btnRun"));
    press(window, QKeySequence(Qt::Key_Space)); // fails: 7 health lost
    press(window, QKeySequence(Qt::Key_Space)); // fails again: dead
    QVERIFY(session.shown("btnNew"));
    QCOMPARE(accessibleFocus(&window), session.widget("btnNew"));
}

void TestFocus::encounterAndNewDayAreAnnounced()
{
    GameSession session;
    session.openGame(QStringLiteral("told"), tradingGame());
    session.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&session.window()));
    auto *notice = session.find<QLabel>("screenReaderNotice");
    QVERIFY(notice);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(notice);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Notification);
    NoticeListener listener(notice);

    session.click("btnNextDay");
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
    QCOMPARE(listener.heard.size(), 1);
    QVERIFY2(listener.heard.last().startsWith(QStringLiteral("Day 1. Money: $20000. Net worth: $")),
        qPrintable(listener.heard.last()));
    // The same words on a later day are heard again.
    session.click("btnNextDay");
    QCOMPARE(listener.heard.size(), 2);

    session.random.append({ Zombies });
    session.click("btnNextDay");
    QCOMPARE(listener.heard.size(), 3);
    QCOMPARE(listener.heard.last(), session.text("lblCops"));
    QCOMPARE(iface->text(QAccessible::Name), session.text("lblCops"));
    QVERIFY(!iface->state().invisible);
}

void TestFocus::tabLeavesTheTables()
{
    GameSession session;
    QVERIFY(openShown(session, tradingGame()));
    MainWindow &window = session.window();
    QCOMPARE(QApplication::focusWidget(), session.widget("tableWidget"));
    press(window, QKeySequence(Qt::Key_Tab));
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next != session.widget("tableWidget"));
    press(window, QKeySequence(Qt::Key_Backtab));
    QCOMPARE(QApplication::focusWidget(), session.widget("tableWidget"));
    // Buy, Sell and Next Day are each reached by Tab alone.
    QSet<QWidget *> reached;
    for (int step = 0; step < 20; ++step) {
        press(window, QKeySequence(Qt::Key_Tab));
        reached << QApplication::focusWidget();
    }
    QVERIFY(reached.contains(session.widget("btnNextDay")));
    QVERIFY(reached.contains(session.widget("btnShopping")));
    QVERIFY(reached.contains(session.widget("comboBox")));

    // Alt+2 goes straight to the stock table, Alt+1 straight back.
    QList<QWidget *> path;
    connect(qApp, &QApplication::focusChanged, this, [&path](QWidget *, QWidget *now) { path << now; });
    press(window, QKeySequence(Qt::ALT | Qt::Key_2));
    press(window, QKeySequence(Qt::ALT | Qt::Key_1));
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    QCOMPARE(path, (QList<QWidget *> { session.widget("tableWidget_2"), session.widget("tableWidget") }));
}

void TestFocus::tradedRowKeepsTheKeyboard()
{
    GameSession session;
    QVERIFY(openShown(session, tradingGame()));
    MainWindow &window = session.window();
    auto *market = session.find<QTableWidget>("tableWidget");
    press(window, QKeySequence(Qt::Key_Down)); // a row is chosen
    press(window, QKeySequence(Qt::Key_Down));
    press(window, QKeySequence(Qt::Key_Down));
    QCOMPARE(market->currentRow(), 2);
    press(window, QKeySequence(Qt::Key_Return));
    QVERIFY(QTest::qWaitFor([] { return qobject_cast<BuyDialog *>(QApplication::activeWindow()); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    SaveData stored;
    QCOMPARE(SaveFile::read(session.savePath(QStringLiteral("keys")), &stored), SaveFile::ReadStatus::Ok);
    QCOMPARE(stored.holdings[2].quantity, 10);
    // Back on the market, on the row just bought, none chosen yet.
    QCOMPARE(QApplication::focusWidget(), market);
    QCOMPARE(market->currentRow(), 2);
    QVERIFY(!session.widget("btnBuy")->isEnabled());
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
