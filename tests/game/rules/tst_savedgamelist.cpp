// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "filesizelimit.h"
#include "savedgamelist.h"
#include "savefile.h"
#include "saveindex.h"
#include "savepaths.h"
#include "strictwarnings.h"
#include "testfiles.h"
#include "warninglog.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Checks SavedGameList, the list of game names kept in the save index, under a temporary HOME.
// Loading creates or reads the index and removes leftovers. Adding a name is judged and written
// through to the index, and opening a name returns a verdict with the save's data and path. Scores
// read the index again from disk. Each test writes the index and save files it needs through
// SaveIndex and SaveFile before it builds the list, and compares the list's names with what
// SaveIndex reads back. The metatype declarations let the three enums be data-table columns.
Q_DECLARE_METATYPE(SavedGameList::NewGameVerdict)
Q_DECLARE_METATYPE(SavedGameList::OpenVerdict)
Q_DECLARE_METATYPE(SavedGameList::IndexState)

namespace {
// The text the list shows when it holds no games; a new game may not take it as a name, and
// opening it with an empty list reports NoGames.
const QString placeholder = QStringLiteral("No saves");

// A small readable save with only day, money, health and player name set; open compares money
// against this to see whether anything was read.
SaveData game(qint32 day, qint32 money)
{
    SaveData save;
    save.day = day;
    save.money = money;
    save.health = 100;
    save.playerName = QStringLiteral("Me");
    return save;
}
} // namespace

class TestSavedGameList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstStartCreatesAnEmptyIndex();
    void loadListsTheIndexAndClearsLeftovers();
    void newGame_data();
    void newGame();
    void refusedIndexesAreNeverWrittenBack_data();
    void refusedIndexesAreNeverWrittenBack();
    void unwrittenIndexLeavesTheListAsItWas();
    void open_data();
    void open();
    void scoresReadTheIndexAfresh();

private:
    std::unique_ptr<QTemporaryDir> home;
    QByteArray previousHome;
};

void TestSavedGameList::init()
{
    StrictWarnings::enable();
    home = std::make_unique<QTemporaryDir>();
    previousHome = qgetenv("HOME");
    // The save directory is not created here, because firstStartCreatesAnEmptyIndex needs load to
    // create it.
    qputenv("HOME", home->path().toLocal8Bit());
}

void TestSavedGameList::cleanup()
{
    qputenv("HOME", previousHome);
    home.reset();
}

void TestSavedGameList::firstStartCreatesAnEmptyIndex()
{
    // load on an empty HOME must create the save directory and an index holding nothing but a zero
    // count, and report it Whole.
    SavedGameList games(placeholder);
    games.load();
    QVERIFY(QFileInfo(SavePaths::saveDirectory()).isDir());
    // The count 0 and nothing else.
    QCOMPARE(TestFiles::bytes(SavePaths::indexPath()), QByteArray(4, '\0'));
    QCOMPARE(games.count(), 0);
    QCOMPARE(games.indexState(), SavedGameList::IndexState::Whole);
}

void TestSavedGameList::loadListsTheIndexAndClearsLeftovers()
{
    QVERIFY(SavePaths::ensureSaveDirectory());
    // Duplicates are kept in their order, so the index behaves as a list, not a set.
    QVERIFY(SaveIndex::write(SavePaths::indexPath(), { "b", "a", "b" }));
    // A partial file beside a save that load must delete, while the listed names stay as they
    // were.
    const QString leftover = SavePaths::saveDirectory() + QStringLiteral("/a.bin.AbC123");
    QVERIFY(TestFiles::put(leftover, "half"));
    SavedGameList games(placeholder);
    games.load();
    QCOMPARE(games.names(), (QStringList { "b", "a", "b" }));
    QCOMPARE(games.count(), 3);
    QVERIFY(!QFile::exists(leftover));
}

void TestSavedGameList::newGame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SavedGameList::NewGameVerdict>("verdict");

    using V = SavedGameList::NewGameVerdict;
    QTest::newRow("ordinary") << "alpha" << V::Ok;
    // A name already listed is accepted, and the list and the index then hold old twice.
    QTest::newRow("listed already: allowed, the file decides") << "old" << V::Ok;
    QTest::newRow("non-Latin") << QStringLiteral("Über зомби") << V::Ok;
    // Length is counted in characters: 64 is the longest accepted name, and 65 gives TooLong.
    QTest::newRow("64 characters") << QString(64, QLatin1Char('x')) << V::Ok;
    QTest::newRow("65 characters") << QString(65, QLatin1Char('x')) << V::TooLong;
    QTest::newRow("a slash") << "a/b" << V::NotAFileName;
    QTest::newRow("a leading dot") << ".hidden" << V::NotAFileName;
    QTest::newRow("the parent directory") << ".." << V::NotAFileName;
    QTest::newRow("the placeholder") << placeholder << V::Placeholder;
}

void TestSavedGameList::newGame()
{
    QFETCH(QString, name);
    QFETCH(SavedGameList::NewGameVerdict, verdict);
    QVERIFY(SavePaths::ensureSaveDirectory());
    QVERIFY(SaveIndex::write(SavePaths::indexPath(), { "old" }));
    SavedGameList games(placeholder);
    games.load();

    QCOMPARE(games.add(name), verdict);
    // Only an Ok verdict appends the name, and the list in memory and the index file must agree
    // either way.
    const QStringList expected
        = verdict == SavedGameList::NewGameVerdict::Ok ? QStringList { "old", name } : QStringList { "old" };
    QCOMPARE(games.names(), expected);
    QCOMPARE(SaveIndex::read(SavePaths::indexPath()), expected);
}

void TestSavedGameList::refusedIndexesAreNeverWrittenBack_data()
{
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<SavedGameList::IndexState>("state");
    QTest::addColumn<SavedGameList::NewGameVerdict>("verdict");

    QTest::newRow("larger than an index may be")
        << true << SavedGameList::IndexState::TooLarge << SavedGameList::NewGameVerdict::IndexTooLarge;
    QTest::newRow("an index that cannot be read")
        << false << SavedGameList::IndexState::Unreadable << SavedGameList::NewGameVerdict::IndexUnreadable;
}

void TestSavedGameList::refusedIndexesAreNeverWrittenBack()
{
    QFETCH(bool, tooLarge);
    WarningLog log("plaguetrade.saves");
    QVERIFY(SavePaths::ensureSaveDirectory());
    if (tooLarge) {
        // A count no index reaches, then empty names (four zero bytes each)
        // past the size limit.
        QByteArray big(SaveIndex::MaxFileSize + 16, '\0');
        // Only the first four bytes, the count, are set; the file stays MaxFileSize + 16 bytes
        // long.
        big.replace(0, 4, QByteArray::fromHex("7fffffff"));
        QVERIFY(TestFiles::put(SavePaths::indexPath(), big));
    } else {
        // A directory where the index should be.
        QVERIFY(QDir().mkpath(SavePaths::indexPath()));
    }
    // The index bytes before load; comparing them at the end shows that neither load nor the
    // refused add rewrote the file.
    const QByteArray before = TestFiles::bytes(SavePaths::indexPath());
    SavedGameList games(placeholder);
    games.load();
    QTEST(games.indexState(), "state");
    QTEST(games.add(QStringLiteral("new")), "verdict");
    QVERIFY(!games.names().contains(QStringLiteral("new")));
    QCOMPARE(TestFiles::bytes(SavePaths::indexPath()), before);
}

void TestSavedGameList::unwrittenIndexLeavesTheListAsItWas()
{
    SavedGameList games(placeholder);
    games.load();
    QVERIFY(games.add(QStringLiteral("first")) == SavedGameList::NewGameVerdict::Ok);
    SavedGameList::NewGameVerdict verdict;
    {
        // The file system takes no more than the bytes of the first game.
        FileSizeLimit limit(20);
        QVERIFY(limit.isActive());
        // Declares the expected warning for the failed index write, so QTest does not treat it as
        // unexpected.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^writing \".*saves\\.bin\" failed")));
        verdict = games.add(QStringLiteral("a second game with a long name"));
    }
    // The refused add leaves both the list and the index on disk with the first name only.
    QCOMPARE(verdict, SavedGameList::NewGameVerdict::IndexNotWritten);
    QCOMPARE(games.names(), QStringList { "first" });
    QCOMPARE(SaveIndex::read(SavePaths::indexPath()), QStringList { "first" });
}

void TestSavedGameList::open_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<SavedGameList::OpenVerdict>("verdict");

    using V = SavedGameList::OpenVerdict;
    QTest::newRow("a stored game") << QStringList { "alpha" } << "alpha" << V::Ok;
    QTest::newRow("nothing chosen") << QStringList { "alpha" } << "" << V::NothingChosen;
    QTest::newRow("the placeholder while there are no games") << QStringList() << placeholder << V::NoGames;
    // An older index may list a real game of that name.
    QTest::newRow("a listed game named like the placeholder")
        << QStringList { placeholder } << placeholder << V::Damaged;
    // A listed name whose save file is missing is Damaged, not NothingChosen.
    QTest::newRow("a listed game whose save is gone") << QStringList { "gone" } << "gone" << V::Damaged;
    // The name would reach the readable alpha.bin written one level up, so only refusing the path
    // gives Damaged.
    QTest::newRow("a name reaching outside the saves")
        << QStringList { "../alpha" } << "../alpha" << V::Damaged;
}

void TestSavedGameList::open()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, name);
    QVERIFY(SavePaths::ensureSaveDirectory());
    QVERIFY(SaveFile::write(SavePaths::savePath(QStringLiteral("alpha")), game(7, 777)));
    // The same file one level up, where "../alpha" would find it.
    QVERIFY(SaveFile::write(home->path() + QStringLiteral("/alpha.bin"), game(8, 888)));
    QVERIFY(SaveIndex::write(SavePaths::indexPath(), listed));
    SavedGameList games(placeholder);
    games.load();

    SaveData data;
    QString path;
    QTEST(games.open(name, &data, &path), "verdict");
    if (QTest::currentDataTag() == QByteArray("a stored game")) {
        QCOMPARE(path, SavePaths::savePath(QStringLiteral("alpha")));
        QCOMPARE(data.day, 7);
        QCOMPARE(data.money, 777);
    } else {
        // Any verdict but Ok must leave the money at 0, so a refused open reads nothing into data.
        QCOMPARE(data.money, game(0, 0).money);
    }
}

void TestSavedGameList::scoresReadTheIndexAfresh()
{
    SavedGameList games(placeholder);
    games.load();
    QVERIFY(SaveFile::write(SavePaths::savePath(QStringLiteral("x")), game(3, 300)));
    // Another run lists a game after this one loaded the index.
    QVERIFY(SaveIndex::write(SavePaths::indexPath(), { "x", "missing" }));
    // scores is static and reads the index again: x comes with its save's money and day, missing
    // is unreadable, and the list loaded earlier still counts 0.
    const QVector<SavedGameList::Score> scores = SavedGameList::scores();
    QCOMPARE(scores.size(), 2);
    QCOMPARE(scores[0].name, QStringLiteral("x"));
    QVERIFY(scores[0].readable);
    QCOMPARE(scores[0].money, 300);
    QCOMPARE(scores[0].day, 3);
    QCOMPARE(scores[1].name, QStringLiteral("missing"));
    QVERIFY(!scores[1].readable);
    QCOMPARE(games.count(), 0);
}

QTEST_GUILESS_MAIN(TestSavedGameList)
#include "tst_savedgamelist.moc"
