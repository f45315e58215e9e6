// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "buydialog.h"
#include "dialogbanners.h"
#include "encounterdraws.h"
#include "gamesession.h"
#include "selldialog.h"
#include "shopping.h"
#include "strictwarnings.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

using Effect = SoundSink::Effect;
using Effects = QList<Effect>;
using Scenario = std::function<void(GameSession &)>;
// Registering the callable type lets each data row carry the scenario it plays.
Q_DECLARE_METATYPE(Scenario)

namespace {
using namespace EncounterDraws;

// Draws for one day at all five exchanges, every price 100 except Gold at
// `exchange`, which goes to `goldPrice`.
QList<int> dayDraws(int exchange, int goldPrice)
{
    QList<int> draws;
    // Each exchange gets ten commodity pairs: the price minus 100, then 0. A day therefore takes
    // 100 values, and dayDraws(0, 2000) begins 1900, 0 with every other value 0.
    for (int e = 0; e < 5; ++e)
        for (int i = 0; i < 10; ++i)
            draws << ((e == exchange && i == 0) ? goldPrice : 100) - 100 << 0;
    return draws;
}

template <typename T> T *topLevel()
{
    // The dialogs are looked for among the application's top-level widgets. The first one of type
    // T wins, and nullptr means none is open.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(widget))
            return found;
    }
    return nullptr;
}

// A game with Gold on offer at 100 and five units of Gold held.
SaveData tradingGame()
{
    SaveData data = GameSession::freshGame();
    data.money = 20000;
    // Fifty units are on offer at the first exchange. The five held units match a usedCapacity of
    // five.
    data.exchanges[0].commodities[0].quantity = 50;
    data.holdings[0] = { 100, 5 };
    data.usedCapacity = 5;
    return data;
}

void buyGold(GameSession &session, int units)
{
    // The market tab is made current before the cell is picked. The window's own cell slot is then
    // called by name for row 0, column 0, the Gold row.
    session.window().findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(0);
    QMetaObject::invokeMethod(&session.window(), "on_tableWidget_cellClicked", Q_ARG(int, 0), Q_ARG(int, 0));
    session.click("btnBuy");
    auto *dialog = topLevel<BuyDialog>();
    // QVERIFY returns from this helper, not from the test, but the failure is still recorded for
    // the row.
    QVERIFY(dialog);
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBox"))->setValue(units);
    dialog->findChild<QPushButton *>(QStringLiteral("btnBuy"))->click();
}

void sellGold(GameSession &session)
{
    // Tab 1 holds the stock table, so the sale picks the held Gold in row 0 of that table.
    session.window().findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    QMetaObject::invokeMethod(
        &session.window(), "on_tableWidget_2_cellClicked", Q_ARG(int, 0), Q_ARG(int, 0));
    session.click("btnSell");
    auto *dialog = topLevel<SellDialog>();
    QVERIFY(dialog);
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBox"))->setValue(1);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
}

void shopForAmmunition(GameSession &session)
{
    session.click("btnShopping");
    auto *shop = topLevel<Shopping>();
    QVERIFY(shop);
    auto *items = shop->findChild<QListWidget *>(QStringLiteral("listWidget"));
    // Row 1 of the shop's list is the item these scenarios buy.
    items->setCurrentRow(1);
    shop->findChild<QPushButton *>(QStringLiteral("btnBuy"))->click();
}

void nextDay(GameSession &session, const QList<int> &draws)
{
    // The draws are queued before the click, so the day reads them from the script in order.
    session.random.append(draws);
    session.click("btnNextDay");
}
} // namespace

// What the player hears, through a recorder in place of the speakers.
class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void init() { StrictWarnings::enable(); }
    void eachEventPlaysItsEffectOnce_data();
    void eachEventPlaysItsEffectOnce();
    void nothingPlaysWhileMuted();
    void muteSurvivesARestart();
    void switchOnBothScreensWithKeyAndName();
};

void TestSound::eachEventPlaysItsEffectOnce_data()
{
    QTest::addColumn<SaveData>("game");
    QTest::addColumn<Scenario>("play");
    QTest::addColumn<Effects>("heard");

    const SaveData fresh = GameSession::freshGame();
    SaveData trading = tradingGame();
    SaveData poor = tradingGame();
    // 5000 is too little for the shop purchase, so that row expects silence.
    poor.money = 5000;
    SaveData frail = fresh;
    // With health 5, a single injury is fatal in the rows below.
    frail.health = 5;
    SaveData overdue = fresh;
    overdue.loan = 1000;
    // A loan of 1000 at four days brings the lender's goons on the next day in these rows.
    overdue.loanDays = 4;
    SaveData overdueAndFrail = overdue;
    overdueAndFrail.health = 5;
    SaveData armed = fresh;
    armed.ammo = 10;
    SaveData lastDay = fresh;
    // On day 30 the next day ends the game instead of starting a day.
    lastDay.day = 30;

    QTest::newRow("purchase") << trading << Scenario([](GameSession &s) { buyGold(s, 3); })
                              << Effects { Effect::Purchase };
    QTest::newRow("sale") << trading << Scenario(sellGold) << Effects { Effect::Sale };
    QTest::newRow("shop purchase") << trading << Scenario(shopForAmmunition) << Effects { Effect::Purchase };
    QTest::newRow("shop without the money: no purchase, no sound")
        << poor << Scenario(shopForAmmunition) << Effects {};
    QTest::newRow("quiet day") << fresh << Scenario([](GameSession &s) {
        nextDay(s, QList<int> { NoZombies } + dayDraws(0, 100));
    }) << Effects { Effect::NewDay };
    QTest::newRow("journey") << fresh << Scenario([](GameSession &s) {
        // Picking another exchange in the selector is the journey itself. It takes the same draws
        // a day does and sounds the same.
        s.random.append(QList<int> { NoZombies } + dayDraws(0, 100));
        s.find<QComboBox>("comboBox")->setCurrentIndex(2);
    }) << Effects { Effect::NewDay };
    // Yesterday's prices are 100: 2000 is a twentyfold surge. Its news has
    // the day's sound; the wording is drawn after the prices.
    QTest::newRow("market event here") << fresh << Scenario([](GameSession &s) {
        nextDay(s, QList<int> { NoZombies } + dayDraws(0, 2000) + QList<int> { 0 });
    }) << Effects { Effect::MarketEvent };
    // Unlike the row above, no wording draw follows the prices: the surge at exchange 1 counts
    // only as a quiet day.
    QTest::newRow("market event elsewhere is a quiet day")
        << fresh << Scenario([](GameSession &s) { nextDay(s, QList<int> { NoZombies } + dayDraws(1, 2000)); })
        << Effects { Effect::NewDay };
    // Only the encounter draw is queued, because the day's prices wait until the player runs or
    // fights.
    QTest::newRow("zombies") << fresh << Scenario([](GameSession &s) { nextDay(s, { Zombies }); })
                             << Effects { Effect::ZombiesFound };
    QTest::newRow("escape, then the day") << fresh << Scenario([](GameSession &s) {
        nextDay(s, { Zombies });
        // After a successful run, the day's prices follow at once with no further zombie draw.
        s.random.append(QList<int> { RunWorks } + dayDraws(0, 100));
        s.click("btnRun");
    }) << Effects { Effect::ZombiesFound, Effect::Escape, Effect::NewDay };
    QTest::newRow("won fight, then the day") << armed << Scenario([](GameSession &s) {
        nextDay(s, { Zombies });
        // A won fight is followed by a fresh zombie draw before the prices, unlike an escape.
        // armed starts with ten rounds of ammunition.
        s.random.append(QList<int> { FightWorks, NoZombies } + dayDraws(0, 100));
        s.click("btnFight");
    }) << Effects { Effect::ZombiesFound, Effect::FightWon, Effect::NewDay };
    QTest::newRow("failed run") << fresh << Scenario([](GameSession &s) {
        nextDay(s, { Zombies });
        // A failed run is given no price draws: the injury ends the step without the day going on.
        s.random.append({ RunFails });
        s.click("btnRun");
    }) << Effects { Effect::ZombiesFound, Effect::Injury };
    QTest::newRow("lost fight") << armed << Scenario([](GameSession &s) {
        nextDay(s, { Zombies });
        s.random.append({ FightFails });
        s.click("btnFight");
    }) << Effects { Effect::ZombiesFound, Effect::Injury };
    QTest::newRow("death in an encounter") << frail << Scenario([](GameSession &s) {
        // The same failed run against health 5 adds Death after the Injury.
        nextDay(s, { Zombies });
        s.random.append({ RunFails });
        s.click("btnRun");
    }) << Effects { Effect::ZombiesFound, Effect::Injury, Effect::Death };
    QTest::newRow("lender's goons") << overdue << Scenario([](GameSession &s) {
        nextDay(s, QList<int> { NoZombies } + dayDraws(0, 100));
    }) << Effects { Effect::LoanGoons };
    QTest::newRow("death by the goons") << overdueAndFrail << Scenario([](GameSession &s) {
        nextDay(s, QList<int> { NoZombies } + dayDraws(0, 100));
    }) << Effects { Effect::LoanGoons, Effect::Death };
    QTest::newRow("end of the 30 days") << lastDay << Scenario([](GameSession &s) {
        nextDay(s, QList<int> { NoZombies } + dayDraws(0, 100));
    }) << Effects { Effect::GameEnd };
}

void TestSound::eachEventPlaysItsEffectOnce()
{
    QFETCH(SaveData, game);
    QFETCH(Scenario, play);
    QFETCH(Effects, heard);

    GameSession session;
    session.openGame(QStringLiteral("loud"), game);
    QVERIFY(session.sound.take().isEmpty()); // opening a game is silent
    play(session);
    // The list must match in order and count, so an effect played twice fails the row just as a
    // missing one does.
    QCOMPARE(session.sound.played, heard);
    // Zero overruns means the scenario never asked the scripted source for more draws than were
    // queued.
    QCOMPARE(session.random.overruns(), 0);
}

void TestSound::nothingPlaysWhileMuted()
{
    GameSession session;
    session.openGame(QStringLiteral("quiet"), tradingGame());
    // The player mutes from the game screen, then buys, meets zombies, fails one run and wins the
    // next with its day, and all of it must stay silent.
    session.click("btnGameSound");
    buyGold(session, 1);
    nextDay(session, { Zombies });
    session.random.append({ RunFails });
    session.click("btnRun");
    // A successful run needs the day's price draws queued after it.
    session.random.append(QList<int> { RunWorks } + dayDraws(0, 100));
    session.click("btnRun");
    QVERIFY(session.sound.played.isEmpty());
    QCOMPARE(session.recorder.take().size(), 2); // the game went on: both encounter messages shown

    // The same switch turns it back on.
    session.click("btnGameSound");
    nextDay(session, QList<int> { NoZombies } + dayDraws(0, 100));
    QCOMPARE(session.sound.played, Effects { Effect::NewDay });
}

void TestSound::muteSurvivesARestart()
{
    GameSession session;
    // The start screen's switch begins unmuted; checked means muted.
    QVERIFY(!session.find<QPushButton>("btnSound")->isChecked());
    session.click("btnSound");
    QVERIFY(session.find<QPushButton>("btnSound")->isChecked());
    // Kept in this test's own settings, nowhere else.
    QVERIFY(QFileInfo(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("plaguetrade"),
                          QStringLiteral("plaguetrade"))
                          .fileName())
                .canonicalFilePath()
                .startsWith(QFileInfo(session.home()).canonicalFilePath()));

    // The window is destroyed and a game is opened again. The mute chosen on the start screen now
    // shows on both switches and silences the next day.
    session.destroyWindow();
    session.openGame(QStringLiteral("restarted"), GameSession::freshGame());
    QVERIFY(session.find<QPushButton>("btnSound")->isChecked());
    QVERIFY(session.find<QPushButton>("btnGameSound")->isChecked());
    nextDay(session, QList<int> { NoZombies } + dayDraws(0, 100));
    QVERIFY(session.sound.played.isEmpty());

    // Turned on again, it stays on after the next restart.
    session.click("btnGameSound");
    session.destroyWindow();
    session.openGame(QStringLiteral("restarted"), GameSession::freshGame());
    QVERIFY(!session.find<QPushButton>("btnGameSound")->isChecked());
    nextDay(session, QList<int> { NoZombies } + dayDraws(0, 100));
    QCOMPARE(session.sound.played, Effects { Effect::NewDay });
}

void TestSound::switchOnBothScreensWithKeyAndName()
{
    GameSession session;
    MainWindow &window = session.window();
    // Waiting until the window is active lets the M key clicks land as they would for the player.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto *start = session.find<QPushButton>("btnSound");
    auto *game = session.find<QPushButton>("btnGameSound");
    // Before a game, only the start screen's switch is shown.
    QVERIFY(start->isVisible());
    QVERIFY(!game->isVisible());
    QCOMPARE(start->accessibleName(), QStringLiteral("Mute"));
    QCOMPARE(start->toolTip(), QStringLiteral("Turn the sound off (M)"));
    QTest::keyClick(&window, Qt::Key_M);
    QVERIFY(start->isChecked());
    QCOMPARE(start->toolTip(), QStringLiteral("The sound is off: turn it on (M)"));

    session.newGame(QStringLiteral("keys"));
    QVERIFY(!start->isVisible());
    QVERIFY(game->isVisible());
    // The mute set with M on the start screen is already on when the game starts.
    QVERIFY(game->isChecked());
    QCOMPARE(game->accessibleName(), QStringLiteral("Mute"));
    QTest::keyClick(&window, Qt::Key_M);
    QVERIFY(!game->isChecked());
    // One key press unmutes both switches, so the two always show the same setting.
    QVERIFY(!start->isChecked());
    QCOMPARE(game->toolTip(), QStringLiteral("Turn the sound off (M)"));
}

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
