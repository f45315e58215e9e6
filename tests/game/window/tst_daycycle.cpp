// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamerules.h"
#include "gamesession.h"
#include "savefile.h"
#include "strictwarnings.h"

#include <QComboBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <limits>

namespace {
// The recorded messages are compared with these strings exactly, so they must match the game's
// wording character for character.
const QString deadMessage = QStringLiteral("You are dead ! Start a new game.");
const QString dayLimitMessage
    = QStringLiteral("You've reached 30 days! Start a new game and beat your high score!");
const QString penaltyMessage
    = QStringLiteral("You haven't paid your loan! Shylock's goons give you a hiding!");

SaveData stored(GameSession &session, const QString &name)
{
    SaveData data;
    // On a failed read this warns and returns a default-constructed SaveData, so the comparison
    // that follows fails on its values.
    const auto status = SaveFile::read(session.savePath(name), &data);
    if (status != SaveFile::ReadStatus::Ok)
        qWarning("save %s did not read back", qPrintable(name));
    return data;
}

// Draws for one day at all five exchanges: `moves` sets the price of some
// commodities at one exchange; everything else is priced 100.
QList<int> dayDraws(int exchange, const QMap<int, int> &moves)
{
    // Two draws per commodity, exchange by exchange: first the price minus 100, then 0 for the
    // quantity, 5 × 10 × 2 = 100 draws in all; for moves {0: 777} at exchange 3 the draw is 677,
    // and 677 % 49901 + 100 gives 777.
    QList<int> draws;
    for (int e = 0; e < 5; ++e)
        for (int i = 0; i < 10; ++i)
            draws << (e == exchange ? moves.value(i, 100) : 100) - 100 << 0;
    return draws;
}
} // namespace

class TestDayCycle : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void loanWithinTheWindowGrowsAndStopsAtTheLimit();
    void unpaidLoanIsPunishedFromTheFifthDay();
    void penaltyToZeroHealthEndsTheGame_data();
    void penaltyToZeroHealthEndsTheGame();
    void thirtyDaysThenTheGameEnds();
    void newGameAfterAFinishedOneStartsClean();
    void movingToAnotherExchangeEndsTheDay();
    void ignoredSelectorChanges();
    void onlyTheExchangeOnScreenReportsEvents();
    void twoEventsGiveOneMessageForTheHigherIndex();
    void countersHoldTheLimits_data();
    void countersHoldTheLimits();
};

// The loan grows by a fifth each day and is truncated: 1000, 1200, 1440, 1728, then 2073.6 becomes
// 2073 and 2487.6 becomes 2487.
void TestDayCycle::loanWithinTheWindowGrowsAndStopsAtTheLimit()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.loan = 1000;
    session.openGame(QStringLiteral("debtor"), game);
    QList<int> loans;
    for (int i = 0; i < 5; ++i) {
        session.click("btnNextDay");
        loans << stored(session, QStringLiteral("debtor")).loan;
    }
    QCOMPARE(loans, QList<int>({ 1200, 1440, 1728, 2073, 2487 }));

    GameSession rich;
    // From max - 1 the next day lands on max and stays there; the loan never wraps round to a
    // negative value.
    game.loan = std::numeric_limits<int>::max() - 1;
    rich.openGame(QStringLiteral("whale"), game);
    rich.click("btnNextDay");
    QCOMPARE(stored(rich, QStringLiteral("whale")).loan, std::numeric_limits<int>::max());
    rich.click("btnNextDay");
    QCOMPARE(stored(rich, QStringLiteral("whale")).loan, std::numeric_limits<int>::max());
}

void TestDayCycle::unpaidLoanIsPunishedFromTheFifthDay()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.loan = 1000;
    session.openGame(QStringLiteral("debtor"), game);
    // Clearing the messages left from opening the save means only messages from the day
    // transitions are counted.
    session.recorder.messages.clear();
    QList<int> penaltiesPerDay;
    for (int i = 0; i < 6; ++i) {
        session.click("btnNextDay");
        penaltiesPerDay << int(session.recorder.take().count(penaltyMessage));
    }
    QCOMPARE(penaltiesPerDay, QList<int>({ 0, 0, 0, 0, 1, 1 }));
    // Two penalties of 10 each take health from 100 to 80.
    QCOMPARE(session.find<QProgressBar>("progressBar")->value(), 80);
    // loanDays counts one for each of the six days with the loan unpaid.
    QCOMPARE(stored(session, QStringLiteral("debtor")).loanDays, 6);

    // Paid off: the loan days start again at the next transition.
    SaveData paid = stored(session, QStringLiteral("debtor"));
    paid.loan = 0;
    GameSession next;
    next.openGame(QStringLiteral("paid"), paid);
    next.click("btnNextDay");
    QCOMPARE(stored(next, QStringLiteral("paid")).loanDays, 0);
    QVERIFY(!next.recorder.messages.contains(penaltyMessage));
}

void TestDayCycle::penaltyToZeroHealthEndsTheGame_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("endMessage");
    QTest::newRow("mid-game: dead") << 12 << deadMessage;
    QTest::newRow("last day: the day limit wins over death") << 30 << dayLimitMessage;
}

// With loanDays at 4 the next day is the fifth, so the penalty falls and takes health from 5 to 0;
// on day 30 the day-limit message takes the place of the death message.
void TestDayCycle::penaltyToZeroHealthEndsTheGame()
{
    QFETCH(int, day);
    QFETCH(QString, endMessage);
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.day = day;
    game.loan = 1000;
    game.loanDays = 4;
    game.health = 5;
    session.openGame(QStringLiteral("doomed"), game);
    session.recorder.messages.clear();
    session.click("btnNextDay");
    // Exactly two messages, the penalty first and then the end of the game.
    QCOMPARE(session.recorder.messages, QStringList({ penaltyMessage, endMessage }));
    QVERIFY(session.shown("btnNew"));
    QVERIFY(!session.shown("btnNextDay"));
    // The finished game is saved after its end.
    const SaveData after = stored(session, QStringLiteral("doomed"));
    QCOMPARE(after.health, 0);
    // The day still advances on the transition that ends the game.
    QCOMPARE(after.day, day + 1);
}

void TestDayCycle::thirtyDaysThenTheGameEnds()
{
    GameSession session;
    session.newGame(QStringLiteral("marathon"));
    // Thirty transitions from day 0 reach Day 30 with the next-day button still shown; only the
    // thirty-first ends the game.
    for (int i = 0; i < 30; ++i)
        session.click("btnNextDay");
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 30"));
    QVERIFY(session.shown("btnNextDay"));
    session.recorder.messages.clear();
    session.click("btnNextDay");
    QCOMPARE(session.recorder.messages, QStringList { dayLimitMessage });
    QVERIFY(session.shown("btnNew"));
    QVERIFY(!session.shown("tableWidget"));
    QCOMPARE(stored(session, QStringLiteral("marathon")).day, 31);
    // No queued draw is left over after the thirty-one transitions.
    QCOMPARE(session.random.remaining(), 0);
}

void TestDayCycle::newGameAfterAFinishedOneStartsClean()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.day = 20;
    game.ammo = 40;
    game.loan = 5000;
    game.loanDays = 2;
    game.usedCapacity = 30;
    game.holdings[3] = { 700, 30 };
    game.health = 7;
    // The old game carries ammo, a loan, holdings and lost health, so every value checked below
    // would show anything that carried over into the new game.
    session.openGame(QStringLiteral("old"), game);
    session.newGame(QStringLiteral("fresh"));
    const SaveData fresh = stored(session, QStringLiteral("fresh"));
    QCOMPARE(fresh.ammo, 0);
    QCOMPARE(fresh.loan, 0);
    QCOMPARE(fresh.loanDays, 0);
    QCOMPARE(fresh.usedCapacity, 0);
    QCOMPARE(fresh.health, 100);
    QCOMPARE(fresh.holdings[3].quantity, 0);
    QCOMPARE(fresh.holdings[3].price, 0);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 0"));
}

void TestDayCycle::movingToAnotherExchangeEndsTheDay()
{
    GameSession session;
    session.newGame(QStringLiteral("traveller"));
    QMap<int, int> tokyo { { 0, 777 } };
    // A leading 0 for the encounter, then the 100 draws of dayDraws, with commodity 0 at exchange
    // 3 priced 777.
    session.random.append(QList<int> { 0 } + dayDraws(3, tokyo));
    // Choosing another exchange by itself ends the day: the day counter, the tab title, the
    // selector text and the prices all change.
    session.find<QComboBox>("comboBox")->setCurrentIndex(3);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
    QCOMPARE(session.find<QTabWidget>("tabWidget")->tabText(0), QStringLiteral("Tokyo SE"));
    QCOMPARE(session.find<QComboBox>("comboBox")->currentText(), QStringLiteral("Tokyo Stock Exchange"));
    QCOMPARE(session.find<QTableWidget>("tableWidget")->item(0, 1)->text(), QStringLiteral("$ 777"));
}

void TestDayCycle::ignoredSelectorChanges()
{
    GameSession session;
    session.newGame(QStringLiteral("scroller"));
    auto *selector = session.find<QComboBox>("comboBox");
    // Index -1 clears the selection; it does not end a day.
    selector->setCurrentIndex(-1);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 0"));

    selector->setCurrentIndex(1);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
    const QPointF centre(selector->width() / 2.0, selector->height() / 2.0);
    // An angle delta of -120 is one downward notch of the mouse wheel.
    QWheelEvent wheel(centre, selector->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(selector, &wheel);
    // The selector keeps index 1 and the day stays the same, so the wheel neither changes the
    // exchange nor ends a day.
    QCOMPARE(selector->currentIndex(), 1);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
}

void TestDayCycle::onlyTheExchangeOnScreenReportsEvents()
{
    GameSession session;
    session.newGame(QStringLiteral("news"));
    session.recorder.messages.clear();
    // Day 1: all at 100. Day 2: Gold surges to 2000 at NYSE while NASDAQ is on screen.
    session.random.append(
        QList<int> { 0 } + dayDraws(0, {}) + QList<int> { 0 } + dayDraws(1, { { 0, 2000 } }));
    session.click("btnNextDay");
    session.click("btnNextDay");
    QVERIFY(session.recorder.messages.isEmpty());
    QCOMPARE(session.random.remaining(), 0); // no wording drawn without an event on screen
}

void TestDayCycle::twoEventsGiveOneMessageForTheHigherIndex()
{
    GameSession session;
    session.newGame(QStringLiteral("news"));
    session.random.append(QList<int> { 0 } + dayDraws(0, {}));
    session.click("btnNextDay");
    session.recorder.messages.clear();
    // Gold rises twentyfold and Copper thirtyfold at the exchange on screen; the trailing 3 is
    // taken for the wording of the single message, which names only Copper, the higher index.
    session.random.append(QList<int> { 0 } + dayDraws(0, { { 0, 2000 }, { 3, 3000 } }) + QList<int> { 3 });
    session.click("btnNextDay");
    QCOMPARE(session.recorder.messages,
        QStringList { "Demand has gone through the roof for Copper!\nPrices increased over 20 times!" });
}

void TestDayCycle::countersHoldTheLimits_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    QTest::newRow("loan days count up") << "loan days" << 4 << 5;
    // At the largest int, loan days hold instead of wrapping round.
    QTest::newRow("loan days stop at the limit") << "loan days" << most << most;
    QTest::newRow("penalty takes 10") << "penalty" << 100 << 90;
    QTest::newRow("penalty stops at 0") << "penalty" << 5 << 0;
    // Even the least possible health ends at 0 after a penalty.
    QTest::newRow("penalty on the least health") << "penalty" << least << 0;
    // At the most health the penalty still takes exactly 10.
    QTest::newRow("penalty on the most health") << "penalty" << most << most - 10;
    QTest::newRow("bite takes 7") << "bite" << 100 << 93;
    QTest::newRow("bite to exactly 0") << "bite" << 7 << 0;
    // A bite can leave health below zero: 6 - 7 gives -1.
    QTest::newRow("bite below 0 kills") << "bite" << 6 << -1;
    // Without the hold, least - 7 would wrap to a healthy 2147483641.
    QTest::newRow("bite on the least health stays dead") << "bite" << least << least;
    QTest::newRow("fight spends 2 rounds") << "fight" << 100 << 98;
    QTest::newRow("fight with 1 round") << "fight" << 1 << 0;
    // Ammo below zero comes out as 0 after a fight.
    QTest::newRow("fight on the least ammo") << "fight" << least << 0;
}

void TestDayCycle::countersHoldTheLimits()
{
    QFETCH(QString, rule);
    QFETCH(int, before);
    QFETCH(int, after);

    int result = 0;
    // Each rule string picks one GameRules function, called on `before`; an unknown string fails
    // the row.
    if (rule == QLatin1String("loan days"))
        result = GameRules::nextLoanDays(before);
    else if (rule == QLatin1String("penalty"))
        result = GameRules::penalisedHealth(before);
    else if (rule == QLatin1String("bite"))
        result = GameRules::injuredHealth(before);
    else if (rule == QLatin1String("fight"))
        result = GameRules::ammoAfterFight(before);
    else
        QFAIL("unknown rule");
    QCOMPARE(result, after);
}

// QTEST_MAIN creates the application object and runs every private slot in turn, with each data
// row.
QTEST_MAIN(TestDayCycle)
#include "tst_daycycle.moc"
