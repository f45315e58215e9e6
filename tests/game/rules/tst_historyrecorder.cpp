// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "cityinfo.h"
#include "historyfile.h"
#include "historyrecorder.h"
#include "savefile.h"
#include "savepaths.h"
#include "strictwarnings.h"
#include "warninglog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks HistoryRecorder against real files under a temporary HOME. Each test starts or opens a
// game by save path and feeds it saved states, encounter results, game ends and sales. It then
// reads the sidecar back through HistoryFile with the digest of a chosen state, to see which state
// the sidecar is tied to. init points HOME at a fresh temporary directory and creates the save
// directory before each test, and cleanup puts HOME back. The metatype declaration lets StoredGame
// verdicts be a column of storedGame's data table.
Q_DECLARE_METATYPE(HistoryRecorder::StoredGame)

namespace {
// A state as the window would save it on `day`, every price at `price`.
SaveData state(qint32 day, qint32 money, qint32 health = 100, qint32 price = 1000)
{
    SaveData save;
    save.day = day;
    save.money = money;
    save.health = health;
    save.playerName = QStringLiteral("Me");
    // Exchange names are X0, X1 and so on, and commodity names are CityInfo's defaults, so two
    // states built here differ only in day, money, health and price: state(1, 500) and state(1,
    // 12000) differ by money alone.
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        save.exchanges[e].name = QStringLiteral("X%1").arg(e);
        for (int i = 0; i < SaveData::CommodityCount; ++i) {
            save.exchanges[e].commodities[i].name = CityInfo::defaultCommodityName(i);
            save.exchanges[e].commodities[i].price = price;
        }
    }
    return save;
}

// The sidecar at path as it was written for `save`, or a failed read.
HistoryFile::ReadStatus sidecar(const QString &path, const SaveData &save, HistoryData *data)
{
    // A sidecar written for a different state reads back as OtherGame instead of Ok, which is how
    // the tests tell which save a sidecar follows.
    return HistoryFile::read(path, HistoryFile::saveDigest(save), data);
}
} // namespace

class TestHistoryRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sidecarFollowsOnlyWrittenSaves();
    void newGameRemovesAnOldSidecar();
    void openedGameKeepsItsOwnHistoryOnly_data();
    void openedGameKeepsItsOwnHistoryOnly();
    void deathInAnEncounterIsRecordedWithoutASave();
    void endOfAGameIsRecordedOnce();
    void nothingIsRecordedWithoutAGame();
    void saleAtTheMarketPrice();
    void storedGame_data();
    void storedGame();

private:
    QString savePath(const QString &name) const { return SavePaths::savePath(name); }

    // Owns the temporary HOME; resetting it in cleanup deletes every save and sidecar the test
    // wrote.
    std::unique_ptr<QTemporaryDir> home;
    // HOME as found before init, restored by cleanup so later tests and the runner see it
    // unchanged.
    QByteArray previousHome;
};

void TestHistoryRecorder::init()
{
    StrictWarnings::enable();
    home = std::make_unique<QTemporaryDir>();
    previousHome = qgetenv("HOME");
    // Set before any SavePaths call, so the save directory created below lies inside the temporary
    // HOME.
    qputenv("HOME", home->path().toLocal8Bit());
    // Tests write sidecars next to saves without creating the directory, so it has to exist first.
    QVERIFY(SavePaths::ensureSaveDirectory());
}

void TestHistoryRecorder::cleanup()
{
    qputenv("HOME", previousHome);
    home.reset();
}

void TestHistoryRecorder::sidecarFollowsOnlyWrittenSaves()
{
    HistoryRecorder recorder;
    const QString path = savePath(QStringLiteral("alpha"));
    recorder.startGame(path);
    QCOMPARE(recorder.sidecarPath(), HistoryFile::pathForSave(path));
    QCOMPARE(recorder.gameName(), QStringLiteral("alpha"));

    const SaveData day0 = state(0, 10000);
    // The third argument says the save was written, so the sidecar is written too, tied to day0's
    // digest and holding one day.
    QVERIFY(recorder.saved(day0, 0, true));
    HistoryData data;
    QCOMPARE(sidecar(recorder.sidecarPath(), day0, &data), HistoryFile::ReadStatus::Ok);
    QCOMPARE(data.days.size(), 1);

    // A save that failed leaves the sidecar of the save on disk as it was,
    // while the history in memory goes on.
    const SaveData day1 = state(1, 9000);
    // With the written flag false the call still returns true and day 1 reaches memory, yet the
    // sidecar keeps day0's digest and one day, so day1's digest gets OtherGame.
    QVERIFY(recorder.saved(day1, 2, false));
    QCOMPARE(recorder.history().latestDay(), 1);
    QCOMPARE(sidecar(recorder.sidecarPath(), day0, &data), HistoryFile::ReadStatus::Ok);
    QCOMPARE(data.days.size(), 1);
    QCOMPARE(sidecar(recorder.sidecarPath(), day1, &data), HistoryFile::ReadStatus::OtherGame);

    // The save's own bytes tie the sidecar as well as its values do.
    QVERIFY(SaveFile::write(path, day1));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The fourth argument hands over the bytes just written; with them the sidecar is rewritten,
    // reads Ok against day1 and holds both days.
    QVERIFY(recorder.saved(day1, 2, true, file.readAll()));
    QCOMPARE(sidecar(recorder.sidecarPath(), day1, &data), HistoryFile::ReadStatus::Ok);
    QCOMPARE(data.days.size(), 2);
    QCOMPARE(recorder.current().money, 9000);
}

void TestHistoryRecorder::newGameRemovesAnOldSidecar()
{
    const QString path = savePath(QStringLiteral("beta"));
    const QString oldSidecar = HistoryFile::pathForSave(path);
    // An empty history under some state's digest plays the role of a sidecar left at this path;
    // startGame must delete it and start with latestDay -1.
    QVERIFY(HistoryFile::write(oldSidecar, HistoryFile::saveDigest(state(5, 1)), HistoryData()));
    HistoryRecorder recorder;
    recorder.startGame(path);
    QVERIFY(!QFile::exists(oldSidecar));
    QCOMPARE(recorder.history().latestDay(), -1);
}

void TestHistoryRecorder::openedGameKeepsItsOwnHistoryOnly_data()
{
    QTest::addColumn<bool>("sidecarOfThisSave");
    QTest::addColumn<int>("daysKnown");

    QTest::newRow("its own sidecar") << true << 2;
    // Opening with state(1, 500) gives a digest unlike day1's, so the first recorder's sidecar is
    // refused, logged, and the history starts with no days.
    QTest::newRow("a sidecar of another state starts afresh") << false << 0;
}

void TestHistoryRecorder::openedGameKeepsItsOwnHistoryOnly()
{
    QFETCH(bool, sidecarOfThisSave);
    WarningLog log("plaguetrade.saves"); // a foreign sidecar is logged
    const QString path = savePath(QStringLiteral("gamma"));
    const SaveData day0 = state(0, 10000);
    const SaveData day1 = state(1, 12000);
    {
        // This recorder is destroyed at the end of the block, before the second one opens the same
        // save, so only its files carry over.
        HistoryRecorder first;
        first.startGame(path);
        first.saved(day0, 0, true);
        first.saved(day1, 0, true);
    }
    HistoryRecorder recorder;
    recorder.openGame(path, sidecarOfThisSave ? day1 : state(1, 500));
    QTEST(int(recorder.history().data().days.size()), "daysKnown");
    QVERIFY(!recorder.history().data().ended);
}

void TestHistoryRecorder::deathInAnEncounterIsRecordedWithoutASave()
{
    HistoryRecorder recorder;
    recorder.startGame(savePath(QStringLiteral("delta")));
    const SaveData day3 = state(3, 10000);
    recorder.saved(day3, 1, true);
    // A lost encounter with no save after it must still reach the sidecar, which stays tied to
    // day3's digest and counts one loss.
    recorder.encounterEnded(GameHistory::EncounterEnd::Lost);
    HistoryData data;
    QCOMPARE(sidecar(recorder.sidecarPath(), day3, &data), HistoryFile::ReadStatus::Ok);
    QCOMPARE(data.lost, 1);
}

void TestHistoryRecorder::endOfAGameIsRecordedOnce()
{
    HistoryRecorder recorder;
    recorder.startGame(savePath(QStringLiteral("epsilon")));
    const SaveData day30 = state(30, 20000);
    recorder.saved(day30, 0, true);
    const SaveData day31 = state(31, 25000);
    // gameEnded returns true and records day 31 in memory, while the sidecar keeps the digest of
    // the day-30 save already on disk.
    QVERIFY(recorder.gameEnded(day31, 0));
    QVERIFY(recorder.history().data().ended);
    QCOMPARE(recorder.history().latestDay(), 31);
    QCOMPARE(recorder.current().money, 25000);
    // The sidecar is tied to the save on disk (day 30) and knows the end.
    HistoryData data;
    QCOMPARE(sidecar(recorder.sidecarPath(), day30, &data), HistoryFile::ReadStatus::Ok);
    QVERIFY(data.ended);

    // A second end (the save written after it) records nothing more.
    QVERIFY(recorder.gameEnded(state(31, 1), 0));
    // Money is still 25000 from the first end, so the second state, with money 1, was not
    // recorded.
    QCOMPARE(recorder.current().money, 25000);

    // A finished save that is opened is not played on: it stays as it ended.
    HistoryRecorder opened;
    opened.openGame(savePath(QStringLiteral("epsilon")), day30);
    QVERIFY(!opened.history().data().ended);
    HistoryRecorder finished;
    // No save or sidecar exists for zeta; the opened state is past day 30, and the later end
    // records nothing, so current keeps its money 7.
    finished.openGame(savePath(QStringLiteral("zeta")), state(31, 7));
    QVERIFY(finished.gameEnded(state(40, 1), 0));
    QCOMPARE(finished.current().money, 7);
}

void TestHistoryRecorder::nothingIsRecordedWithoutAGame()
{
    HistoryRecorder recorder;
    // Before startGame or openGame there is no game: both calls return false and nothing is
    // written into the save directory.
    QVERIFY(!recorder.saved(state(1, 1), 0, true));
    QVERIFY(!recorder.gameEnded(state(31, 1), 0));
    QCOMPARE(recorder.history().latestDay(), -1);
    QVERIFY(QDir(SavePaths::saveDirectory()).isEmpty());
}

void TestHistoryRecorder::saleAtTheMarketPrice()
{
    HistoryRecorder recorder;
    recorder.startGame(savePath(QStringLiteral("eta")));
    CityInfo player;
    player.setPrice(2, 100);
    player.setQuantity(2, 10);
    CityInfo market;
    market.setPrice(2, 250);
    // saleStarting takes the holding of commodity 2, ten units at 100, before the quantity drops
    // to 4; saleDone prices the 10 - 4 = 6 units at 250, a profit of 6 * 150 = 900.
    recorder.saleStarting(player);
    player.setQuantity(2, 4);
    recorder.saleDone(player, market, 3);
    // Six units bought at 100 and sold at 250.
    QVERIFY(recorder.history().data().hasBestSale);
    const HistoryData::Sale best = recorder.history().data().bestSale;
    QCOMPARE(best.commodity, 2);
    QCOMPARE(best.units, 6);
    QCOMPARE(best.exchange, 3);
    QCOMPARE(best.profit(), qint64(6 * 150));
}

void TestHistoryRecorder::storedGame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("day"); // -1: no save at all
    QTest::addColumn<int>("health");
    QTest::addColumn<bool>("endedInTheSidecar");
    QTest::addColumn<HistoryRecorder::StoredGame>("verdict");

    using S = HistoryRecorder::StoredGame;
    // Day 31 is past the 30-day limit, so the save counts as ended even with health left.
    QTest::newRow("day limit passed") << "a" << 31 << 50 << false << S::Ended;
    QTest::newRow("no health left") << "b" << 12 << 0 << false << S::Ended;
    // Health below 0 is never written: such a file is not a save of ours.
    QTest::newRow("negative health") << "c" << 12 << -3 << false << S::Damaged;
    // A death in an encounter writes no save: the sidecar knows it.
    QTest::newRow("died in an encounter") << "d" << 12 << 40 << true << S::Ended;
    QTest::newRow("still running") << "e" << 12 << 40 << false << S::Running;
    // Day -1 writes no file, so readStored finds nothing to read.
    QTest::newRow("no save") << "f" << -1 << 0 << false << S::Damaged;
    // The file is written one level above the save directory, where this name points, and
    // readStored must still refuse it as Damaged.
    QTest::newRow("a name outside the save directory") << "../f" << 31 << 0 << false << S::Damaged;
}

void TestHistoryRecorder::storedGame()
{
    QFETCH(QString, name);
    QFETCH(int, day);
    QFETCH(int, health);
    QFETCH(bool, endedInTheSidecar);
    WarningLog log("plaguetrade.saves"); // damaged saves are logged
    if (day >= 0) {
        // Each row writes a save and a sidecar tied to it by digest; from the row, the sidecar
        // takes only its ended flag.
        const SaveData save = state(day, 4321, health);
        const QString path = SavePaths::saveDirectory() + QLatin1Char('/') + SavePaths::saveFileName(name);
        QVERIFY(SaveFile::write(path, save));
        HistoryData data;
        data.ended = endedInTheSidecar;
        QVERIFY(HistoryFile::write(HistoryFile::pathForSave(path), HistoryFile::saveDigest(save), data));
    }
    SaveData save;
    GameHistory history;
    // readStored takes the name, not a path, and fills the save and the history; only the
    // encounter-death row checks the history, since its end is known from the sidecar alone.
    QTEST(HistoryRecorder::readStored(name, &save, &history), "verdict");
    if (QTest::currentDataTag() == QByteArray("died in an encounter"))
        QVERIFY(history.data().ended);
}

QTEST_GUILESS_MAIN(TestHistoryRecorder)
#include "tst_historyrecorder.moc"
