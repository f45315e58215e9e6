// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "bigendianbytes.h"
#include "failingdevice.h"
#include "filesizelimit.h"
#include "savefile.h"
#include "strictwarnings.h"
#include "testfiles.h"
#include "warninglog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Tests SaveFile's binary save format and its file handling. Each test builds a SaveData with
// freshGame or gameInProgress, then writes it or plants bytes in a fresh temporary directory. The
// result is checked against expectedBytes, a separate field-by-field walk of the layout with
// big-endian ints and counted UTF-16 strings. Reads start from sentinel, so a refused read is seen
// to leave its output untouched, and replaced patches single ints at known offsets to build
// damaged or out-of-range files. FailingDevice and FileSizeLimit make writes fail partway, and the
// tests check that the earlier file survives with no temporary file left behind.
const char *const exchangeNames[SaveData::ExchangeCount]
    = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
const char *const commodityNames[SaveData::CommodityCount] = { "Gold", "Silver", "Platinum", "Copper",
    "Sweet Crude", "Brent Crude", "Uranium", "Natural gas", "Chocolate", "Coffee" };

// A game as a new game leaves it, with market prices in the ranges the game draws.
SaveData freshGame()
{
    SaveData data;
    data.day = 0;
    data.money = 10000;
    data.playerName = QStringLiteral("Me");
    data.capacity = 100;
    data.health = 100;
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        data.exchanges[e].name = QString::fromLatin1(exchangeNames[e]);
        for (int i = 0; i < SaveData::CommodityCount; ++i) {
            SaveData::Commodity &commodity = data.exchanges[e].commodities[i];
            commodity.name = QString::fromLatin1(commodityNames[i]);
            // Prices run from 100 (exchange 0, commodity 0) to 48953 (4 and 9, 49 * 997 + 100).
            // For example, exchange 1 and commodity 2 give 12 * 997 + 100 = 12064.
            commodity.price = 100 + (e * 10 + i) * 997 % 49901;
            // Quantities run from 0 to 55 (4 * 7 + 9 * 3).
            commodity.quantity = (e * 7 + i * 3) % 101;
        }
    }
    return data;
}

// A game in progress, with every field distinct so a swapped field shows.
SaveData gameInProgress()
{
    SaveData data = freshGame();
    data.day = 17;
    // Money and loan sit at the int32 extremes, so any slip in sign or width in the encoding
    // changes the bytes.
    data.money = -2147483647 - 1;
    data.playerName = QStringLiteral("Me");
    data.capacity = 250;
    data.usedCapacity = 42;
    data.ammo = 9;
    data.health = 30;
    data.loan = 2147483647;
    data.loanDays = 4;
    for (int i = 0; i < SaveData::CommodityCount; ++i)
        data.holdings[i] = { 1000 + i, i * 2 };
    return data;
}

// The file as the format lays it out, walked here field by field.
QByteArray expectedBytes(const SaveData &data)
{
    // Builds the bytes without SaveFile, so each test compares the writer with this walk rather
    // than with itself. The order of calls here is the format's field order.
    BigEndianBytes out;
    // As the checks below show, a string is its byte count as a big-endian int followed by its
    // UTF-16 units: "Me" is 00000004 004d0065. A null string is the count 0xFFFFFFFF alone.
    out.int32(data.day).int32(data.money).string(data.playerName);
    out.int32(data.capacity).int32(data.usedCapacity).int32(data.ammo).int32(data.health);
    out.int32(data.loan).int32(data.loanDays);
    for (const SaveData::Holding &holding : data.holdings)
        out.int32(holding.price).int32(holding.quantity);
    for (const SaveData::ExchangeData &exchange : data.exchanges) {
        out.string(exchange.name);
        for (const SaveData::Commodity &commodity : exchange.commodities)
            out.string(commodity.name).int32(commodity.price).int32(commodity.quantity);
    }
    return out.bytes;
}

// Returns bytes with the four at offset overwritten by value in big-endian order. The array is
// taken by value, so the caller's copy stays as it was. For example, replaced(valid, 8, 3) turns
// the player name count into an odd 3.
QByteArray replaced(QByteArray bytes, int offset, quint32 value)
{
    const QByteArray word = BigEndianBytes().uint32(value).bytes;
    bytes.replace(offset, word.size(), word);
    return bytes;
}

// An output value unlike any game the tests save (day -7 against 0, 17 or 1..3). Any read that
// writes into it, even partly, makes it compare unequal.
SaveData sentinel()
{
    SaveData data;
    data.day = -7;
    data.playerName = QStringLiteral("untouched");
    return data;
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void freshGameHasExactBytes();
    void readGivesBackEveryField();
    void saveOfAnOpenedGameIsByteIdentical();
    void nonLatinNameIsStoredAsUtf16();
    void nullAndEmptyStringsKeepTheirBytes();

    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void pathWithoutASaveFileIsRefused_data();
    void pathWithoutASaveFileIsRefused();

    void valuesNoGameReachesAreRefused_data();
    void valuesNoGameReachesAreRefused();

    void deviceThatFillsUpFailsTheWrite_data();
    void deviceThatFillsUpFailsTheWrite();
    void writeCutOffByFileSizeLimitKeepsPreviousFile();
    void longestFileNamesAreReplacedAgainAndAgain_data();
    void longestFileNamesAreReplacedAgainAndAgain();
    void writeWhereNoFileCanBeMadeFails_data();
    void writeWhereNoFileCanBeMadeFails();

private:
    // Replaced in init before every test function. The previous QTemporaryDir removes its
    // directory when the pointer is reassigned.
    std::unique_ptr<QTemporaryDir> dir;
    QString path(const QString &name) const { return dir->filePath(name); }
};

// QtTest calls init before each test function and each data row, so every test starts in a new,
// empty directory. The file listings checked later depend on that.
void TestSaveFile::init()
{
    StrictWarnings::enable();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestSaveFile::freshGameHasExactBytes()
{
    const QString file = path(QStringLiteral("alpha.bin"));
    QVERIFY(SaveFile::write(file, freshGame()));

    const QByteArray bytes = TestFiles::bytes(file);
    // Byte-for-byte equality with the independent walk. The two checks below pin its size and
    // leading bytes, so the walk cannot drift unnoticed either.
    QCOMPARE(bytes, expectedBytes(freshGame()));
    // 120 bytes of player fields, 90 of exchange names, 5 x (198 of commodity names + 80 of ints).
    QCOMPARE(bytes.size(), 1600);
    // Day 0, money 10000 (0x2710), then "Me": the first bytes any reader of the format relies on.
    QCOMPARE(bytes.left(16),
        QByteArray::fromHex("00000000"
                            "00002710"
                            "00000004"
                            "004d0065"));
}

void TestSaveFile::readGivesBackEveryField()
{
    const QString file = path(QStringLiteral("game.bin"));
    QVERIFY(SaveFile::write(file, gameInProgress()));
    QCOMPARE(TestFiles::bytes(file), expectedBytes(gameInProgress()));

    // Starting from the sentinel rather than a default SaveData shows that the read overwrote the
    // fields instead of leaving them as they were.
    SaveData read = sentinel();
    QCOMPARE(SaveFile::read(file, &read), SaveFile::ReadStatus::Ok);
    QVERIFY(read == gameInProgress());
}

void TestSaveFile::saveOfAnOpenedGameIsByteIdentical()
{
    const QString file = path(QStringLiteral("game.bin"));
    QVERIFY(SaveFile::write(file, gameInProgress()));
    const QByteArray before = TestFiles::bytes(file);

    // Read into a default SaveData. Writing it back must reproduce every byte, the int32 extremes
    // of money and loan included.
    SaveData opened;
    QCOMPARE(SaveFile::read(file, &opened), SaveFile::ReadStatus::Ok);
    QVERIFY(SaveFile::write(file, opened));
    QCOMPARE(TestFiles::bytes(file), before);
}

void TestSaveFile::nonLatinNameIsStoredAsUtf16()
{
    SaveData data = freshGame();
    // Cyrillic, CJK and a character outside the BMP, stored as a surrogate pair.
    data.playerName = QString::fromUtf8("Зомби 生存 \xF0\x9F\x98\x80");
    const QString file = path(QStringLiteral("utf16.bin"));
    QVERIFY(SaveFile::write(file, data));

    const QByteArray bytes = TestFiles::bytes(file);
    QCOMPARE(bytes, expectedBytes(data));
    // 11 UTF-16 units = 22 bytes: З U+0417, о U+043E, ..., 生 U+751F, the emoji as D83D DE00.
    QCOMPARE(bytes.mid(8, 8),
        QByteArray::fromHex("00000016"
                            "0417043e"));
    // The name occupies bytes 12..33: 生 lies somewhere inside them, and the emoji's surrogate pair
    // comes last.
    QVERIFY(bytes.mid(12, 22).contains(QByteArray::fromHex("751f")));
    QVERIFY(bytes.mid(12, 22).endsWith(QByteArray::fromHex("d83dde00")));

    // Reading back must rebuild the surrogate pair into the same QString.
    SaveData read;
    QCOMPARE(SaveFile::read(file, &read), SaveFile::ReadStatus::Ok);
    QCOMPARE(read.playerName, data.playerName);
}

void TestSaveFile::nullAndEmptyStringsKeepTheirBytes()
{
    SaveData data = freshGame();
    data.playerName = QString(); // null: 0xFFFFFFFF
    data.exchanges[2].name = QString(QLatin1String("")); // empty: count 0
    const QString file = path(QStringLiteral("strings.bin"));
    QVERIFY(SaveFile::write(file, data));
    const QByteArray before = TestFiles::bytes(file);
    QCOMPARE(before, expectedBytes(data));
    // The null name is just the four bytes 0xFFFFFFFF at offset 8, with no units after them. Every
    // later field therefore sits four bytes earlier than in the fresh game.
    QCOMPARE(before.mid(8, 4), QByteArray::fromHex("ffffffff"));

    SaveData read;
    QCOMPARE(SaveFile::read(file, &read), SaveFile::ReadStatus::Ok);
    QVERIFY(read.playerName.isNull());
    // The empty exchange name must come back empty but not null, so the reader tells the two
    // encodings apart.
    QVERIFY(!read.exchanges[2].name.isNull());
    QVERIFY(read.exchanges[2].name.isEmpty());
    // Writing what was read reproduces both encodings exactly.
    QVERIFY(SaveFile::write(file, read));
    QCOMPARE(TestFiles::bytes(file), before);
}

void TestSaveFile::damagedFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<SaveFile::ReadStatus>("status");

    const QByteArray valid = expectedBytes(freshGame());
    // Offsets in the fresh game: player name count at 8, its units 12..15, holdings end at 120,
    // the first exchange name's count at 120 ("NASDAQ": 12 bytes after it).
    QTest::newRow("empty file") << QByteArray() << SaveFile::ReadStatus::Truncated;
    // Every cut short of 1600 bytes gives Truncated, whether it falls on a field boundary or
    // inside a field.
    QTest::newRow("cut inside day") << valid.left(2) << SaveFile::ReadStatus::Truncated;
    QTest::newRow("cut after money") << valid.left(8) << SaveFile::ReadStatus::Truncated;
    QTest::newRow("cut inside name count") << valid.left(10) << SaveFile::ReadStatus::Truncated;
    QTest::newRow("cut inside name") << valid.left(14) << SaveFile::ReadStatus::Truncated;
    QTest::newRow("cut after health") << valid.left(32) << SaveFile::ReadStatus::Truncated;
    QTest::newRow("cut after holdings") << valid.left(120) << SaveFile::ReadStatus::Truncated;
    QTest::newRow("cut inside exchange name") << valid.left(126) << SaveFile::ReadStatus::Truncated;
    QTest::newRow("cut at half") << valid.left(800) << SaveFile::ReadStatus::Truncated;
    QTest::newRow("one byte short") << valid.left(1599) << SaveFile::ReadStatus::Truncated;

    // 0xFFFFFFFE is one below the null marker, so it is read as a byte count far beyond the file
    // and gives Truncated.
    QTest::newRow("name count 0xFFFFFFFE")
        << replaced(valid, 8, 0xFFFFFFFEu) << SaveFile::ReadStatus::Truncated;
    // 0x7FFFFFFE is even, so only its size makes the file Truncated.
    QTest::newRow("name count 0x7FFFFFFE")
        << replaced(valid, 8, 0x7FFFFFFEu) << SaveFile::ReadStatus::Truncated;
    QTest::newRow("exchange name count 0xFFFFFFFE")
        << replaced(valid, 120, 0xFFFFFFFEu) << SaveFile::ReadStatus::Truncated;
    // A count of 3 bytes cannot hold whole UTF-16 units, so this gives Corrupt.
    QTest::newRow("odd name count") << replaced(valid, 8, 3) << SaveFile::ReadStatus::Corrupt;
    // 0x7FFFFFFF is both odd and far larger than the file, yet gives Corrupt. An odd count is
    // therefore refused before the remaining length is checked.
    QTest::newRow("odd exchange name count")
        << replaced(valid, 120, 0x7FFFFFFFu) << SaveFile::ReadStatus::Corrupt;

    // A valid save followed by anything, one byte or a whole second save, gives Corrupt. The
    // reader needs the file to end exactly after the last quantity.
    QTest::newRow("one trailing byte") << valid + QByteArray(1, '\0') << SaveFile::ReadStatus::Corrupt;
    QTest::newRow("two saves back to back") << valid + valid << SaveFile::ReadStatus::Corrupt;
    // Padding a valid save past SaveFile::MaxFileSize still gives Corrupt, not Truncated.
    QTest::newRow("valid save padded past the size limit")
        << valid + QByteArray(SaveFile::MaxFileSize, '\0') << SaveFile::ReadStatus::Corrupt;
    // 0xABABABAB as the name count is odd.
    QTest::newRow("garbage") << QByteArray(1600, char(0xAB)) << SaveFile::ReadStatus::Corrupt;
    // "rld\n" read as the name count claims 1.9 GB.
    QTest::newRow("text file") << QByteArray("hello world\n") << SaveFile::ReadStatus::Truncated;
}

void TestSaveFile::damagedFileIsRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(SaveFile::ReadStatus, status);

    const QString file = path(QStringLiteral("damaged.bin"));
    QVERIFY(TestFiles::put(file, content));

    // Every refusal must leave at least one message in log by the end.
    WarningLog log("plaguetrade.saves");
    SaveData out = sentinel();
    QCOMPARE(SaveFile::read(file, &out), status);
    // A refused read leaves the output exactly as the sentinel was, never half-filled.
    QVERIFY(out == sentinel());
    // Reading never changes the damaged file.
    QCOMPARE(TestFiles::bytes(file), content);
    QVERIFY2(!log.messages().isEmpty(), "the damage is logged");
}

void TestSaveFile::pathWithoutASaveFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<SaveFile::ReadStatus>("status");

    // Nothing is created for this row, so the path does not exist at all.
    QTest::newRow("missing") << "missing" << SaveFile::ReadStatus::Missing;
    // A directory in the save's place is Corrupt rather than Missing.
    QTest::newRow("directory") << "directory" << SaveFile::ReadStatus::Corrupt;
    // Opening a pipe for reading would wait for a writer forever.
    QTest::newRow("named pipe") << "fifo" << SaveFile::ReadStatus::Corrupt;
}

void TestSaveFile::pathWithoutASaveFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(SaveFile::ReadStatus, status);

    const QString target = path(QStringLiteral("thing.bin"));
    // Each kind leaves a different thing at the same path. mkfifo makes a named pipe that only the
    // owner can read and write.
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(target));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);

    WarningLog log("plaguetrade.saves");
    SaveData out = sentinel();
    // For the fifo row, this call must return even though no writer ever opens the pipe.
    QCOMPARE(SaveFile::read(target, &out), status);
    QVERIFY(out == sentinel());
    // A missing save is ordinary; anything else in its place is logged.
    QCOMPARE(log.messages().isEmpty(), status == SaveFile::ReadStatus::Missing);
}

void TestSaveFile::valuesNoGameReachesAreRefused_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<SaveFile::ReadStatus>("status");

    // Offsets in the fresh game: day 0, money 4, "Me" 8..15, capacity 16, used capacity 20,
    // ammo 24, health 28, loan 32, loan days 36, holdings 40..119 (price, units), then
    // "NASDAQ" 120..135, "Gold" 136..147, its price 148 and quantity 152; the last int
    // of the file (London SE's Coffee quantity) at 1596.
    const SaveFile::ReadStatus ok = SaveFile::ReadStatus::Ok;
    const SaveFile::ReadStatus corrupt = SaveFile::ReadStatus::Corrupt;
    // Health 0 and 100 are the ends of the accepted range. The Ok rows mark states a game can
    // reach even though they look odd.
    QTest::newRow("dead") << 28 << 0 << ok;
    QTest::newRow("full health") << 28 << 100 << ok;
    QTest::newRow("largest loan") << 32 << 2147483647 << ok;
    // Used capacity above capacity is accepted, so the reader does not check one field against the
    // other.
    QTest::newRow("used above capacity") << 20 << 500 << ok;
    QTest::newRow("negative money") << 4 << -20 << ok;

    // Health outside 0..100 gives Corrupt, as does any negative count, price or quantity.
    QTest::newRow("health -1") << 28 << -1 << corrupt;
    QTest::newRow("health 101") << 28 << 101 << corrupt;
    QTest::newRow("health -2147483648") << 28 << (-2147483647 - 1) << corrupt;
    QTest::newRow("negative capacity") << 16 << -1 << corrupt;
    QTest::newRow("negative used capacity") << 20 << -1 << corrupt;
    QTest::newRow("negative ammo") << 24 << -2 << corrupt;
    QTest::newRow("negative loan") << 32 << -1 << corrupt;
    QTest::newRow("negative loan days") << 36 << (-2147483647 - 1) << corrupt;
    QTest::newRow("negative average price") << 40 << -100 << corrupt;
    QTest::newRow("negative units held") << 116 << -1 << corrupt;
    QTest::newRow("negative market price") << 148 << -1 << corrupt;
    QTest::newRow("negative market quantity") << 152 << -1 << corrupt;
    // 1596 holds the last four bytes, so the range checks reach the final field.
    QTest::newRow("last quantity negative") << 1596 << -1 << corrupt;
}

void TestSaveFile::valuesNoGameReachesAreRefused()
{
    WarningLog log("plaguetrade.saves"); // the refusal is logged
    QFETCH(int, offset);
    QFETCH(qint32, value);
    QFETCH(SaveFile::ReadStatus, status);

    // The cast to quint32 keeps a negative value's two's-complement bits: -1 becomes 0xFFFFFFFF.
    const QByteArray content = replaced(expectedBytes(freshGame()), offset, quint32(value));
    const QString file = path(QStringLiteral("values.bin"));
    QVERIFY(TestFiles::put(file, content));

    SaveData out = sentinel();
    QCOMPARE(SaveFile::read(file, &out), status);
    // On Ok the output no longer equals the sentinel (day 0 against -7). On Corrupt it is
    // untouched.
    QCOMPARE(out == sentinel(), status != SaveFile::ReadStatus::Ok);
    QCOMPARE(TestFiles::bytes(file), content);
}

void TestSaveFile::deviceThatFillsUpFailsTheWrite_data()
{
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<bool>("succeeds");

    // capacity is how many bytes FailingDevice accepts. Only 1600, the whole save, lets the write
    // succeed.
    QTest::newRow("nothing fits") << qint64(0) << false;
    QTest::newRow("not even the day") << qint64(3) << false;
    QTest::newRow("inside the player name") << qint64(14) << false;
    QTest::newRow("one byte short") << qint64(1599) << false;
    QTest::newRow("exactly enough") << qint64(1600) << true;
}

void TestSaveFile::deviceThatFillsUpFailsTheWrite()
{
    QFETCH(qint64, capacity);
    QFETCH(bool, succeeds);

    FailingDevice device(capacity);
    QCOMPARE(SaveFile::write(device, freshGame()), succeeds);
    // Whatever the outcome, the device holds exactly the leading capacity bytes of the expected
    // file. The writer therefore emits the bytes in format order, with none reordered or repeated.
    QCOMPARE(device.written(), expectedBytes(freshGame()).left(capacity));
}

void TestSaveFile::writeCutOffByFileSizeLimitKeepsPreviousFile()
{
    const QString file = path(QStringLiteral("alpha.bin"));
    // This first save is the file that the failed write below must not disturb.
    QVERIFY(SaveFile::write(file, freshGame()));
    const QByteArray before = TestFiles::bytes(file);

    // Starts true, so the check below fails if the write is never reached. The braces end the
    // limit before the checks and the retry.
    bool written = true;
    {
        // The new file would be 1600 bytes; the system refuses everything past 1000.
        FileSizeLimit limit(1000);
        // Confirms that the limit took effect; otherwise the write below would not be cut off.
        QVERIFY(limit.isActive());
        // QTest fails the test if this expected warning never arrives.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^writing \".*alpha\\.bin\" failed")));
        written = SaveFile::write(file, gameInProgress());
    }
    QVERIFY(!written);
    // The earlier save is still there, byte-identical.
    QCOMPARE(TestFiles::bytes(file), before);
    // The half-written temporary file is gone too.
    QCOMPARE(
        QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("alpha.bin") });

    // Once the disk has room again the same call succeeds.
    QVERIFY(SaveFile::write(file, gameInProgress()));
    QCOMPARE(TestFiles::bytes(file), expectedBytes(gameInProgress()));
}

void TestSaveFile::writeWhereNoFileCanBeMadeFails_data()
{
    QTest::addColumn<QString>("obstacle");

    QTest::newRow("directory missing") << "missing";
    QTest::newRow("directory is a regular file") << "file";
    QTest::newRow("save path is a directory") << "directory";
}

void TestSaveFile::writeWhereNoFileCanBeMadeFails()
{
    QFETCH(QString, obstacle);

    // saves is a subdirectory that write would have to enter; each row puts a different obstacle
    // at it.
    const QString saves = path(QStringLiteral("saves"));
    QString target = saves + QLatin1String("/alpha.bin");
    const QByteArray blocker("not a directory");
    if (obstacle == QLatin1String("file")) {
        QVERIFY(TestFiles::put(saves, blocker));
    } else if (obstacle == QLatin1String("directory")) {
        // mkpath makes alpha.bin itself a directory, so the save path names a directory.
        QVERIFY(QDir().mkpath(target));
    }

    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^cannot write \".*/alpha\\.bin\"")));
    // Every obstacle gives the same "cannot write" warning and a false return.
    QVERIFY(!SaveFile::write(target, freshGame()));

    // write does not create the missing directory, does not overwrite the blocking file and leaves
    // the directory in place.
    if (obstacle == QLatin1String("missing"))
        QVERIFY(!QFileInfo::exists(saves));
    else if (obstacle == QLatin1String("file"))
        QCOMPARE(TestFiles::bytes(saves), blocker);
    else
        QVERIFY(QFileInfo(target).isDir());
}

void TestSaveFile::longestFileNamesAreReplacedAgainAndAgain_data()
{
    QTest::addColumn<int>("nameBytes"); // of "<name>.bin"
    // Up to 248 bytes the temporary file is "<name>.bin.XXXXXX"; past it, a short name of its own.
    QTest::newRow("248 bytes") << 248;
    QTest::newRow("249 bytes") << 249;
    // 255 bytes is the usual limit for a single file name, so no suffix fits after it.
    QTest::newRow("255 bytes, the longest file name") << 255;
}

void TestSaveFile::longestFileNamesAreReplacedAgainAndAgain()
{
    QFETCH(int, nameBytes);
    // The name is nameBytes - 4 ASCII letters plus ".bin", so its length in bytes equals
    // nameBytes.
    const QString name = QString(nameBytes - 4, QLatin1Char('n')) + QStringLiteral(".bin");
    const QString file = path(name);
    SaveData data = gameInProgress();
    // Three saves in a row replace an existing file each time, not only create one.
    for (int day = 1; day <= 3; ++day) {
        data.day = day;
        QVERIFY(SaveFile::write(file, data));
    }
    SaveData read;
    QCOMPARE(SaveFile::read(file, &read), SaveFile::ReadStatus::Ok);
    // Day 3 shows that the last write is the one kept.
    QCOMPARE(read.day, 3);
    // Hidden files are listed too, so any leftover temporary file fails this check.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList { name });
    // Masking keeps only the owner's read and write bits, which the replaced file must still
    // carry.
    QCOMPARE(QFileInfo(file).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Runs the test object under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
