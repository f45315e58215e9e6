// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "buydialog.h"
#include "dialogbanners.h"
#include "gamesession.h"
#include "highscores.h"
#include "savefile.h"
#include "saveindex.h"
#include "selldialog.h"
#include "shopping.h"
#include "strictwarnings.h"
#include "warninglog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// A game played with the keyboard alone: every step is a key pressed where
// the focus is, as a player without a mouse plays.
class TestKeyboardPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void init() { StrictWarnings::enable(); }
    void aDayPlayedWithKeysOnly();
    void arrowKeysMoveTheSelectionAndTheButtonsFollow();
    void shopBuysOnlyAChosenItem();
    void highScoresFromTheKeyboard();
    void closedExchangeSelectorNeverTravelsOnAKey_data();
    void closedExchangeSelectorNeverTravelsOnAKey();
    void shortcutsAreInTheTooltips_data();
    void shortcutsAreInTheTooltips();

private:
    // The window on the start screen with the save "keys" listed and chosen,
    // shown and active, so its shortcuts work.
    bool startWithSave(GameSession &session, const SaveData &game);
    static SaveData tradingGame();
};

namespace {
QWidget *focused()
{
    QWidget *widget = QApplication::focusWidget();
    return widget ? widget : QApplication::activeWindow();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = focused();
    if (!target) {
        QTest::qFail("no window has the keyboard", __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

void press(const QKeySequence &keys)
{
    if (QWidget *target = focused())
        QTest::keySequence(target, keys);
    else
        QTest::qFail("no window has the keyboard", __FILE__, __LINE__);
}

void type(const QString &text)
{
    if (QWidget *target = focused())
        QTest::keyClicks(target, text);
}

// The dialog that a key just opened, once it has the keyboard.
template <typename T> T *activeDialog()
{
    if (!QTest::qWaitFor([] { return qobject_cast<T *>(QApplication::activeWindow()) != nullptr; }))
        return nullptr;
    return qobject_cast<T *>(QApplication::activeWindow());
}

// The headless platform says it cannot raise a popup list or give it the
// keyboard; anything else it says fails the test.
bool onlyPopupLimits(const QStringList &warnings)
{
    for (const QString &warning : warnings) {
        if (!warning.startsWith(QLatin1String("This plugin does not support")))
            return false;
    }
    return true;
}

// A desktop hands the keyboard back to the window when a dialog closes; the
// headless platform has no window manager to do it.
bool backToTheWindow(GameSession &session)
{
    session.window().activateWindow();
    return QTest::qWaitForWindowActive(&session.window());
}

int selectedRow(QTableWidget *table)
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

SaveData stored(GameSession &session)
{
    SaveData data;
    SaveFile::read(session.savePath(QStringLiteral("keys")), &data);
    return data;
}
} // namespace

SaveData TestKeyboardPlay::tradingGame()
{
    // $20000; NASDAQ sells Platinum at 300 (40 on offer) and buys anything at
    // its price; nothing held yet.
    SaveData game = GameSession::freshGame();
    game.money = 20000;
    game.exchanges[0].commodities[2] = { QStringLiteral("Platinum"), 300, 40 };
    return game;
}

bool TestKeyboardPlay::startWithSave(GameSession &session, const SaveData &game)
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

void TestKeyboardPlay::aDayPlayedWithKeysOnly()
{
    GameSession session;
    QVERIFY(startWithSave(session, tradingGame()));

    // Open the save chosen in the list.
    press(QKeySequence::Open);
    QVERIFY(session.shown("tableWidget"));
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 0"));

    // Buy: into the market, down to Platinum, Enter, type the quantity, Enter.
    press(Qt::Key_1, Qt::AltModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    auto *buy = activeDialog<BuyDialog>();
    QVERIFY(buy);
    QCOMPARE(buy->findChild<QComboBox *>(QStringLiteral("comboBox"))->currentIndex(), 2);
    type(QStringLiteral("10"));
    press(Qt::Key_Return);
    QVERIFY(!buy->isVisible());
    QVERIFY(backToTheWindow(session));
    QCOMPARE(stored(session).money, 17000);
    QCOMPARE(stored(session).holdings[2].quantity, 10);

    // Sell: into the stock, down to Platinum, Ctrl+S, type, Enter.
    press(Qt::Key_2, Qt::AltModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *sell = activeDialog<SellDialog>();
    QVERIFY(sell);
    QCOMPARE(sell->findChild<QComboBox *>(QStringLiteral("comboBox"))->currentIndex(), 2);
    type(QStringLiteral("4"));
    press(Qt::Key_Return);
    QVERIFY(!sell->isVisible());
    QVERIFY(backToTheWindow(session));
    QCOMPARE(stored(session).money, 17000 + 4 * 300);
    QCOMPARE(stored(session).holdings[2].quantity, 6);

    // The shop: the list has the keyboard; the second item is the ammunition.
    press(QKeySequence(Qt::CTRL | Qt::Key_P));
    auto *shop = activeDialog<Shopping>();
    QVERIFY(shop);
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QVERIFY(!shop->isVisible());
    QVERIFY(backToTheWindow(session));
    QCOMPARE(session.recorder.last(), QStringLiteral("You now have 100 rounds in your AK47"));
    QCOMPARE(stored(session).money, 18200 - 10000);
    QCOMPARE(stored(session).ammo, 100);

    // Next day (the scripted chance sends no zombies).
    press(QKeySequence(Qt::CTRL | Qt::Key_D));
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
    QCOMPARE(stored(session).day, 1);

    // Travel: Ctrl+E opens the exchanges, Down and Enter go to the next one,
    // which costs a day.
    auto *exchanges = session.find<QComboBox>("comboBox");
    const WarningLog platform("default");
    press(QKeySequence(Qt::CTRL | Qt::Key_E));
    QTRY_VERIFY(exchanges->view()->isVisible());
    QTest::keyClick(exchanges->view(), Qt::Key_Down);
    QTest::keyClick(exchanges->view(), Qt::Key_Return);
    QCOMPARE(exchanges->currentIndex(), 1);
    QCOMPARE(stored(session).day, 2);
    QCOMPARE(session.find<QTabWidget>("tabWidget")->tabText(0), QStringLiteral("NYSE"));
    QVERIFY2(onlyPopupLimits(platform.messages()), qPrintable(platform.messages().join(QLatin1Char('\n'))));
}

void TestKeyboardPlay::arrowKeysMoveTheSelectionAndTheButtonsFollow()
{
    GameSession session;
    QVERIFY(startWithSave(session, tradingGame()));
    press(QKeySequence::Open);
    auto *market = session.find<QTableWidget>("tableWidget");
    auto *stock = session.find<QTableWidget>("tableWidget_2");
    QWidget *buy = session.widget("btnBuy");
    QWidget *sell = session.widget("btnSell");
    QVERIFY(!buy->isEnabled());

    // Coming to the market from the keyboard picks its first row.
    press(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), market);
    QCOMPARE(selectedRow(market), 0);
    QVERIFY(buy->isEnabled());
    press(Qt::Key_Down);
    QCOMPARE(selectedRow(market), 1);
    press(Qt::Key_End); // the last row, not the last column of this one
    QCOMPARE(selectedRow(market), 9);
    press(Qt::Key_Up);
    QCOMPARE(selectedRow(market), 8);
    QVERIFY(buy->isEnabled());
    // The button acts on the row the keys chose.
    press(QKeySequence(Qt::CTRL | Qt::Key_B));
    auto *buyDialog = activeDialog<BuyDialog>();
    QVERIFY(buyDialog);
    QCOMPARE(buyDialog->findChild<QComboBox *>(QStringLiteral("comboBox"))->currentIndex(), 8);
    press(Qt::Key_Escape);
    QVERIFY(!buyDialog->isVisible());
    QVERIFY(backToTheWindow(session));

    // Unselecting the row turns the button off, as no row chosen does.
    press(Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(selectedRow(market), -1);
    QVERIFY(!buy->isEnabled());
    press(Qt::Key_Home);
    QCOMPARE(selectedRow(market), 0);
    QVERIFY(buy->isEnabled());

    // The stock: Buy goes off with the market's row, Sell follows the stock's.
    press(Qt::Key_2, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), stock);
    QVERIFY(!buy->isEnabled());
    QCOMPARE(selectedRow(market), -1);
    QCOMPARE(selectedRow(stock), 0);
    QVERIFY(sell->isEnabled());
    press(Qt::Key_PageDown);
    QCOMPARE(selectedRow(stock), 9);
    press(Qt::Key_Return);
    auto *sellDialog = activeDialog<SellDialog>();
    QVERIFY(sellDialog);
    QCOMPARE(sellDialog->findChild<QComboBox *>(QStringLiteral("comboBox"))->currentIndex(), 9);
    press(Qt::Key_Escape);
    QVERIFY(!sellDialog->isVisible());
    QVERIFY(backToTheWindow(session));

    // Back to the market: Sell goes off.
    press(Qt::Key_1, Qt::AltModifier);
    QVERIFY(!sell->isEnabled());
    QCOMPARE(selectedRow(stock), -1);
    QCOMPARE(selectedRow(market), 0);
}

void TestKeyboardPlay::shopBuysOnlyAChosenItem()
{
    GameSession session;
    QVERIFY(startWithSave(session, tradingGame()));
    press(QKeySequence::Open);

    // The list has the keyboard, but no item is chosen yet: Enter buys nothing.
    press(QKeySequence(Qt::CTRL | Qt::Key_P));
    auto *shop = activeDialog<Shopping>();
    QVERIFY(shop);
    auto *items = shop->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QCOMPARE(QApplication::focusWidget(), items);
    QVERIFY(items->selectedItems().isEmpty());
    press(Qt::Key_Return);
    // Buy waits for a choice; the shop stays open.
    QVERIFY(shop->isVisible());
    QCOMPARE(stored(session).money, 20000);
    QCOMPARE(stored(session).capacity, 100);
    QVERIFY(session.recorder.messages.isEmpty());
}

void TestKeyboardPlay::highScoresFromTheKeyboard()
{
    GameSession session;
    QVERIFY(startWithSave(session, tradingGame()));
    press(QKeySequence(Qt::CTRL | Qt::Key_H));
    auto *scores = activeDialog<HighScores>();
    QVERIFY(scores);
    auto *table = scores->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), 1);

    // Into the table, Enter on a game asks for its report (this one is not over).
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), table);
    press(Qt::Key_Home, Qt::ControlModifier);
    press(Qt::Key_Return);
    QCOMPARE(session.recorder.last(),
        QStringLiteral("\"keys\" is still being played. Its report is ready when the game ends."));
    QVERIFY(scores->isVisible());

    // Escape goes back.
    press(Qt::Key_Escape);
    QVERIFY(!scores->isVisible());
}

void TestKeyboardPlay::closedExchangeSelectorNeverTravelsOnAKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Down") << int(Qt::Key_Down) << QString();
    QTest::newRow("Up") << int(Qt::Key_Up) << QString();
    QTest::newRow("End") << int(Qt::Key_End) << QString();
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << QString();
    QTest::newRow("a letter") << int(Qt::Key_L) << QStringLiteral("l");
}

void TestKeyboardPlay::closedExchangeSelectorNeverTravelsOnAKey()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    GameSession session;
    QVERIFY(startWithSave(session, tradingGame()));
    press(QKeySequence::Open);
    auto *exchanges = session.find<QComboBox>("comboBox");
    exchanges->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), exchanges);

    // The key opens the list; Escape leaves it where the player is.
    const WarningLog platform("default");
    QTest::sendKeyEvent(QTest::Click, exchanges, Qt::Key(key), text, Qt::NoModifier);
    QTRY_VERIFY(exchanges->view()->isVisible());
    QCOMPARE(exchanges->currentIndex(), 0);
    QTest::keyClick(exchanges->view(), Qt::Key_Escape);
    QTRY_VERIFY(!exchanges->view()->isVisible());
    QCOMPARE(exchanges->currentIndex(), 0);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 0"));
    QCOMPARE(stored(session).day, 0);
    QVERIFY2(onlyPopupLimits(platform.messages()), qPrintable(platform.messages().join(QLatin1Char('\n'))));
}

void TestKeyboardPlay::shortcutsAreInTheTooltips_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("New Game") << "btnNew" << QKeySequence(QKeySequence::New);
    QTest::newRow("Open Save File") << "btnOpen" << QKeySequence(QKeySequence::Open);
    QTest::newRow("High scores") << "btnHighScores" << QKeySequence(Qt::CTRL | Qt::Key_H);
    QTest::newRow("About") << "btnAbout" << QKeySequence(Qt::Key_F1);
    QTest::newRow("Buy") << "btnBuy" << QKeySequence(Qt::CTRL | Qt::Key_B);
    QTest::newRow("Sell") << "btnSell" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Next Day") << "btnNextDay" << QKeySequence(Qt::CTRL | Qt::Key_D);
    QTest::newRow("Shop") << "btnShopping" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Run") << "btnRun" << QKeySequence(Qt::CTRL | Qt::Key_R);
    QTest::newRow("Fight") << "btnFight" << QKeySequence(Qt::CTRL | Qt::Key_F);
    QTest::newRow("History") << "btnHistory" << QKeySequence(Qt::CTRL | Qt::Key_I);
}

void TestKeyboardPlay::shortcutsAreInTheTooltips()
{
    QFETCH(QString, button);
    QFETCH(QKeySequence, keys);
    GameSession session;
    auto *target = session.window().findChild<QPushButton *>(button);
    QVERIFY(target);
    const auto shortcuts = target->findChildren<QShortcut *>();
    QCOMPARE(shortcuts.size(), 1);
    QCOMPARE(shortcuts.first()->key(), keys);
    QVERIFY2(target->toolTip().endsWith(
                 QLatin1String(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')')),
        qPrintable(target->toolTip()));
    // What the button does comes before the keys.
    QVERIFY(target->toolTip().size() > keys.toString(QKeySequence::NativeText).size() + 3);
}

QTEST_MAIN(TestKeyboardPlay)
#include "tst_keyboardplay.moc"
