// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "bigendianbytes.h"
#include "filesizelimit.h"
#include "gamesession.h"
#include "recordingfilesystem.h"
#include "savefile.h"
#include "saveindex.h"
#include "savename.h"
#include "strictwarnings.h"
#include "warninglog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// Returns an empty array when the file cannot be opened, so in the checks below a missing file
// compares equal to an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates any missing parent directories first, so fixtures can be placed under the session's home
// before the game has built its own folders. A failed open or a short write stops the whole run
// through qFatal, so no test goes on with a partial fixture.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
}

// Collects the texts of the "comboSaves" selector in order, placeholder included, so one
// comparison checks both the names and their order.
QStringList selectorItems(GameSession &session)
{
    auto *saves = session.find<QComboBox>("comboSaves");
    QStringList items;
    for (int i = 0; i < saves->count(); ++i)
        items << saves->itemText(i);
    return items;
}

// Builds an index image: a 32-bit big-endian count, then each name as a string. The count is
// passed apart from the names, so tests can forge files whose count disagrees with what follows,
// e.g. indexBytes(5, {"a","b"}).
QByteArray indexBytes(qint32 count, const QStringList &names)
{
    BigEndianBytes bytes;
    bytes.int32(count);
    for (const QString &name : names)
        bytes.string(name);
    return bytes.bytes;
}

// The recorded operations, with the random part of temporary names and the
// sizes of writes masked.
QStringList operationsBelow(const QString &home, const RecordingFileSystem &recorder)
{
    // Matches a dot or ".pending-" followed by six letters or digits that end at a word boundary.
    // "saves.bin.Ab12Cd" becomes "saves.bin.XXXXXX". "alpha.history" is left alone: its suffix has
    // a seventh letter, so there is no boundary after six, and ".bin" has only three.
    static const QRegularExpression temporary(QStringLiteral("(\\.pending-|\\.)[A-Za-z0-9]{6}\\b"));
    // Anchored at the start, so only the byte count of a write is masked: "write 1600 bytes at 0
    // of ..." turns into "write N bytes at 0 of ...".
    static const QRegularExpression size(QStringLiteral("^write [0-9]+ bytes"));
    QStringList shown;
    for (const FileOperation &operation : recorder.operations()) {
        // describe is given the session's home, which is why the expected sequences below are
        // written relative to it ("saves.bin", "saves/alpha.bin").
        shown << operation.describe(home)
                     .replace(temporary, QStringLiteral("\\1XXXXXX"))
                     .replace(size, QStringLiteral("write N bytes"));
    }
    return shown;
}

// Shared by several tests. The day-limit text is compared in full; the intro is only matched as
// the start of the message shown when a game begins.
const QString dayLimitMessage
    = QStringLiteral("You've reached 30 days! Start a new game and beat your high score!");
const QString introPrefix = QStringLiteral("The world has been taken by zombies");
} // namespace

class TestSavedGames : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so each test starts with StrictWarnings
    // enabled.
    void init() { StrictWarnings::enable(); }
    void firstStartCreatesAnEmptyIndex();
    void newGameWritesTheExactFiles();
    void sameNameTwiceIsRefusedButListed();
    void indexWithCountZeroShowsOnePlaceholder();
    void hostileIndexCounts_data();
    void hostileIndexCounts();
    void nonLatinNameSurvivesTheRoundTrip();
    void openingAndSavingAgainIsByteIdentical();
    void openingAFinishedGameShowsItsEnd();
    void damagedSavesAreNotOpened_data();
    void damagedSavesAreNotOpened();
    void placeholderIsNotOpened();
    void unsafeNamesAreRefused_data();
    void unsafeNamesAreRefused();
    void cancelledOrEmptyNameStartsNothing();
    void failedSaveKeepsThePreviousFileAndSaysSoOnce();
    void missingSaveDirectoryIsCreated();
    void longestNamesSaveAgainAndAgain_data();
    void longestNamesSaveAgainAndAgain();
    void tooLongNameIsRefusedWithTheLimit();
    void oldGameNamedLikeThePlaceholderStaysListed();
    void longNamesInTheIndexListAndOpen();
    void incompleteIndexIsNeverWrittenBack_data();
    void incompleteIndexIsNeverWrittenBack();
    void leftoversOfInterruptedWritesAreRemovedAtStart();
    void newGameAndDayReachTheDiskInTheOrderAPowerCutNeeds();
};

void TestSavedGames::firstStartCreatesAnEmptyIndex()
{
    GameSession session;
    // Building the window alone must write an index with count 0 and no names, and must create the
    // saves directory.
    session.window();
    QCOMPARE(readBytes(session.indexPath()), indexBytes(0, {}));
    QCOMPARE(selectorItems(session), QStringList { "No saves" });
    QVERIFY(QFileInfo(session.home() + QStringLiteral("/saves")).isDir());
}

void TestSavedGames::newGameWritesTheExactFiles()
{
    GameSession session;
    session.newGame(QStringLiteral("alpha"));
    QCOMPARE(selectorItems(session), QStringList { "alpha" });
    QCOMPARE(readBytes(session.indexPath()), indexBytes(1, { "alpha" }));

    // Every draw is 0: each exchange offers nothing at $100.
    static const char *const exchanges[] = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
    static const char *const commodities[] = { "Gold", "Silver", "Platinum", "Copper", "Sweet Crude",
        "Brent Crude", "Uranium", "Natural gas", "Chocolate", "Coffee" };
    // Traced field by field: a zero, the money of 10000 and the player name, then the six counters
    // named below, ten holdings pairs, and finally five exchanges, each with its name and ten
    // commodities as name, price 100 and quantity 0.
    BigEndianBytes expected;
    expected.int32(0).int32(10000).string(QStringLiteral("Me"));
    expected.int32(100).int32(0).int32(0).int32(100).int32(0).int32(
        0); // bags, used, ammo, health, loan, days
    for (int i = 0; i < 10; ++i)
        expected.int32(0).int32(0);
    for (const char *exchange : exchanges) {
        expected.string(QString::fromLatin1(exchange));
        for (const char *commodity : commodities)
            expected.string(QString::fromLatin1(commodity)).int32(100).int32(0);
    }
    const QByteArray file = readBytes(session.savePath(QStringLiteral("alpha")));
    // The size is checked first, so a layout change shows up as a plain size mismatch before the
    // byte-by-byte comparison.
    QCOMPARE(file.size(), 1600);
    QCOMPARE(file, expected.bytes);
}

void TestSavedGames::sameNameTwiceIsRefusedButListed()
{
    GameSession session;
    session.newGame(QStringLiteral("alpha"));
    // Advancing a day rewrites alpha.bin, so "before" differs from a fresh game and the check
    // below can tell whether the second newGame overwrote it.
    session.click("btnNextDay"); // alpha.bin now holds day 1
    const QByteArray before = readBytes(session.savePath(QStringLiteral("alpha")));

    session.recorder.messages.clear();
    // The same name again: the test expects the refusal message and the first file untouched, yet
    // a second "alpha" entry in both the selector and the index, whose count becomes 2.
    session.newGame(QStringLiteral("alpha"));
    QCOMPARE(session.recorder.messages, QStringList { "File already exists. Please try again" });
    QCOMPARE(readBytes(session.savePath(QStringLiteral("alpha"))), before);
    QCOMPARE(selectorItems(session), QStringList({ "alpha", "alpha" }));
    QCOMPARE(readBytes(session.indexPath()), indexBytes(2, { "alpha", "alpha" }));
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 1")); // the running game is untouched
}

void TestSavedGames::indexWithCountZeroShowsOnePlaceholder()
{
    GameSession session;
    // An explicit count-0 index must behave like the one written at first start. The placeholder
    // shows, and the first new game replaces it instead of being listed after it.
    writeBytes(session.indexPath(), indexBytes(0, {}));
    QCOMPARE(selectorItems(session), QStringList { "No saves" });
    session.newGame(QStringLiteral("first"));
    QCOMPARE(selectorItems(session), QStringList { "first" });
    QCOMPARE(readBytes(session.indexPath()), indexBytes(1, { "first" }));
}

void TestSavedGames::hostileIndexCounts_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QStringList>("listed");
    // Only two names follow a count of 5; the reader stops at the end of the data and lists what
    // it found.
    QTest::newRow("count above the names present") << indexBytes(5, { "a", "b" }) << QStringList { "a", "b" };
    // 2147483647 is the largest qint32, and the listing must still end after the two names
    // present.
    QTest::newRow("largest count") << indexBytes(2147483647, { "a", "b" }) << QStringList { "a", "b" };
    // A negative count lists nothing, so the selector falls back to the placeholder.
    QTest::newRow("negative count") << indexBytes(-3, { "a" }) << QStringList {};
    // chopped(3) removes the last three bytes and leaves "bbbb" incomplete, so only the whole name
    // "a" is listed.
    QTest::newRow("cut inside a name") << indexBytes(2, { "a", "bbbb" }).chopped(3) << QStringList { "a" };
    QTest::newRow("garbage") << QByteArray::fromHex("00000002fffffffe") + QByteArray(" junk")
                             << QStringList {};
    // An empty file reads like an index with no names.
    QTest::newRow("empty file") << QByteArray() << QStringList {};
}

void TestSavedGames::hostileIndexCounts()
{
    QFETCH(QByteArray, index);
    QFETCH(QStringList, listed);
    GameSession session;
    writeBytes(session.indexPath(), index);
    WarningLog log("plaguetrade.saves"); // a hostile index is logged
    QCOMPARE(selectorItems(session), listed.isEmpty() ? QStringList { "No saves" } : listed);
    // Whatever the forged count, the rewritten index holds the number of names actually read plus
    // one. For "largest count" it becomes indexBytes(3, {"a","b","next"}).
    session.newGame(QStringLiteral("next"));
    // The next game is listed after exactly the names that were read.
    QCOMPARE(
        readBytes(session.indexPath()), indexBytes(int(listed.size()) + 1, listed + QStringList { "next" }));
}

void TestSavedGames::nonLatinNameSurvivesTheRoundTrip()
{
    // Mixes Cyrillic, CJK and an accented Latin letter, so both the save's file name and the index
    // encoding go beyond Latin-1.
    const QString name = QStringLiteral("Зомби 東京 Über");
    GameSession session;
    session.newGame(name);
    QVERIFY(QFileInfo::exists(session.savePath(name)));
    QCOMPARE(readBytes(session.indexPath()), indexBytes(1, { name }));

    // A second session, given only a copy of the first one's index bytes, shows that the name
    // reads back from the file and not from memory.
    GameSession reader;
    writeBytes(reader.indexPath(), readBytes(session.indexPath()));
    QCOMPARE(selectorItems(reader), QStringList { name });
}

void TestSavedGames::openingAndSavingAgainIsByteIdentical()
{
    GameSession session;
    // Each field set below differs from a fresh game. If opening rewrote the file and lost or
    // moved any of them, the final byte comparison would fail.
    SaveData game = GameSession::freshGame();
    game.day = 17;
    game.money = 123456;
    game.ammo = 7;
    game.loan = 999;
    game.loanDays = 2;
    game.usedCapacity = 12;
    game.holdings[5] = { 4321, 12 };
    // Commodity 8 is "Chocolate" in the commodity order used in newGameWritesTheExactFiles, and
    // here it gets a price and quantity far from the defaults.
    game.exchanges[3].commodities[8] = { QStringLiteral("Chocolate"), 31337, 42 };
    // Made by hand because the game has not run yet, so nothing has created the directory.
    QDir().mkpath(session.home() + QStringLiteral("/saves"));
    SaveFile::write(session.savePath(QStringLiteral("keep")), game);
    const QByteArray before = readBytes(session.savePath(QStringLiteral("keep")));
    session.openGame(QStringLiteral("keep"), game);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 17"));
    QCOMPARE(session.text("lblMoney"), QStringLiteral("Money: $123456"));
    // Opening must not rewrite the file: its bytes stay exactly those SaveFile::write produced.
    QCOMPARE(readBytes(session.savePath(QStringLiteral("keep"))), before);
}

void TestSavedGames::openingAFinishedGameShowsItsEnd()
{
    GameSession session;
    SaveData game = GameSession::freshGame();
    // Day 31 is past the 30 days named in dayLimitMessage. Opening shows that message and stays on
    // the start screen, without the trading table.
    game.day = 31;
    session.openGame(QStringLiteral("done"), game);
    QCOMPARE(session.recorder.messages, QStringList { dayLimitMessage });
    QVERIFY(session.shown("btnNew"));
    QVERIFY(!session.shown("tableWidget"));

    // A separate session, so its message list starts empty. The same SaveData is reused with the
    // day back at 12, so only health 0 ends this game.
    GameSession dead;
    game.day = 12;
    game.health = 0;
    dead.openGame(QStringLiteral("dead"), game);
    QCOMPARE(dead.recorder.messages, QStringList { "You are dead ! Start a new game." });
}

void TestSavedGames::damagedSavesAreNotOpened_data()
{
    QTest::addColumn<QByteArray>("file");
    // whole is a valid save image written by SaveFile::write in a temporary directory that is
    // deleted when the block ends. Every row below is derived from it.
    QByteArray whole;
    {
        QTemporaryDir dir;
        SaveFile::write(dir.filePath(QStringLiteral("x.bin")), GameSession::freshGame());
        whole = readBytes(dir.filePath(QStringLiteral("x.bin")));
    }
    QTest::newRow("empty") << QByteArray();
    // The first 8 bytes hold two 32-bit values, the second being the money; nothing of the name
    // remains.
    QTest::newRow("cut after the money") << whole.left(8);
    // The player name starts at offset 8, so 14 bytes end inside it.
    QTest::newRow("cut inside the name") << whole.left(14);
    QTest::newRow("one byte short") << whole.chopped(1);
    QTest::newRow("trailing bytes") << whole + QByteArray("xx");
    QByteArray hostile = whole.left(8);
    // A length prefix far larger than the remaining data, placed where the name's length belongs.
    hostile += QByteArray("\xff\xff\xff\xfe", 4);
    QTest::newRow("string length 0xFFFFFFFE") << hostile;
    // 1600 bytes, the size of a real save, all of one repeated byte, so a correct size alone
    // cannot make a file pass.
    QTest::newRow("garbage") << QByteArray(1600, '\x5a');

    // Whole files holding values no game reaches (offsets: health 28, ammo 24, loan days 36).
    const auto withInt = [&whole](int offset, quint32 value) {
        QByteArray bytes = whole;
        bytes.replace(offset, 4, BigEndianBytes().uint32(value).bytes);
        return bytes;
    };
    // 0x80000000 read as a signed 32-bit value is -2147483648, as the row name says.
    QByteArray deadWithLoan = withInt(28, 0x80000000u);
    deadWithLoan.replace(32, 4, BigEndianBytes().int32(1000).bytes);
    QTest::newRow("health -2147483648 with a loan") << deadWithLoan;
    // One above the starting health of 100 in the expected fresh layout.
    QTest::newRow("health 101") << withInt(28, 101);
    // 0xFFFFFFFE read as a signed 32-bit value is -2.
    QTest::newRow("negative ammo") << withInt(24, 0xFFFFFFFEu);
    QTest::newRow("negative loan days") << withInt(36, 0x80000000u);
}

void TestSavedGames::damagedSavesAreNotOpened()
{
    QFETCH(QByteArray, file);
    GameSession session;
    // writeBytes also creates the saves directory on the way.
    writeBytes(session.savePath(QStringLiteral("broken")), file);
    writeBytes(session.indexPath(), indexBytes(1, { "broken" }));
    WarningLog log("plaguetrade.saves"); // the damage is logged
    // With only "broken" in the index, Open tries that entry.
    session.click("btnOpen");
    QCOMPARE(session.recorder.messages,
        QStringList { "The saved game \"broken\" cannot be opened: its file is missing or damaged." });
    QVERIFY(session.shown("btnNew"));
    QVERIFY(!session.shown("tableWidget"));
    // A damaged save stays on disk byte for byte: it is neither repaired, rewritten nor removed.
    QCOMPARE(readBytes(session.savePath(QStringLiteral("broken"))), file);
}

void TestSavedGames::placeholderIsNotOpened()
{
    GameSession session;
    // With no index entries the selector holds only the placeholder, and Open must refuse it
    // instead of taking "No saves" as a game name.
    session.click("btnOpen");
    QCOMPARE(
        session.recorder.messages, QStringList { "There are no saved games yet. Start a new game first." });
    QVERIFY(QDir(session.home() + QStringLiteral("/saves")).isEmpty());
    // The placeholder text must never be turned into a file name.
    QVERIFY(!QFileInfo::exists(session.home() + QStringLiteral("/saves/No saves.bin")));
}

void TestSavedGames::unsafeNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    // Each row is a name that must be refused: one leaving the saves directory, one with a
    // subdirectory, dot names, a NUL character, or one too long in characters or in bytes.
    QTest::newRow("parent directory") << QStringLiteral("../escape");
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("leading dot") << QStringLiteral(".hidden");
    QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    QTest::newRow("too long") << QString(300, QLatin1Char('z'));
    // One character past SaveName::MaxNameLength, so the check is exact at the boundary; the
    // longest allowed length is tested in longestNamesSaveAgainAndAgain.
    QTest::newRow("one character too long") << QString(SaveName::MaxNameLength + 1, QLatin1Char('z'));
    // Short enough in characters, but 248 bytes leave no room for the temporary file.
    QTest::newRow("62 emoji") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(62);
    // The text the selector shows while there are no games.
    QTest::newRow("placeholder text") << QStringLiteral("No saves");
}

void TestSavedGames::unsafeNamesAreRefused()
{
    QFETCH(QString, name);
    GameSession session;
    // The window is built first, so the index exists and its bytes can be kept for the comparison.
    session.window();
    const QByteArray index = readBytes(session.indexPath());
    session.newGame(name);
    // Exactly one message, and not the intro a started game shows, so the name was refused with an
    // explanation.
    QCOMPARE(session.recorder.messages.size(), 1);
    QVERIFY(!session.recorder.last().startsWith(introPrefix));
    QCOMPARE(readBytes(session.indexPath()), index);
    QCOMPARE(selectorItems(session), QStringList { "No saves" });
    QVERIFY(QDir(session.home() + QStringLiteral("/saves")).isEmpty());
    // Only saves.bin may sit in the home, so a name like "../escape" that got out of the saves
    // directory would show up here.
    QCOMPARE(QDir(session.home()).entryList(QDir::Files | QDir::Hidden), QStringList { "saves.bin" });
    QVERIFY(session.shown("btnNew"));
}

void TestSavedGames::cancelledOrEmptyNameStartsNothing()
{
    GameSession session;
    // No answer is queued, so the prompt is cancelled; newGame with an empty QString then answers
    // it with an empty name.
    session.click("btnNew"); // no answer queued: cancelled
    session.newGame(QString());
    QVERIFY(session.recorder.messages.isEmpty());
    // Both attempts showed the name prompt, yet neither gave a message or changed the index from
    // the one written at first start.
    QCOMPARE(session.recorder.promptTitles, QStringList({ "Set Game Save Name", "Set Game Save Name" }));
    QCOMPARE(readBytes(session.indexPath()), indexBytes(0, {}));
}

void TestSavedGames::failedSaveKeepsThePreviousFileAndSaysSoOnce()
{
    GameSession session;
    session.newGame(QStringLiteral("alpha"));
    const QByteArray before = readBytes(session.savePath(QStringLiteral("alpha")));
    session.recorder.messages.clear();
    {
        // The limit is lifted when the block ends. isActive is checked because without the limit
        // the test would prove nothing.
        FileSizeLimit limit(100); // any save (1600 bytes) is cut off
        QVERIFY(limit.isActive());
        WarningLog log("plaguetrade.saves");
        // Two failing days in a row, so the test shows that repeated failures still give the user
        // a single message.
        session.click("btnNextDay");
        session.click("btnNextDay");
        QVERIFY2(!log.messages().isEmpty(), "the failed writes are logged");
    }
    QCOMPARE(session.recorder.messages.size(), 1);
    QVERIFY(session.recorder.last().startsWith(QStringLiteral("Your game could not be saved")));
    // The save keeps its bytes from before the limit, so a failed write never leaves a truncated
    // file in place.
    QCOMPARE(readBytes(session.savePath(QStringLiteral("alpha"))), before);
    QCOMPARE(session.text("lblDays"), QStringLiteral("Day 2")); // the game goes on

    // Without the limit the third day writes normally, and the file now holds day 3, the game's
    // current day.
    session.click("btnNextDay"); // the disk works again: the save catches up
    SaveData data;
    QCOMPARE(SaveFile::read(session.savePath(QStringLiteral("alpha")), &data), SaveFile::ReadStatus::Ok);
    QCOMPARE(data.day, 3);
}

void TestSavedGames::missingSaveDirectoryIsCreated()
{
    GameSession session;
    session.window();
    // The directory made at start is removed behind the game's back, so the next newGame must
    // recreate it before writing.
    QVERIFY(QDir(session.home() + QStringLiteral("/saves")).removeRecursively());
    session.newGame(QStringLiteral("again"));
    QVERIFY(QFileInfo::exists(session.savePath(QStringLiteral("again"))));
}

void TestSavedGames::longestNamesSaveAgainAndAgain_data()
{
    QTest::addColumn<QString>("name");
    // The longest name allowed in characters, at one UTF-8 byte per character.
    QTest::newRow("longest Latin name") << QString(SaveName::MaxNameLength, QLatin1Char('l'));
    // 61 x 4 = 244 bytes: the byte limit exactly.
    QTest::newRow("emoji at the byte limit") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(61);
    // U+0436 takes two bytes in UTF-8, so this name is twice as long in bytes as the Latin one
    // with the same character count.
    QTest::newRow("longest Cyrillic name") << QString(SaveName::MaxNameLength, QChar(0x0436));
}

void TestSavedGames::longestNamesSaveAgainAndAgain()
{
    QFETCH(QString, name);
    GameSession session;
    session.newGame(name);
    // A single message, the intro, means the name was accepted.
    QCOMPARE(session.recorder.messages.size(), 1);
    QVERIFY(session.recorder.last().startsWith(introPrefix));
    QCOMPARE(SaveIndex::read(session.indexPath()), QStringList { name });

    // Each day rewrites the file over the one before, through a temporary file beside it.
    session.click("btnNextDay");
    session.click("btnNextDay");
    // Still one message after two days, so neither rewrite failed.
    QCOMPARE(session.recorder.messages.size(), 1); // no "could not be saved"
    SaveData data;
    QCOMPARE(SaveFile::read(session.savePath(name), &data), SaveFile::ReadStatus::Ok);
    QCOMPARE(data.day, 2);
    // Beside the save only its price history, no leftover of a write.
    QCOMPARE(QDir(session.home() + QStringLiteral("/saves")).entryList(QDir::Files | QDir::Hidden),
        (QStringList { name + QStringLiteral(".bin"), name + QStringLiteral(".history") }));
}

void TestSavedGames::tooLongNameIsRefusedWithTheLimit()
{
    GameSession session;
    session.newGame(QString(SaveName::MaxNameLength + 1, QLatin1Char('z')));
    QCOMPARE(session.recorder.messages.size(), 1);
    // The refusal quotes the character limit, so the user knows how short to go.
    QVERIFY(session.recorder.last().contains(QStringLiteral("at most 64 characters")));
}

void TestSavedGames::oldGameNamedLikeThePlaceholderStaysListed()
{
    // Written before such names were refused: a real game called "No saves".
    GameSession session;
    // writeBytes creates the saves directory on the way; SaveFile::write then replaces the empty
    // file with a valid save.
    writeBytes(session.savePath(QStringLiteral("No saves")), QByteArray());
    QVERIFY(SaveFile::write(session.savePath(QStringLiteral("No saves")), GameSession::freshGame()));
    writeBytes(session.indexPath(), indexBytes(2, { "No saves", "alpha" }));
    // Although "No saves" equals the placeholder text, here it is a real entry and is listed
    // alongside "alpha".
    QCOMPARE(selectorItems(session), (QStringList { "No saves", "alpha" }));

    session.newGame(QStringLiteral("beta"));
    QCOMPARE(selectorItems(session), (QStringList { "No saves", "alpha", "beta" }));
    // The new game is appended, and the old entry is kept in the rewritten index.
    QCOMPARE(readBytes(session.indexPath()), indexBytes(3, { "No saves", "alpha", "beta" }));
}

void TestSavedGames::longNamesInTheIndexListAndOpen()
{
    // Names from before the limits: 200 characters, and 251 bytes (the longest file name).
    const QString twoHundred = QString(200, QLatin1Char('w'));
    const QString longest = QString(251, QLatin1Char('x'));
    GameSession session;
    QDir().mkpath(session.home() + QStringLiteral("/saves"));
    QVERIFY(SaveFile::write(session.savePath(twoHundred), GameSession::freshGame()));
    QVERIFY(SaveFile::write(session.savePath(longest), GameSession::freshGame()));
    writeBytes(session.indexPath(), indexBytes(2, { twoHundred, longest }));

    auto *saves = session.find<QComboBox>("comboSaves");
    QCOMPARE(selectorItems(session), (QStringList { twoHundred, longest }));
    // A long entry carries its full name as an item tooltip, and the selector shows the current
    // item's name as its own tooltip.
    QCOMPARE(saves->itemData(0, Qt::ToolTipRole).toString(), twoHundred);
    QCOMPARE(saves->toolTip(), twoHundred);
    // The start screen still fits a 480-pixel-wide phone.
    QVERIFY2(session.window().minimumSizeHint().width() <= 480,
        qPrintable(QString::number(session.window().minimumSizeHint().width())));
    // The selector's own size hint also stays below that width, so the long names do not stretch
    // it.
    QVERIFY(saves->sizeHint().width() < 480);

    saves->setCurrentIndex(0);
    session.click("btnOpen");
    // The 200-character game opens to the table with no message.
    QVERIFY(session.shown("tableWidget"));
    QVERIFY(session.recorder.messages.isEmpty());

    // Even the longest name, with no room for "<name>.bin.XXXXXX", saves day after day.
    saves->setCurrentIndex(1);
    session.click("btnOpen");
    session.click("btnNextDay");
    session.click("btnNextDay");
    QVERIFY(session.recorder.messages.isEmpty());
    SaveData data;
    QCOMPARE(SaveFile::read(session.savePath(longest), &data), SaveFile::ReadStatus::Ok);
    QCOMPARE(data.day, 2);
    QCOMPARE(QDir(session.home() + QStringLiteral("/saves")).entryList(QDir::Files | QDir::Hidden),
        (QStringList { twoHundred + QStringLiteral(".bin"), twoHundred + QStringLiteral(".history"),
            longest + QStringLiteral(".bin") }));
    // "<longest>.history" would be too long a file name: that game's history stays in memory.
}

void TestSavedGames::incompleteIndexIsNeverWrittenBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("larger than the game reads") << "too large" << QStringList { "alpha" };
    QTest::newRow("not a file") << "directory" << QStringList { "No saves" };
}

void TestSavedGames::incompleteIndexIsNeverWrittenBack()
{
    // Created before anything else, so it covers reading the index in both rows.
    WarningLog log("plaguetrade.saves"); // an incomplete index is logged
    QFETCH(QString, kind);
    QFETCH(QStringList, listed);
    GameSession session;
    QByteArray before;
    // "too large" writes a real index that runs past the reader's limit; "directory" puts a folder
    // where the index file belongs.
    if (kind == QLatin1String("too large")) {
        // "alpha", then a name of 4 MiB that runs past the limit, then "omega".
        const QString huge(2 * 1024 * 1024, QLatin1Char('h'));
        before = indexBytes(3, { "alpha", huge, "omega" });
        writeBytes(session.indexPath(), before);
    } else {
        QVERIFY(QDir().mkpath(session.indexPath()));
    }
    // In the large case only "alpha", read before the limit, is listed; "omega" after the huge
    // name is not.
    QCOMPARE(selectorItems(session), listed);

    // The index could not be read in full, so writing it back would drop names. The new game is
    // therefore refused: one message mentioning "no new game", no "beta" save, and the index left
    // as it was.
    session.newGame(QStringLiteral("beta"));
    QCOMPARE(session.recorder.messages.size(), 1);
    QVERIFY(!session.recorder.last().startsWith(introPrefix));
    QVERIFY(session.recorder.last().contains(QStringLiteral("no new game")));
    QCOMPARE(selectorItems(session), listed);
    QVERIFY(!QFileInfo::exists(session.savePath(QStringLiteral("beta"))));
    if (!before.isEmpty())
        QCOMPARE(readBytes(session.indexPath()), before);
    else
        QVERIFY(QFileInfo(session.indexPath()).isDir());
    QVERIFY(session.shown("btnNew"));
}

void TestSavedGames::leftoversOfInterruptedWritesAreRemovedAtStart()
{
    GameSession session;
    // "a game" is not a valid save, yet it stays: cleanup at start removes only write leftovers,
    // not damaged saves.
    writeBytes(session.savePath(QStringLiteral("alpha")), "a game");
    writeBytes(session.indexPath(), indexBytes(1, { "alpha" }));
    // A file name with a dot and six letters or digits added, as an interrupted write leaves; one
    // sits beside the index and one beside a save.
    writeBytes(session.indexPath() + QStringLiteral(".Ab12Cd"), indexBytes(0, {}));
    writeBytes(session.savePath(QStringLiteral("alpha")) + QStringLiteral(".x9Y8z7"), QByteArray(1600, 'a'));
    // Not a leftover, so it is kept, showing that cleanup removes only the temporary-name pattern.
    writeBytes(session.home() + QStringLiteral("/saves/notes.txt"), "keep");

    // Building the window runs the cleanup.
    session.window();
    QCOMPARE(QDir(session.home()).entryList(QDir::Files | QDir::Hidden), QStringList { "saves.bin" });
    QCOMPARE(QDir(session.home() + QStringLiteral("/saves")).entryList(QDir::Files | QDir::Hidden),
        (QStringList { "alpha.bin", "notes.txt" }));
    QCOMPARE(selectorItems(session), QStringList { "alpha" });
}

// The save layer's power-cut checker replays these very sequences: the index
// lists a new game before its save exists, and a save is on the disk before
// the sidecar that vouches for it; an unchanged save is not written again.
void TestSavedGames::newGameAndDayReachTheDiskInTheOrderAPowerCutNeeds()
{
    GameSession session;
    session.window();
    // The six steps for replacing one file: create a temporary beside it, write and fsync it,
    // close it, rename it over the real name, then fsync the directory so the rename itself is on
    // disk.
    auto replaced = [](const QString &file, const QString &directory) {
        return QStringList { QStringLiteral("create %1.XXXXXX").arg(file),
            QStringLiteral("write N bytes at 0 of %1.XXXXXX").arg(file),
            QStringLiteral("fsync %1.XXXXXX").arg(file), QStringLiteral("close %1.XXXXXX").arg(file),
            QStringLiteral("rename %1.XXXXXX -> %1").arg(file),
            QStringLiteral("fsync dir %1").arg(directory) };
    };
    {
        // Each block creates a fresh recorder, so each comparison sees only that block's
        // operations.
        RecordingFileSystem recorder;
        session.newGame(QStringLiteral("alpha"));
        // The index is replaced first, then the save, then its history, the order the comment
        // above this test describes.
        QStringList expected = replaced(QStringLiteral("saves.bin"), QStringLiteral("."))
            + replaced(QStringLiteral("saves/alpha.bin"), QStringLiteral("saves"))
            + replaced(QStringLiteral("saves/alpha.history"), QStringLiteral("saves"));
        QCOMPARE(operationsBelow(session.home(), recorder), expected);
    }
    {
        RecordingFileSystem recorder;
        // A new day changes the save and its history but not the list of games, so saves.bin is
        // not written.
        session.click("btnNextDay");
        QCOMPARE(operationsBelow(session.home(), recorder),
            replaced(QStringLiteral("saves/alpha.bin"), QStringLiteral("saves"))
                + replaced(QStringLiteral("saves/alpha.history"), QStringLiteral("saves")));
    }
}

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestSavedGames)
#include "tst_savedgames.moc"
