/*
 * Checks the daily rules of the game in two ways. Pure GameRules functions, such as loan growth,
 * counters held at the int limits and market event messages, are called directly. The day cycle
 * itself is driven through a GameSession by clicking buttons and changing the exchange selector,
 * then read back from the save file and the widgets. Random draws come from scripted sequences, so
 * tests append exactly the draws a day uses and can check that none are left. Messages shown to
 * the player are collected by the session's recorder and compared word for word with the constants
 * below.
 */
#include "cityinfo.h"
#include "gamerules.h"
#include "gamesession.h"
#include "savefile.h"

#include <QComboBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <limits>

namespace {
// The exact wording the game shows; recorded messages are compared with these strings.
const QString deadMessage = QStringLiteral("You are dead ! Start a new game.");
const QString dayLimitMessage
    = QStringLiteral("You've reached 30 days! Start a new game and beat your high score!");
const QString penaltyMessage
    = QStringLiteral("You haven't paid your loan! Shylock's goons give you a hiding!");

// Reads the named game back from its save so a test can check what the day cycle wrote; a failed
// read logs a warning and returns a default SaveData.
SaveData stored(GameSession &session, const QString &name)
{
    SaveData data;
    const auto status = SaveFile::read(session.savePath(name), &data);
    if (status != SaveFile::ReadStatus::Ok)
        qWarning("save %s did not read back", qPrintable(name));
    return data;
}

// Draws for one day at all five exchanges: `moves` sets the price of some
// commodities at one exchange; everything else is priced 100.
QList<int> dayDraws(int exchange, const QMap<int, int> &moves)
{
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
    void loanGrowth_data();
    void loanGrowth();
    void loanWithinTheWindowGrowsAndStopsAtTheLimit();
    void unpaidLoanIsPunishedFromTheFifthDay();
    void penaltyToZeroHealthEndsTheGame_data();
    void penaltyToZeroHealthEndsTheGame();
    void thirtyDaysThenTheGameEnds();
    void newGameAfterAFinishedOneStartsClean();
    void movingToAnotherExchangeEndsTheDay();
    void ignoredSelectorChanges();
    void marketEventWording_data();
    void marketEventWording();
    void onlyTheExchangeOnScreenReportsEvents();
    void twoEventsGiveOneMessageForTheHigherIndex();
    void clampToIntHoldsTheLimits();
    void countersHoldTheLimits_data();
    void countersHoldTheLimits();
};

void TestDayCycle::loanGrowth_data()
{
    QTest::addColumn<int>("loan");
    QTest::addColumn<QList<int>>("following");
    // Each step is the loan times 1.2, truncated: 1728 * 1.2 = 2073.6 gives 2073, and 2073 * 1.2 =
    // 2487.6 gives 2487.
    QTest::newRow("1000 grows 20% a day, truncated") << 1000 << QList<int> { 1200, 1440, 1728, 2073, 2487 };
    QTest::newRow("1 never grows") << 1 << QList<int> { 1, 1, 1 };
    QTest::newRow("4 never grows (4.8 truncates)") << 4 << QList<int> { 4, 4, 4 };
    QTest::newRow("5 grows to 6") << 5 << QList<int> { 6, 7, 8 };
    // 1789569705 * 1.2 is exactly 2147483646, one below the int limit; the next step, 2147483646 *
    // 1.2, is held at 2147483647.
    QTest::newRow("last value below the limit") << 1789569705 << QList<int> { 2147483646, 2147483647 };
    // 2000000000 * 1.2 = 2400000000 is above the int limit, so the result holds at 2147483647 and
    // stays there.
    QTest::newRow("past the limit stays at the limit") << 2000000000 << QList<int> { 2147483647, 2147483647 };
}

void TestDayCycle::loanGrowth()
{
    QFETCH(int, loan);
    QFETCH(QList<int>, following);
    QList<int> actual;
    for (int i = 0; i < following.size(); ++i)
        actual << (loan = GameRules::grownLoan(loan));
    QCOMPARE(actual, following);
}

void TestDayCycle::loanWithinTheWindowGrowsAndStopsAtTheLimit()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.loan = 1000;
    session.openGame(QStringLiteral("debtor"), game);
    QList<int> loans;
    for (int i = 0; i < 5; ++i) {
        // Each click ends a day and saves, so reading the save after every click gives that day's
        // loan.
        session.click("btnNextDay");
        loans << stored(session, QStringLiteral("debtor")).loan;
    }
    QCOMPARE(loans, QList<int>({ 1200, 1440, 1728, 2073, 2487 }));

    GameSession rich;
    // One below the int limit: the growth would overflow, so both following days must read the
    // limit itself.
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
    // Clearing first drops anything recorded while opening, so the counts start with the first
    // click.
    session.recorder.messages.clear();
    QList<int> penaltiesPerDay;
    for (int i = 0; i < 6; ++i) {
        session.click("btnNextDay");
        penaltiesPerDay << int(session.recorder.take().count(penaltyMessage));
    }
    // No penalty on the first four days, then one on each day from the fifth.
    QCOMPARE(penaltiesPerDay, QList<int>({ 0, 0, 0, 0, 1, 1 }));
    // Two penalties of 10 each take health from 100 to 80, while loanDays counts all six days.
    QCOMPARE(session.find<QProgressBar>("progressBar")->value(), 80);
    QCOMPARE(stored(session, QStringLiteral("debtor")).loanDays, 6);

    // Paid off: the loan days start again at the next transition.
    SaveData paid = stored(session, QStringLiteral("debtor"));
    // With the loan at 0 and the counter at 6, the next day must reset loanDays to 0 and give no
    // penalty.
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
    // From day 30 the next day passes the limit too, and the day-limit message is expected instead
    // of the death one.
    QTest::newRow("last day: the day limit wins over death") << 30 << dayLimitMessage;
}

void TestDayCycle::penaltyToZeroHealthEndsTheGame()
{
    QFETCH(int, day);
    QFETCH(QString, endMessage);
    GameSession session;
    SaveData game = GameSession::freshGame();
    game.day = day;
    game.loan = 1000;
    // loanDays 4 makes the next day the fifth, when the penalty falls; health 5 less 10 is held at
    // 0.
    game.loanDays = 4;
    game.health = 5;
    session.openGame(QStringLiteral("doomed"), game);
    session.recorder.messages.clear();
    session.click("btnNextDay");
    // The penalty message comes first, then exactly one end message.
    QCOMPARE(session.recorder.messages, QStringList({ penaltyMessage, endMessage }));
    QVERIFY(session.shown("btnNew"));
    QVERIFY(!session.shown("btnNextDay"));
    // The finished game is saved after its end.
    const SaveData after = stored(session, QStringLiteral("doomed"));
    QCOMPARE(after.health, 0);
    // The day still advances by one before the finished game is saved.
    QCOMPARE(after.day, day + 1);
}

void TestDayCycle::thirtyDaysThenTheGameEnds()
{
    GameSession session;
    session.newGame(QStringLiteral("marathon"));
    // Thirty clicks take a new game from Day 0 to Day 30, which still offers the next day; the
    // 31st click ends the game.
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
    session.openGame(QStringLiteral("old"), game);
    // newGame after opening a game with debts, holdings and low health must reset each of them in
    // the new save.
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
    // A leading draw of 0, then a day's prices in which commodity 0 at exchange 3 is 777.
    session.random.append(QList<int> { 0 } + dayDraws(3, tokyo));
    // Changing the selector is itself the move: the day advances to 1, and the tab, the selector
    // and the table show the new exchange.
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
    // Index -1 empties the selector, and this change must not end a day.
    selector->setCurrentIndex(-1);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 0"));

    selector->setCurrentIndex(1);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
    const QPointF centre(selector->width() / 2.0, selector->height() / 2.0);
    // A wheel step over the selector must change neither the exchange nor the day.
    QWheelEvent wheel(centre, selector->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(selector, &wheel);
    QCOMPARE(selector->currentIndex(), 1);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1"));
}

void TestDayCycle::marketEventWording_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("message");
    QTest::newRow("surge, wording 0")
        << 0 << 4 << "There is an extremely low supply of Gold!\nPrices increased over 20 times!";
    QTest::newRow("surge, wording 1")
        << 1 << 1
        << "Zombies burned out secret warehouses of Silver!\nPrices increased over 20 "
           "times!";
    QTest::newRow("surge, wording 2")
        << 2 << 2
        << "The road to the secret warehouse that stores Platinum is flooded with "
           "zombies!\nPrices increased over 20 times!";
    QTest::newRow("surge, wording 3")
        << 9 << 7
        << "Demand has gone through the roof for Coffee!\nPrices increased over 20 "
           "times!";
    QTest::newRow("collapse, wording 0")
        << 100 << 0 << "Zombies started trading Gold!\nPrices decreased over 20 times!";
    QTest::newRow("collapse, wording 1")
        << 103 << 1
        << "New suppliers opened up business, selling Copper!\nPrices decreased "
           "over 20 times!";
    QTest::newRow("collapse, wording 2")
        << 107 << 2
        << "Weird objects started raining from the sky, turned out they were Natural "
           "gas!\nPrices decreased over 20 times!";
    QTest::newRow("collapse, wording 3") << 108 << 3
                                         << "China, free from zombies, started officially exporting "
                                            "Chocolate!\nPrices decreased over 20 times!";
}

void TestDayCycle::marketEventWording()
{
    QFETCH(int, event);
    QFETCH(int, draw);
    QFETCH(QString, message);
    // Produce the event through a real redraw: yesterday 2000 everywhere,
    // then 40000 (surge) or 100 (collapse) for the commodity.
    const int commodity = event % 100;
    QList<int> draws;
    // Both updates use draws of the price less 100: first every price is 2000, then the chosen
    // commodity becomes 2000 * 20 = 40000 or 2000 / 20 = 100.
    for (int i = 0; i < 10; ++i)
        draws << 1900 << 0;
    for (int i = 0; i < 10; ++i)
        draws << (i != commodity ? 1900 : event < 100 ? 39900 : 0) << 0;
    ScriptedRandom random(draws + QList<int> { draw });
    CityInfo exchange(nullptr);
    exchange.updatePrices(random);
    exchange.updatePrices(random);
    QCOMPARE(exchange.marketEvent(), event);
    QCOMPARE(GameRules::marketEventMessage(exchange, random), message);
    // The message uses exactly the one trailing wording draw.
    QCOMPARE(random.remaining(), 0);
}

void TestDayCycle::onlyTheExchangeOnScreenReportsEvents()
{
    GameSession session;
    session.newGame(QStringLiteral("news"));
    session.recorder.messages.clear();
    // Day 1: all at 100. Day 2: Gold surges to 2000 at NYSE while NASDAQ is on screen.
    session.random.append(
        QList<int> { 0 } + dayDraws(0, {}) + QList<int> { 0 } + dayDraws(1, { { 0, 2000 } }));
    // No wording draw is appended for the second day, so asking for one for the off-screen
    // exchange would leave the script short.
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
    // Commodities 0 and 3 both rise at least 20 times from 100; one message is shown, for
    // commodity 3, and it uses the trailing draw 3.
    session.random.append(QList<int> { 0 } + dayDraws(0, { { 0, 2000 }, { 3, 3000 } }) + QList<int> { 3 });
    session.click("btnNextDay");
    QCOMPARE(session.recorder.messages,
        QStringList { "Demand has gone through the roof for Copper!\nPrices increased over 20 times!" });
}

void TestDayCycle::clampToIntHoldsTheLimits()
{
    // 3000000000 lies outside int on either sign, so it clamps to the maximum or the minimum, and
    // a value in range passes unchanged.
    QCOMPARE(GameRules::clampToInt(qint64(3000000000)), std::numeric_limits<int>::max());
    QCOMPARE(GameRules::clampToInt(-qint64(3000000000)), std::numeric_limits<int>::min());
    QCOMPARE(GameRules::clampToInt(-42), -42);
}

void TestDayCycle::countersHoldTheLimits_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    QTest::newRow("loan days count up") << "loan days" << 4 << 5;
    QTest::newRow("loan days stop at the limit") << "loan days" << most << most;
    QTest::newRow("penalty takes 10") << "penalty" << 100 << 90;
    QTest::newRow("penalty stops at 0") << "penalty" << 5 << 0;
    // Taking 10 from the least int would wrap, so the result is held at 0.
    QTest::newRow("penalty on the least health") << "penalty" << least << 0;
    QTest::newRow("penalty on the most health") << "penalty" << most << most - 10;
    QTest::newRow("bite takes 7") << "bite" << 100 << 93;
    QTest::newRow("bite to exactly 0") << "bite" << 7 << 0;
    // Unlike the penalty, a bite may leave health below 0.
    QTest::newRow("bite below 0 kills") << "bite" << 6 << -1;
    // Without the hold, least - 7 would wrap to a healthy 2147483641.
    QTest::newRow("bite on the least health stays dead") << "bite" << least << least;
    QTest::newRow("fight spends 2 rounds") << "fight" << 100 << 98;
    QTest::newRow("fight with 1 round") << "fight" << 1 << 0;
    QTest::newRow("fight on the least ammo") << "fight" << least << 0;
}

void TestDayCycle::countersHoldTheLimits()
{
    QFETCH(QString, rule);
    QFETCH(int, before);
    QFETCH(int, after);

    int result = 0;
    // Sends each row to the GameRules function its rule names, and a name that matches none fails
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

QTEST_MAIN(TestDayCycle)
#include "tst_daycycle.moc"
