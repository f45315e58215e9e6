// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// A power cut at any moment of a new game, of a day and of a day of a game
// whose name is too long for the usual temporary file: every disk the cut can
// leave is built (see CrashStates) and opened the way the game opens it.

#include "crashstates.h"
#include "historyfile.h"
#include "recordingfilesystem.h"
#include "savedata.h"
#include "savefile.h"
#include "saveindex.h"
#include "savename.h"
#include "savepaths.h"
#include "savewriter.h"
#include "skippingfilewriter.h"
#include "strictwarnings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

SaveData gameOnDay(int day)
{
    static const char *const Exchanges[] = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
    static const char *const Commodities[] = { "Gold", "Silver", "Platinum", "Copper", "Sweet Crude",
        "Brent Crude", "Uranium", "Natural gas", "Chocolate", "Coffee" };
    SaveData data;
    data.day = day;
    data.money = 10000 + 700 * day;
    data.playerName = QStringLiteral("Me");
    data.capacity = 100;
    data.usedCapacity = day;
    data.ammo = 5;
    data.health = 100;
    for (int i = 0; i < SaveData::CommodityCount; ++i)
        data.holdings[i] = { i == 0 ? 500 : 0, i == 0 ? day : 0 };
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        data.exchanges[e].name = QLatin1String(Exchanges[e]);
        for (int i = 0; i < SaveData::CommodityCount; ++i)
            data.exchanges[e].commodities[i]
                = { QLatin1String(Commodities[i]), 100 + 37 * e + 11 * i + 13 * day, 50 + i };
    }
    return data;
}

HistoryData historyUpTo(int lastDay)
{
    HistoryData history;
    for (int day = 0; day <= lastDay; ++day) {
        const SaveData game = gameOnDay(day);
        HistoryData::Day entry;
        entry.day = day;
        entry.netWorth = game.money;
        for (int e = 0; e < HistoryData::ExchangeCount; ++e) {
            for (int i = 0; i < HistoryData::CommodityCount; ++i)
                entry.prices[e][i] = game.exchanges[e].commodities[i].price;
        }
        history.days.append(entry);
    }
    history.ranFrom = lastDay / 2;
    return history;
}

// What the main window asks of the save layer when it saves (MainWindow::
// saveGame, then HistoryKeeper::saved): the save, and its sidecar only once
// the save is written. Each writer skips bytes it wrote last.
class WindowSaves
{
public:
    void saveGame(const QString &savePath, int day)
    {
        QByteArray bytes;
        if (!saveWriter.write(savePath, gameOnDay(day), &bytes))
            return;
        HistoryFile::writeEncoded(HistoryFile::pathForSave(savePath),
            HistoryFile::encode(HistoryFile::saveDigest(bytes), historyUpTo(day)), &sidecarWriter);
    }

private:
    SaveWriter saveWriter;
    SkippingFileWriter sidecarWriter;
};

// One game as the game sees it: what opening it reads.
struct GameView
{
    SaveFile::ReadStatus save = SaveFile::ReadStatus::Missing;
    QByteArray saveBytes; // the save as read, encoded again
    HistoryFile::ReadStatus history = HistoryFile::ReadStatus::Missing;
    HistoryData historyData;

    bool operator==(const GameView &other) const
    {
        return save == other.save && saveBytes == other.saveBytes && history == other.history
            && (history != HistoryFile::ReadStatus::Ok || historyData == other.historyData);
    }
};

// The home directory as the game sees it at start-up and when it lists and
// opens games: the leftovers of interrupted writes removed, the index read,
// each listed game opened with its sidecar; and what the list misses.
struct HomeView
{
    SaveIndex::ReadStatus index = SaveIndex::ReadStatus::Missing;
    QStringList names;
    QMap<QString, GameView> games;
    QStringList unlistedSaves; // complete saves the list does not name
    QStringList strayFiles; // neither index, save nor sidecar, after the clean-up

    bool operator==(const HomeView &other) const
    {
        return index == other.index && names == other.names && games == other.games
            && unlistedSaves == other.unlistedSaves && strayFiles == other.strayFiles;
    }
};

HomeView look(const QString &home)
{
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    HomeView view;
    SavePaths::removeLeftoverWrites();
    view.names = SaveIndex::read(SavePaths::indexPath(), &view.index);
    for (const QString &name : std::as_const(view.names)) {
        GameView game;
        SaveData data;
        if (SaveName::check(name) == SaveName::Verdict::Ok)
            game.save = SaveFile::read(SavePaths::savePath(name), &data);
        else
            game.save = SaveFile::ReadStatus::Corrupt;
        if (game.save == SaveFile::ReadStatus::Ok) {
            QBuffer buffer(&game.saveBytes);
            buffer.open(QIODevice::WriteOnly);
            SaveFile::write(buffer, data);
            game.history = HistoryFile::read(SavePaths::savePath(name).chopped(4) + QLatin1String(".history"),
                HistoryFile::saveDigest(game.saveBytes), &game.historyData);
        }
        view.games.insert(name, game);
    }
    const QDir saves(SavePaths::saveDirectory());
    for (const QString &file : saves.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        SaveData data;
        if (file.endsWith(QLatin1String(".bin")) && !view.names.contains(file.chopped(4))
            && SaveFile::read(saves.filePath(file), &data) == SaveFile::ReadStatus::Ok)
            view.unlistedSaves << file;
        if (!file.endsWith(QLatin1String(".bin")) && !file.endsWith(QLatin1String(".history")))
            view.strayFiles << file;
    }
    for (const QString &file : QDir(home).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (file != QLatin1String("saves.bin"))
            view.strayFiles << file;
    }
    qputenv("HOME", previousHome);
    return view;
}

// Empty when `seen` is sound after a cut between `before` and `after`.
QStringList faultsOf(const HomeView &seen, const HomeView &before, const HomeView &after)
{
    QStringList faults;
    if (seen.index != SaveIndex::ReadStatus::Ok && seen.index != before.index)
        faults << QStringLiteral("the index cannot be read whole");
    if (seen.names != before.names && seen.names != after.names)
        faults << QStringLiteral("the index lists %1").arg(seen.names.join(QLatin1Char(',')));
    for (const QString &file : seen.unlistedSaves)
        faults << QStringLiteral("the complete save %1 is missing from the list").arg(file);
    if (!seen.strayFiles.isEmpty())
        faults << QStringLiteral("left behind: %1").arg(seen.strayFiles.join(QLatin1Char(',')));
    for (auto it = seen.games.cbegin(); it != seen.games.cend(); ++it) {
        const GameView &game = it.value();
        const bool wasListed = before.games.contains(it.key());
        const GameView was = before.games.value(it.key());
        const GameView will = after.games.value(it.key());
        const QString name = it.key().left(12);
        if (game.save != SaveFile::ReadStatus::Ok) {
            // Opening it says so and writes nothing: sound only where no game was lost.
            if (wasListed && was.save == SaveFile::ReadStatus::Ok)
                faults << QStringLiteral("%1: its save no longer opens (%2)").arg(name).arg(int(game.save));
        } else if (was.save == SaveFile::ReadStatus::Ok && game.saveBytes == was.saveBytes) {
            if (!(game == was))
                faults << QStringLiteral("%1: the previous save with a history that is not its own (%2)")
                              .arg(name)
                              .arg(int(game.history));
        } else if (will.save == SaveFile::ReadStatus::Ok && game.saveBytes == will.saveBytes) {
            // The sidecar follows its save: one that has not caught up is
            // refused by its digest, and the history starts afresh.
            if (!(game == will) && game.history != HistoryFile::ReadStatus::OtherGame
                && game.history != HistoryFile::ReadStatus::Missing)
                faults << QStringLiteral("%1: the new save with a damaged history (%2)")
                              .arg(name)
                              .arg(int(game.history));
        } else {
            faults << QStringLiteral("%1: a save that is neither the previous nor the new one").arg(name);
        }
    }
    return faults;
}

enum class Scenario { NewGame, Day, LongNamedDay };

} // namespace

Q_DECLARE_METATYPE(Scenario)

class TestPowerCut : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyDiskACutLeavesOpensSoundly_data();
    void everyDiskACutLeavesOpensSoundly();

private:
    std::unique_ptr<QTemporaryDir> work;
    QString home;
    QByteArray previousHome;
};

void TestPowerCut::init()
{
    StrictWarnings::enable();
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    home = work->path() + QLatin1String("/home");
    QVERIFY(QDir().mkpath(home + QLatin1String("/saves")));
    previousHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
}

void TestPowerCut::cleanup()
{
    qputenv("HOME", previousHome);
    QLoggingCategory::setFilterRules(QString());
}

void TestPowerCut::everyDiskACutLeavesOpensSoundly_data()
{
    QTest::addColumn<Scenario>("scenario");

    QTest::newRow("new game") << Scenario::NewGame;
    QTest::newRow("a day") << Scenario::Day;
    // 250 bytes: "<name>.bin.XXXXXX" would be too long, and so is "<name>.history".
    QTest::newRow("a day of a game with a 250-byte name") << Scenario::LongNamedDay;
}

void TestPowerCut::everyDiskACutLeavesOpensSoundly()
{
    QFETCH(Scenario, scenario);

    const QString first
        = scenario == Scenario::LongNamedDay ? QString(250, QLatin1Char('n')) : QStringLiteral("first");
    const QString second = QStringLiteral("second");
    // The game as it stands when the cut comes: one listed game on day 3,
    // saved by the window that now plays it.
    WindowSaves window;
    QVERIFY(SaveIndex::write(SavePaths::indexPath(), { first }));
    window.saveGame(SavePaths::savePath(first), 3);
    QVERIFY(QFile::exists(SavePaths::savePath(first)));
    if (scenario == Scenario::NewGame) {
        // A sidecar left by an earlier game of the new name whose save is gone.
        WindowSaves earlier;
        earlier.saveGame(SavePaths::savePath(second), 9);
        QVERIFY(QFile::remove(SavePaths::savePath(second)));
    }
    const CrashStates::Disk before = CrashStates::snapshot(home);

    QVector<FileOperation> operations;
    {
        RecordingFileSystem recorder;
        if (scenario == Scenario::NewGame) {
            // MainWindow::on_btnNew_clicked: the name is listed first, then
            // startNewGame drops the stale sidecar, saves, and saves again in
            // its redraw.
            WindowSaves newGame;
            QVERIFY(SaveIndex::write(SavePaths::indexPath(), { first, second }));
            QVERIFY(SavePaths::ensureSaveDirectory());
            QVERIFY(HistoryFile::remove(HistoryFile::pathForSave(SavePaths::savePath(second))));
            newGame.saveGame(SavePaths::savePath(second), 0);
            newGame.saveGame(SavePaths::savePath(second), 0);
        } else {
            // MainWindow::on_btnNextDay_clicked: the redraw saves, then the day saves again.
            window.saveGame(SavePaths::savePath(first), 4);
            window.saveGame(SavePaths::savePath(first), 4);
        }
        operations = recorder.operations();
    }
    const CrashStates::Disk after = CrashStates::snapshot(home);
    QVERIFY(after != before);

    // Without a sync between them, n renames and creates can persist in 2^n
    // ways and each unsynced write in 5: the limit stops a sequence that
    // syncs too little from running for minutes.
    const CrashStates::Result crashes = CrashStates::build(home, before, operations, 4096);
    QVERIFY2(crashes.error.isEmpty(), qPrintable(crashes.error));

    // Damaged disks are what this test is about: their warnings are expected.
    QLoggingCategory::setFilterRules(QStringLiteral("plaguetrade.saves=false"));
    const QString states = work->path() + QLatin1String("/states");
    QVERIFY(QDir().mkpath(states));
    auto lookAt = [&states](const CrashStates::Disk &disk, int number) {
        const QString root = states + QLatin1Char('/') + QString::number(number);
        return CrashStates::materialise(disk, root) ? look(root) : HomeView();
    };
    const HomeView wasSeen = lookAt(before, -1);
    const HomeView willBeSeen = lookAt(after, -2);
    QVERIFY(wasSeen.games.value(first).save == SaveFile::ReadStatus::Ok);
    QVERIFY(!(wasSeen == willBeSeen));

    int previous = 0;
    int next = 0;
    int listedWithoutSave = 0; // opening it says so and writes nothing
    int historyAfresh = 0; // the new save, its sidecar not yet caught up
    int unsound = 0;
    QStringList faults;
    for (int i = 0; i < crashes.states.size(); ++i) {
        const HomeView seen = lookAt(crashes.states[i], i);
        const QStringList found = faultsOf(seen, wasSeen, willBeSeen);
        if (!found.isEmpty()) {
            ++unsound;
            if (faults.size() < 10)
                faults << QStringLiteral("disk %1: %2").arg(i).arg(found.join(QLatin1String("; ")));
        } else if (seen == wasSeen) {
            ++previous;
        } else if (seen == willBeSeen) {
            ++next;
        } else if (std::any_of(seen.games.cbegin(), seen.games.cend(),
                       [](const GameView &game) { return game.save != SaveFile::ReadStatus::Ok; })) {
            ++listedWithoutSave;
        } else {
            ++historyAfresh;
        }
    }
    QLoggingCategory::setFilterRules(QString());

    QStringList recorded;
    for (const FileOperation &operation : std::as_const(operations))
        recorded << operation.describe(home);
    qInfo().noquote() << "recorded:\n  " + recorded.join(QLatin1String("\n  "));
    qInfo().noquote() << QStringLiteral("%1 operations, %2 cuts, %3 disks built (at most %4 for one cut), "
                                        "%5 distinct disks opened: %6 the previous game, %7 the new one, %8 "
                                        "a listed game whose save is not there yet, %9 the new save with its "
                                        "history started afresh, %10 unsound")
                             .arg(operations.size())
                             .arg(crashes.cuts)
                             .arg(crashes.built)
                             .arg(crashes.largestCut)
                             .arg(crashes.states.size())
                             .arg(previous)
                             .arg(next)
                             .arg(listedWithoutSave)
                             .arg(historyAfresh)
                             .arg(unsound);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(previous > 0 && next > 0);

    // What the window had written when the cut came stays: a cut after the
    // last operation leaves the new game and nothing else.
    const CrashStates::Result done = CrashStates::build(home, before, operations, 4096, operations.size());
    QVERIFY2(done.error.isEmpty(), qPrintable(done.error));
    QLoggingCategory::setFilterRules(QStringLiteral("plaguetrade.saves=false"));
    for (int i = 0; i < done.states.size(); ++i)
        QVERIFY2(lookAt(done.states[i], -3 - i) == willBeSeen, qPrintable(QStringLiteral("disk %1").arg(i)));
}

QTEST_GUILESS_MAIN(TestPowerCut)
#include "tst_powercut.moc"
