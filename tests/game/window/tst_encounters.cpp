// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "encounterdraws.h"
#include "gamesession.h"
#include "savefile.h"
#include "strictwarnings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>

namespace {
using namespace EncounterDraws;

const QString deadMessage = QStringLiteral("You are dead ! Start a new game.");
const QString runFailed = QStringLiteral("Your attempt at escaping fails, the zombies injure you!");
const QString fightFailed = QStringLiteral("The zombies bit and injured you!");

// A hundred queued draws of 0, appended after a scripted sequence so the rest of that day's draws
// come from the queue before any fallback applies.
QList<int> calmDay() { return QList<int>(100, 0); }
} // namespace

// Each test drives a GameSession into a zombie encounter, then checks what is shown, the messages
// recorded and what reaches the save file.
class TestEncounters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so strict warnings are on for each one.
    void init() { StrictWarnings::enable(); }
    void attackShowsTheEncounterScreen();
    void fightButtonFollowsAmmunition_data();
    void fightButtonFollowsAmmunition();
    void injuries_data();
    void injuries();
    void escapeFromZeroHealthEndsTheGame();
    void successfulRunBringsTwoZombieFreeDays();
    void successfulFightCanMeetZombiesAgain();
    void zombiesMetWhileTravellingKeepTheNewExchange();
    void deathInAnEncounterIsSaved();

private:
    void startEncounter(GameSession &session, const SaveData &game);
};

// The recorder is cleared after opening so that messages from loading the game do not count. The
// single queued Zombies draw is what the Next Day click consumes to start the encounter.
void TestEncounters::startEncounter(GameSession &session, const SaveData &game)
{
    session.openGame(QStringLiteral("hunted"), game);
    session.recorder.messages.clear();
    session.random.append({ Zombies });
    session.click("btnNextDay");
}

void TestEncounters::attackShowsTheEncounterScreen()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.day = 4;
    startEncounter(session, game);
    // On the encounter screen only its label, the Run and Fight buttons and the health bar are
    // expected to be visible.
    for (const char *name : { "lblCops", "btnRun", "btnFight", "progressBar" })
        QVERIFY2(session.shown(name), name);
    // Every trading and start-screen control must be hidden, so none of them can be clicked while
    // the encounter lasts.
    for (const char *name : { "btnBuy", "btnSell", "comboSaves", "lblQty", "lblMoney", "comboBox",
             "btnNextDay", "lblDays", "tabWidget", "btnShopping", "btnNew" })
        QVERIFY2(!session.shown(name), name);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 4")); // the day is held back
    QVERIFY(session.recorder.messages.isEmpty());
}

void TestEncounters::fightButtonFollowsAmmunition_data()
{
    QTest::addColumn<int>("ammo");
    QTest::addColumn<bool>("enabledAtStart");
    QTest::addColumn<int>("ammoAfterFight");
    QTest::addColumn<bool>("enabledAfterFight");
    // Each fight uses two rounds and never goes below zero: 1 ends at 0, 2 ends at 0, and 3 - 2
    // leaves 1, which keeps Fight enabled.
    QTest::newRow("no rounds") << 0 << false << 0 << false;
    QTest::newRow("one round still fights") << 1 << true << 0 << false;
    QTest::newRow("two rounds") << 2 << true << 0 << false;
    QTest::newRow("three rounds leave one") << 3 << true << 1 << true;
}

void TestEncounters::fightButtonFollowsAmmunition()
{
    QFETCH(int, ammo);
    QFETCH(bool, enabledAtStart);
    QFETCH(int, ammoAfterFight);
    QFETCH(bool, enabledAfterFight);
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.ammo = ammo;
    startEncounter(session, game);
    QCOMPARE(session.widget("btnFight")->isEnabled(), enabledAtStart);

    // The fight is scripted to fail so that the encounter stays open and Run can end it
    // afterwards.
    session.random.append({ FightFails });
    if (enabledAtStart)
        session.click("btnFight");
    else // a disabled button ignores clicks: make sure an empty gun cannot go below 0
        QMetaObject::invokeMethod(&session.window(), "on_btnFight_clicked");
    QCOMPARE(session.widget("btnFight")->isEnabled(), enabledAfterFight);
    QCOMPARE(session.recorder.messages, QStringList { fightFailed });

    // The next escape and day show what the fight left.
    session.random.append({ RunWorks });
    session.click("btnRun");
    SaveData after;
    // Ammunition is checked in the save file written after the escape, not on screen.
    QCOMPARE(SaveFile::read(session.savePath(QStringLiteral("hunted")), &after), SaveFile::ReadStatus::Ok);
    QCOMPARE(after.ammo, ammoAfterFight);
}

void TestEncounters::injuries_data()
{
    QTest::addColumn<int>("health");
    QTest::addColumn<bool>("fight");
    QTest::addColumn<QList<int>>("healthAfterEachFailure");
    QTest::addColumn<bool>("dead");
    // Each failure costs 7 health. Death comes only when health would drop below zero: 10 → 3
    // survives, then 3 - 7 kills. From 7 the result is exactly 0, which survives. From 100 the
    // steps are 93, 86 and 79.
    QTest::newRow("10 by running: 3, then dead") << 10 << false << QList<int> { 3, 0 } << true;
    QTest::newRow("10 by fighting: 3, then dead") << 10 << true << QList<int> { 3, 0 } << true;
    QTest::newRow("7: exactly 0 and still standing") << 7 << false << QList<int> { 0 } << false;
    QTest::newRow("7: then a further failure kills") << 7 << false << QList<int> { 0, 0 } << true;
    QTest::newRow("100: three failures") << 100 << true << QList<int> { 93, 86, 79 } << false;
}

void TestEncounters::injuries()
{
    QFETCH(int, health);
    QFETCH(bool, fight);
    QFETCH(QList<int>, healthAfterEachFailure);
    QFETCH(bool, dead);
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.health = health;
    game.ammo = 100;
    startEncounter(session, game);

    QList<int> healths;
    for (int i = 0; i < healthAfterEachFailure.size(); ++i) {
        // One draw is queued per click, so each press consumes exactly one failing outcome.
        session.random.append({ fight ? FightFails : RunFails });
        session.click(fight ? "btnFight" : "btnRun");
        healths << session.find<QProgressBar>("progressBar")->value();
    }
    QCOMPARE(healths, healthAfterEachFailure);
    const QString failure = fight ? fightFailed : runFailed;
    // One failure message is expected per click, followed by the death message only in rows that
    // die.
    QStringList expected(healthAfterEachFailure.size(), failure);
    if (dead)
        expected << deadMessage;
    QCOMPARE(session.recorder.messages, expected);
    QCOMPARE(session.shown("btnNew"), dead);
    QCOMPARE(session.shown("btnRun"), !dead);
}

void TestEncounters::escapeFromZeroHealthEndsTheGame()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.health = 7;
    startEncounter(session, game);
    // The first run takes 7 health down to 0. The second run succeeds and reports the escape, yet
    // the game still ends because health is 0.
    session.random.append({ RunFails, RunWorks });
    session.click("btnRun");
    session.click("btnRun");
    QCOMPARE(session.recorder.messages, QStringList({ runFailed, "You managed to escape!", deadMessage }));
    QVERIFY(session.shown("btnNew"));
}

void TestEncounters::successfulRunBringsTwoZombieFreeDays()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    startEncounter(session, game);
    // From here every draw is 2: any roll made would bring zombies.
    session.random.setFallback(Zombies);
    session.random.append({ RunWorks });
    session.click("btnRun");
    // The escape itself moves the day on, from Day 0 to Day 1.
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
    QVERIFY(session.shown("btnNextDay"));
    session.click("btnNextDay");
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 2"));
    // Even with every fallback draw bringing zombies, the first day after an escape passes without
    // an encounter.
    QVERIFY(!session.shown("btnRun"));
    session.click("btnNextDay");
    // On the next transition the roll is taken again and zombies arrive, so the day stays at 2.
    QVERIFY(session.shown("btnRun"));
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 2"));
}

void TestEncounters::successfulFightCanMeetZombiesAgain()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.ammo = 10;
    startEncounter(session, game);
    // After a successful fight the zombie roll is made again at once. The queued Zombies draw
    // restarts the encounter without advancing the day.
    session.random.append({ FightWorks, Zombies });
    session.click("btnFight");
    QCOMPARE(session.recorder.messages, QStringList { "You shot the zombie and managed to run away!" });
    QVERIFY(session.shown("btnRun")); // met again at once
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 0"));

    // A second successful fight: this time the roll misses and the day goes on;
    // the flag set after the escape spares the next transition its roll.
    session.random.append(QList<int> { FightWorks, NoZombies } + calmDay());
    session.click("btnFight");
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
    // With zombies as the fallback, the Next Day click still reaches Day 2, which shows that no
    // roll was made on that transition.
    session.random.setFallback(Zombies);
    session.click("btnNextDay");
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 2"));
}

void TestEncounters::zombiesMetWhileTravellingKeepTheNewExchange()
{
    GameSession traveller;
    traveller.openGame(QStringLiteral("traveller"), GameSession::freshGame());
    traveller.random.append({ Zombies });
    // Choosing a different exchange is a journey. The queued Zombies draw interrupts it with an
    // encounter.
    traveller.find<QComboBox>("comboBox")->setCurrentIndex(2);
    QVERIFY(traveller.shown("btnRun"));
    traveller.random.append({ RunWorks });
    traveller.click("btnRun");
    // After the escape, the market tab names the exchange travelled to, and the journey's day is
    // counted.
    QCOMPARE(traveller.find<QTabWidget>("tabWidget")->tabText(0), QStringLiteral("EuroNext"));
    QCOMPARE(traveller.text("lblDays"), QStringLiteral("Day 1"));
}

void TestEncounters::deathInAnEncounterIsSaved()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.day = 9;
    game.health = 3;
    startEncounter(session, game);
    // The save bytes are captured before the fatal run, so they can be compared with the save
    // written at death.
    QFile file(session.savePath(QStringLiteral("hunted")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray expected = file.readAll();
    file.close();
    session.click("btnRun"); // fails: 3 - 7 < 0
    QCOMPARE(session.recorder.last(), deadMessage);
    // The save of the day before, but for the health: the death is final.
    const int healthAt = 4 + 4 + 4 + 2 * 2 + 4 + 4 + 4; // day, money, "Me", capacity, used, ammo
    QCOMPARE(expected.mid(healthAt, 4), QByteArray::fromHex("00000003"));
    // The expected file is the earlier save with only health rewritten to 0, so every other field
    // must be unchanged by the death.
    expected.replace(healthAt, 4, QByteArray::fromHex("00000000"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
}

QTEST_MAIN(TestEncounters)
#include "tst_encounters.moc"
