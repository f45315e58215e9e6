// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamereportdialog.h"
#include "gamesession.h"
#include "highscores.h"
#include "historydialog.h"
#include "historyfile.h"
#include "historykeeper.h"
#include "savefile.h"
#include "saveindex.h"
#include "selldialog.h"
#include "strictwarnings.h"
#include "testfiles.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

// Returns the first visible top-level widget of type T, or nullptr. Hidden ones, such as a closed
// dialog still alive, are skipped.
template <typename T> T *shownDialog()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *dialog = qobject_cast<T *>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The named child of a shown dialog, for a QVERIFY: false when there is none.
template <typename T> bool findIn(QWidget *parent, const char *name, T **child)
{
    *child = parent ? parent->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    // A null parent gives a null child, so a missing dialog fails the caller's QVERIFY instead of
    // crashing.
    return *child != nullptr;
}

// The save is read first because the sidecar is only accepted against the digest of the save as it
// now stands on disk.
HistoryData readSidecar(GameSession &session, const QString &name, HistoryFile::ReadStatus *status = nullptr)
{
    SaveData save;
    SaveFile::read(session.savePath(name), &save);
    HistoryData data;
    const auto result = HistoryFile::read(
        HistoryFile::pathForSave(session.savePath(name)), HistoryFile::saveDigest(save), &data);
    if (status)
        *status = result;
    return data;
}

// Stores a save (and its sidecar bytes, unless null) and lists it, without
// building the window yet.
void store(GameSession &session, const QString &name, const SaveData &save, const QByteArray &sidecar)
{
    // QVERIFY in this void helper returns only from the helper. A failure is recorded, but the
    // calling test carries on.
    QDir(session.home()).mkpath(QStringLiteral("saves"));
    QVERIFY(SaveFile::write(session.savePath(name), save));
    QVERIFY(SaveIndex::write(session.indexPath(), { name }));
    // A null array writes no sidecar at all, while an empty but non-null one writes an empty file.
    // This is how the "missing" and "empty" rows differ.
    if (!sidecar.isNull())
        QVERIFY(TestFiles::put(HistoryFile::pathForSave(session.savePath(name)), sidecar));
}

// The save is picked by its text in the list. findText gives -1 for a name not listed, which
// leaves nothing selected.
void open(GameSession &session, const QString &name)
{
    auto *saves = session.find<QComboBox>("comboSaves");
    saves->setCurrentIndex(saves->findText(name));
    session.click("btnOpen");
}

SaveData dayFive()
{
    SaveData save = GameSession::freshGame();
    save.day = 5;
    return save;
}

// A valid sidecar for `save` holding days 3 to 5.
QByteArray ownSidecar(const SaveData &save)
{
    HistoryData data;
    for (int d = 3; d <= 5; ++d) {
        HistoryData::Day day;
        day.day = d;
        day.netWorth = 9000 + d;
        data.days.append(day);
    }
    data.fought = 1;
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("x.history"));
    HistoryFile::write(path, HistoryFile::saveDigest(save), data);
    return TestFiles::bytes(path);
}

// The window's HistoryKeeper, found by type among its children.
HistoryKeeper *keeper(GameSession &session) { return session.window().findChild<HistoryKeeper *>(); }

} // namespace

class TestPriceHistory : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void newGameKeepsHistoryBesideItsSave();
    void damagedSidecarStartsAfreshSilently_data();
    void damagedSidecarStartsAfreshSilently();
    void ownSidecarCarriesOn();
    void netWorthIsShownOnTheGameScreen();
    void saleInterestAndEscapesAreRecorded();
    void dayLimitShowsReportAndHighScoresReopensIt();
    void deathInEncounterIsFinal();
    void runningGameHasNoReportYet();
    void historyViewDrawsEveryExchangeAndTheAveragePrice();
};

// A new game writes a sidecar beside its save at once, with day 0, and adds one day per night.
void TestPriceHistory::newGameKeepsHistoryBesideItsSave()
{
    GameSession session;
    session.newGame(QStringLiteral("alpha"));
    HistoryFile::ReadStatus status;
    HistoryData data = readSidecar(session, QStringLiteral("alpha"), &status);
    QCOMPARE(status, HistoryFile::ReadStatus::Ok);
    QCOMPARE(data.days.size(), 1);
    QCOMPARE(data.days[0].day, 0);
    QCOMPARE(data.days[0].netWorth, 10000);
    QCOMPARE(data.days[0].prices[2][5], 100); // calm chance: every price 100

    session.click("btnNextDay");
    data = readSidecar(session, QStringLiteral("alpha"), &status);
    QCOMPARE(status, HistoryFile::ReadStatus::Ok);
    QCOMPARE(data.days.size(), 2);
    QCOMPARE(data.days[1].day, 1);

    // The save and the index are exactly what they always were.
    QCOMPARE(TestFiles::bytes(session.savePath(QStringLiteral("alpha"))).size(), 1600);
    QCOMPARE(SaveIndex::read(session.indexPath()), QStringList { QStringLiteral("alpha") });
    // The saves directory holds just the save and its sidecar, named after the same game.
    QCOMPARE(QDir(session.home() + QStringLiteral("/saves")).entryList(QDir::Files),
        QStringList({ QStringLiteral("alpha.bin"), QStringLiteral("alpha.history") }));
}

void TestPriceHistory::damagedSidecarStartsAfreshSilently_data()
{
    QTest::addColumn<QByteArray>("sidecar"); // null: none at all

    // One valid sidecar, built once, is damaged in different ways by the rows below.
    const QByteArray good = ownSidecar(dayFive());
    SaveData other = dayFive();
    // Same day but different money, so the digest differs and the sidecar belongs to another game.
    other.money = 12345;
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("cut in the header") << good.left(10);
    QTest::newRow("cut after the header") << good.left(30);
    QTest::newRow("cut in a day") << good.left(good.size() / 2);
    QTest::newRow("last byte missing") << good.left(good.size() - 1);
    QTest::newRow("garbage") << QByteArray(1000, '\xa5');
    QByteArray newer = good;
    newer[5] = 9;
    QTest::newRow("wrong version") << newer;
    QTest::newRow("another game's") << ownSidecar(other);
}

// Whatever the sidecar's fault, the game opens at day 5 with no message. History restarts with
// that day only, the save is untouched, and a fresh valid sidecar is written.
void TestPriceHistory::damagedSidecarStartsAfreshSilently()
{
    QFETCH(QByteArray, sidecar);
    GameSession session;
    const QString name = QStringLiteral("beta");
    store(session, name, dayFive(), sidecar);
    const QByteArray saveBefore = TestFiles::bytes(session.savePath(name));

    open(session, name);
    QCOMPARE(session.recorder.messages, QStringList());
    QVERIFY(session.shown("btnNextDay"));
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 5"));
    // History from this day on.
    QCOMPARE(keeper(session)->history().data().days.size(), 1);
    QCOMPARE(keeper(session)->history().latestDay(), 5);
    QCOMPARE(keeper(session)->history().data().fought, 0);
    QCOMPARE(TestFiles::bytes(session.savePath(name)), saveBefore);
    // The sidecar now belongs to this game.
    HistoryFile::ReadStatus status;
    QCOMPARE(readSidecar(session, name, &status).days.size(), 1);
    QCOMPARE(status, HistoryFile::ReadStatus::Ok);
}

// Days 3 to 5 come back from the sidecar. Day 5 is replaced rather than added, so there are still
// 3 days, and its worth becomes the save's 10000 instead of the sidecar's 9005.
void TestPriceHistory::ownSidecarCarriesOn()
{
    GameSession session;
    store(session, QStringLiteral("gamma"), dayFive(), ownSidecar(dayFive()));
    open(session, QStringLiteral("gamma"));
    const HistoryData &data = keeper(session)->history().data();
    QCOMPARE(data.days.size(), 3);
    QCOMPARE(data.fought, 1);
    // Day 5 is recorded again from the save itself.
    QCOMPARE(data.days.last().netWorth, 10000);
    session.click("btnNextDay");
    // The next night adds day 6, giving 4.
    QCOMPARE(readSidecar(session, QStringLiteral("gamma")).days.size(), 4);
}

// Net worth uses the price at the current exchange, index 0. The 9000 of exchange 1 and the
// purchase price of 50 both play no part.
void TestPriceHistory::netWorthIsShownOnTheGameScreen()
{
    GameSession session;
    SaveData save = dayFive();
    save.money = 2000;
    save.loan = 3000;
    save.holdings[0] = { 50, 4 }; // 4 Gold bought at 50
    save.usedCapacity = 4;
    save.exchanges[0].commodities[0].price = 700;
    save.exchanges[1].commodities[0].price = 9000;
    store(session, QStringLiteral("delta"), save, QByteArray());
    open(session, QStringLiteral("delta"));
    // At NASDAQ: 2000 + 4 x 700 - 3000.
    QCOMPARE(session.text("lblNetWorth"), QStringLiteral("Net worth: $1800"));
    QVERIFY(session.shown("btnHistory"));
    QCOMPARE(keeper(session)->history().data().days.last().netWorth, 1800);
}

void TestPriceHistory::saleInterestAndEscapesAreRecorded()
{
    GameSession session;
    SaveData save = dayFive();
    save.holdings[1] = { 300, 10 }; // 10 Silver at 300
    save.usedCapacity = 10;
    save.loan = 1000;
    save.loanDays = 1;
    save.exchanges[0].commodities[1].price = 800;
    store(session, QStringLiteral("eps"), save, QByteArray());
    open(session, QStringLiteral("eps"));

    emit session.find<QTableWidget>("tableWidget_2")->cellClicked(1, 0);
    session.click("btnSell");
    // The sell dialog is found by being the visible one, not through the window.
    auto *sell = shownDialog<SellDialog>();
    QVERIFY(sell);
    QSpinBox *units = nullptr;
    QPushButton *sellButton = nullptr;
    QVERIFY(findIn(sell, "spinBox", &units));
    QVERIFY(findIn(sell, "pushButton_2", &sellButton));
    // 6 of the 10 Silver units are sold at 800, bought at 300. The best sale records exactly these
    // figures.
    units->setValue(6);
    sellButton->click();

    // Zombies (2 of 4), a run that works (1 of 3); the escape ends the day.
    session.random.append({ 2, 1 });
    session.click("btnNextDay");
    session.click("btnRun");
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 6"));

    const HistoryData data = readSidecar(session, QStringLiteral("eps"));
    QVERIFY(data.hasBestSale);
    QCOMPARE(data.bestSale.commodity, 1);
    QCOMPARE(data.bestSale.units, 6);
    QCOMPARE(data.bestSale.boughtAt, 300);
    QCOMPARE(data.bestSale.soldAt, 800);
    QCOMPARE(data.interestPaid, 200); // 1000 grows to 1200
    QCOMPARE(data.ranFrom, 1);
    QCOMPARE(data.fought, 0);
    QVERIFY(!data.ended);
}

// A save at day 30 is on its last day, so the next night ends the game and opens the report.
void TestPriceHistory::dayLimitShowsReportAndHighScoresReopensIt()
{
    GameSession session;
    SaveData save = GameSession::freshGame();
    save.day = 30;
    save.money = 4321;
    store(session, QStringLiteral("zeta"), save, QByteArray());
    open(session, QStringLiteral("zeta"));
    QVERIFY(!shownDialog<GameReportDialog>());
    session.click("btnNextDay");

    QCOMPARE(session.recorder.last(),
        QStringLiteral("You've reached 30 days! Start a new game and beat your high score!"));
    auto *report = shownDialog<GameReportDialog>();
    QVERIFY(report);
    QLabel *headline = nullptr;
    QLabel *finalMoney = nullptr;
    QPushButton *back = nullptr;
    QVERIFY(findIn(report, "lblHeadline", &headline));
    QVERIFY(findIn(report, "lblFinalMoney", &finalMoney));
    QVERIFY(findIn(report, "btnBack", &back));
    QCOMPARE(headline->text(), QStringLiteral("zeta: you lasted all 30 days."));
    QVERIFY(finalMoney->text().startsWith(QStringLiteral("Final money: $4321")));
    QCOMPARE(report->chart()->series().size(), 2);
    // The report's second series is the net-worth line.
    const auto *worth = qobject_cast<QLineSeries *>(report->chart()->series().last());
    // Day 30 only: the night after the last day is not played.
    QCOMPARE(worth->count(), 1);
    QCOMPARE(worth->at(0).x(), 30.0);
    QVERIFY(readSidecar(session, QStringLiteral("zeta")).ended);
    back->click();
    // Back only hides the report. The high-score list later shows the very same dialog object
    // again.
    QVERIFY(!report->isVisible());

    session.click("btnHighScores");
    auto *scores = shownDialog<HighScores>();
    QTableWidget *games = nullptr;
    QVERIFY(findIn(scores, "tableWidget", &games));
    // A click in a finished game's row reopens its report.
    emit games->cellClicked(0, 1);
    QCOMPARE(shownDialog<GameReportDialog>(), report);
}

// The save keeps the day of death and zero health, so reopening it shows the death message and the
// report again instead of resuming play.
void TestPriceHistory::deathInEncounterIsFinal()
{
    GameSession session;
    SaveData save = dayFive();
    save.health = 5;
    store(session, QStringLiteral("eta"), save, QByteArray());
    open(session, QStringLiteral("eta"));

    session.random.append({ 2, 0 }); // zombies; the run fails and 7 damage kills
    session.click("btnNextDay");
    session.click("btnRun");
    QCOMPARE(session.recorder.last(), QStringLiteral("You are dead ! Start a new game."));
    auto *report = shownDialog<GameReportDialog>();
    QVERIFY(report);
    QLabel *encounters = nullptr;
    QVERIFY(findIn(report, "lblEncounters", &encounters));
    QVERIFY(encounters->text().endsWith(QStringLiteral("1 lost")));
    QLabel *headline = nullptr;
    QVERIFY(findIn(report, "lblHeadline", &headline));
    QCOMPARE(headline->text(), QStringLiteral("eta: you did not survive day 5."));
    // The save holds the death, on the day it came, and the sidecar agrees.
    SaveData after;
    QCOMPARE(SaveFile::read(session.savePath(QStringLiteral("eta")), &after), SaveFile::ReadStatus::Ok);
    QCOMPARE(after.health, 0);
    QCOMPARE(after.day, save.day);
    const HistoryData data = readSidecar(session, QStringLiteral("eta"));
    QCOMPARE(data.lost, 1);
    QVERIFY(data.ended);
    report->close();

    // Opening it again cannot undo the death.
    session.recorder.messages.clear();
    open(session, QStringLiteral("eta"));
    QCOMPARE(session.recorder.messages, QStringList { QStringLiteral("You are dead ! Start a new game.") });
    QVERIFY(session.shown("btnNew"));
    QVERIFY(!session.shown("btnNextDay"));
    report = shownDialog<GameReportDialog>();
    QVERIFY(report);
    QVERIFY(readSidecar(session, QStringLiteral("eta")).ended);
    report->close();

    session.click("btnHighScores");
    QTableWidget *games = nullptr;
    QVERIFY(findIn(shownDialog<HighScores>(), "tableWidget", &games));
    // A click in column 0 of a finished game opens the report as well.
    emit games->cellClicked(0, 0);
    QVERIFY(shownDialog<GameReportDialog>());
}

// A game still being played has no report. Clicking its high-score row gives a message instead.
void TestPriceHistory::runningGameHasNoReportYet()
{
    GameSession session;
    session.newGame(QStringLiteral("theta"));
    // Removes the new game's intro from the recorder, so only the high-score answer remains to
    // compare.
    session.recorder.take();
    session.click("btnHighScores");
    QTableWidget *games = nullptr;
    QVERIFY(findIn(shownDialog<HighScores>(), "tableWidget", &games));
    emit games->cellClicked(0, 2);
    QVERIFY(!shownDialog<GameReportDialog>());
    QCOMPARE(session.recorder.messages,
        QStringList {
            QStringLiteral("\"theta\" is still being played. Its report is ready when the game ends.") });
}

void TestPriceHistory::historyViewDrawsEveryExchangeAndTheAveragePrice()
{
    GameSession session;
    SaveData save = dayFive();
    save.holdings[3] = { 250, 2 }; // Copper held at an average of 250
    save.usedCapacity = 2;
    // Copper price per exchange, in exchange order. The cheapest is a tie at 120 between NYSE and
    // Tokyo, and the label names NYSE, the earlier of the two.
    const qint32 copper[] = { 400, 120, 9000, 120, 800 };
    for (int e = 0; e < SaveData::ExchangeCount; ++e)
        save.exchanges[e].commodities[3].price = copper[e];
    store(session, QStringLiteral("iota"), save, ownSidecar(save));
    open(session, QStringLiteral("iota"));

    session.click("btnHistory");
    auto *view = shownDialog<HistoryDialog>();
    QVERIFY(view);
    view->setCommodity(3);
    QLabel *extremes = nullptr;
    QVERIFY(findIn(view, "lblExtremes", &extremes));
    QCOMPARE(extremes->text(),
        QStringLiteral("Day 5: Copper is cheapest at NYSE ($120) and dearest at EuroNext ($9000). "
                       "You hold 2 at an average of $250."));
    const QList<QAbstractSeries *> series = view->chart()->series();
    // Five exchange lines plus the average-paid line.
    QCOMPARE(series.size(), 6);
    QStringList names;
    for (QAbstractSeries *s : series)
        names << s->name();
    QCOMPARE(names, QStringList({ "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE", "Avg. paid" }));
    // Days 3, 4 and 5 (the sidecar's prices of days 3 and 4 are 0).
    QCOMPARE(qobject_cast<QLineSeries *>(series[2])->count(), 3);
    // Series 2 is EuroNext. Its third point is day 5 at 9000.
    QCOMPARE(qobject_cast<QLineSeries *>(series[2])->at(2), QPointF(5, 9000));
    QVERIFY(series.last()->isVisible());
    QStringList titles;
    for (QAbstractAxis *axis : view->chart()->axes())
        titles << axis->titleText();
    QCOMPARE(titles, QStringList({ "Day", "Price ($)" }));

    // Gold is not held: no average line.
    view->setCommodity(0);
    // The list was fetched before the switch. Reading it again works only because setCommodity
    // keeps the same series objects and just hides the average line.
    QVERIFY(!series.last()->isVisible());
}

QTEST_MAIN(TestPriceHistory)
#include "tst_pricehistory.moc"
