// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "bigendianbytes.h"
#include "filesizelimit.h"
#include "saveindex.h"
#include "strictwarnings.h"
#include "testfiles.h"
#include "warninglog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Tests SaveIndex, which stores save names as a big-endian int32 count followed by each name as a
// counted UTF-16 string, as the expected bytes show. Each test starts in a new temporary directory
// from init and works on saves.bin there, written either by SaveIndex::write or planted as exact
// bytes with TestFiles::put. Read tests preset a ReadStatus to a value the call must overwrite,
// then check both the names returned and the status. Names present before the damage are still
// listed, and the status tells Ok, Damaged, Missing, TooLarge and Unreadable apart. A failed write
// must leave the previous index byte-identical.
class TestSaveIndex : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void writtenIndexHasExactBytes_data();
    void writtenIndexHasExactBytes();
    void damagedIndexListsOnlyNamesPresent_data();
    void damagedIndexListsOnlyNamesPresent();
    void missingIndexListsNothing();
    void oversizedIndexListsNamesWithinLimit();
    void failedWriteKeepsPreviousIndex();
    void oversizedIndexWithEveryCountedNameIsWhole();
    void indexThatCannotBeReadSaysSo_data();
    void indexThatCannotBeReadSaysSo();

private:
    std::unique_ptr<QTemporaryDir> dir;
    // Every test uses this one path inside its own fresh directory.
    QString indexPath() const { return dir->filePath(QStringLiteral("saves.bin")); }
};

// Runs before each test and each data row, so saves.bin does not yet exist when a test starts.
void TestSaveIndex::init()
{
    StrictWarnings::enable();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestSaveIndex::writtenIndexHasExactBytes_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("bytes");

    // The index a first start creates: the count 0 and nothing else.
    QTest::newRow("empty") << QStringList() << QByteArray::fromHex("00000000");
    // Five UTF-16 units make the byte count 0x0a.
    QTest::newRow("alpha") << QStringList { QStringLiteral("alpha") }
                           << QByteArray::fromHex("00000001"
                                                  "0000000a"
                                                  "0061006c007000680061");
    // Created twice, listed twice.
    QTest::newRow("alpha again") << QStringList { QStringLiteral("alpha"), QStringLiteral("alpha") }
                                 << QByteArray::fromHex("00000002"
                                                        "0000000a"
                                                        "0061006c007000680061"
                                                        "0000000a"
                                                        "0061006c007000680061");
    const QStringList nonLatin { QString::fromUtf8("Über-Spiel"), QString::fromUtf8("зомби"),
        QString::fromUtf8("生存 \xF0\x9F\x98\x80"), QStringLiteral("with space") };
    // Built with the same encoder as the reference walk, so this row checks the writer on
    // non-Latin text, the emoji's surrogate pair included.
    BigEndianBytes expected;
    expected.int32(4);
    for (const QString &name : nonLatin)
        expected.string(name);
    QTest::newRow("non-Latin") << nonLatin << expected.bytes;
}

void TestSaveIndex::writtenIndexHasExactBytes()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, bytes);

    QVERIFY(SaveIndex::write(indexPath(), names));
    // exists turns true once the write has made the file.
    QVERIFY(SaveIndex::exists(indexPath()));
    QCOMPARE(TestFiles::bytes(indexPath()), bytes);
    // Reading back returns the same names in the same order, duplicates included.
    QCOMPARE(SaveIndex::read(indexPath()), names);
}

void TestSaveIndex::damagedIndexListsOnlyNamesPresent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<SaveIndex::ReadStatus>("status");

    const QString alpha = QStringLiteral("alpha");
    const QString beta = QStringLiteral("beta");
    // alpha takes 14 bytes (4 + 10) and beta 12 (4 + 8), so twoNames is 26 bytes.
    const QByteArray twoNames = BigEndianBytes().string(alpha).string(beta).bytes;

    QTest::newRow("empty file") << QByteArray() << QStringList() << SaveIndex::ReadStatus::Damaged;
    QTest::newRow("count cut off") << QByteArray::fromHex("0000") << QStringList()
                                   << SaveIndex::ReadStatus::Damaged;
    QTest::newRow("count 0") << BigEndianBytes().int32(0).bytes << QStringList() << SaveIndex::ReadStatus::Ok;
    // The reader stops after the counted names and ignores what follows, so extra names are not
    // damage.
    QTest::newRow("count 0, names follow")
        << BigEndianBytes().int32(0).bytes + twoNames << QStringList() << SaveIndex::ReadStatus::Ok;
    QTest::newRow("count smaller than names")
        << BigEndianBytes().int32(1).bytes + twoNames << QStringList { alpha } << SaveIndex::ReadStatus::Ok;
    // A count above the names present lists those that are present and reports Damaged.
    QTest::newRow("count 5, two names") << BigEndianBytes().int32(5).bytes + twoNames
                                        << QStringList { alpha, beta } << SaveIndex::ReadStatus::Damaged;
    QTest::newRow("count 2147483647, two names")
        << BigEndianBytes().int32(2147483647).bytes + twoNames << QStringList { alpha, beta }
        << SaveIndex::ReadStatus::Damaged;
    // A negative count reads as no names, with status Ok.
    QTest::newRow("count -1") << BigEndianBytes().int32(-1).bytes + twoNames << QStringList()
                              << SaveIndex::ReadStatus::Ok;
    QTest::newRow("count -2147483648") << BigEndianBytes().int32(-2147483647 - 1).bytes + twoNames
                                       << QStringList() << SaveIndex::ReadStatus::Ok;
    // "beta" is 8 bytes of text; 3 of them are there.
    QTest::newRow("cut inside second name")
        << BigEndianBytes().int32(2).bytes + twoNames.left(twoNames.size() - 5) << QStringList { alpha }
        << SaveIndex::ReadStatus::Damaged;
    // Only two bytes of the second count are present, so alpha is kept.
    QTest::newRow("cut inside second count") << BigEndianBytes().int32(2).bytes
            + BigEndianBytes().string(alpha).bytes + QByteArray::fromHex("0000")
                                             << QStringList { alpha } << SaveIndex::ReadStatus::Damaged;
    // Names read before a bad length are kept. The 16 bytes that follow cannot hold the length
    // given, so the index is Damaged.
    QTest::newRow("name count 0xFFFFFFFE")
        << BigEndianBytes().int32(2).string(alpha).uint32(0xFFFFFFFEu).bytes + QByteArray(16, 'x')
        << QStringList { alpha } << SaveIndex::ReadStatus::Damaged;
    // An odd byte length cannot be whole UTF-16 units.
    QTest::newRow("odd name count") << BigEndianBytes().int32(2).string(alpha).uint32(3).bytes
            + QByteArray(16, 'x') << QStringList { alpha }
                                    << SaveIndex::ReadStatus::Damaged;
    // 0xABABABAB is a negative count.
    QTest::newRow("garbage") << QByteArray(64, char(0xAB)) << QStringList() << SaveIndex::ReadStatus::Ok;
    // "hell" is a count of 1751477356, "o wo" a name length of 1864398703: odd.
    QTest::newRow("text file") << QByteArray("hello world\n") << QStringList()
                               << SaveIndex::ReadStatus::Damaged;
}

void TestSaveIndex::damagedIndexListsOnlyNamesPresent()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);
    QFETCH(SaveIndex::ReadStatus, status);

    QVERIFY(TestFiles::put(indexPath(), content));
    // Damage is logged; what counts here is what is listed.
    WarningLog log("plaguetrade.saves");
    // Preset to Missing, so the comparison shows that read set the status itself.
    SaveIndex::ReadStatus readStatus = SaveIndex::ReadStatus::Missing;
    QCOMPARE(SaveIndex::read(indexPath(), &readStatus), names);
    QCOMPARE(readStatus, status);
    // Reading leaves the damaged index as it was.
    QCOMPARE(TestFiles::bytes(indexPath()), content);
}

void TestSaveIndex::missingIndexListsNothing()
{
    // The file is absent both before and after the read, so reading does not create it.
    QVERIFY(!SaveIndex::exists(indexPath()));
    SaveIndex::ReadStatus status = SaveIndex::ReadStatus::Ok;
    QCOMPARE(SaveIndex::read(indexPath(), &status), QStringList());
    QCOMPARE(status, SaveIndex::ReadStatus::Missing);
    QVERIFY(!SaveIndex::exists(indexPath()));
}

void TestSaveIndex::oversizedIndexListsNamesWithinLimit()
{
    WarningLog log("plaguetrade.saves"); // the size and the short list are logged
    // 5 MiB of one-letter names (6 bytes each) behind the largest count.
    const QByteArray name = BigEndianBytes().string(QStringLiteral("n")).bytes;
    QVERIFY(TestFiles::put(
        indexPath(), BigEndianBytes().int32(2147483647).bytes + name.repeated(5 * 1024 * 1024 / 6)));

    SaveIndex::ReadStatus status = SaveIndex::ReadStatus::Ok;
    const QStringList names = SaveIndex::read(indexPath(), &status);
    // Only whole names inside the first MaxFileSize bytes, after the 4 of the count.
    QCOMPARE(names.size(), (SaveIndex::MaxFileSize - 4) / 6);
    // Those are not all the index holds: writing them back would lose games.
    QCOMPARE(status, SaveIndex::ReadStatus::TooLarge);
    QCOMPARE(names.first(), QStringLiteral("n"));
    QCOMPARE(names.last(), QStringLiteral("n"));
}

void TestSaveIndex::failedWriteKeepsPreviousIndex()
{
    const QStringList before { QStringLiteral("alpha"), QStringLiteral("beta") };
    QVERIFY(SaveIndex::write(indexPath(), before));
    const QByteArray beforeBytes = TestFiles::bytes(indexPath());

    QStringList longer = before;
    longer.append(QString(200, QLatin1Char('g')));
    bool written = true;
    {
        // The new index needs 4 + 14 + 12 + 404 bytes; the system refuses everything past 100.
        FileSizeLimit limit(100);
        QVERIFY(limit.isActive());
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^writing \".*saves\\.bin\" failed")));
        written = SaveIndex::write(indexPath(), longer);
    }
    QVERIFY(!written);
    // The previous 30-byte index (4 + 14 + 12) survives unchanged, and no temporary file is left
    // next to it.
    QCOMPARE(TestFiles::bytes(indexPath()), beforeBytes);
    QCOMPARE(
        QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("saves.bin") });

    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^cannot write \".*/no/such/dir/saves\\.bin\"")));
    // A path inside a directory that does not exist is refused with a warning.
    QVERIFY(!SaveIndex::write(dir->filePath(QStringLiteral("no/such/dir/saves.bin")), longer));
}

void TestSaveIndex::oversizedIndexWithEveryCountedNameIsWhole()
{
    WarningLog log("plaguetrade.saves"); // the size is logged
    // Two names, then junk past the limit: both counted games are listed, nothing is lost.
    const QByteArray content
        = BigEndianBytes().int32(2).string(QStringLiteral("alpha")).string(QStringLiteral("beta")).bytes
        + QByteArray(SaveIndex::MaxFileSize, 'x');
    QVERIFY(TestFiles::put(indexPath(), content));
    // Preset to TooLarge, so Ok below shows that read set it: size alone does not give TooLarge
    // when every counted name was read.
    SaveIndex::ReadStatus status = SaveIndex::ReadStatus::TooLarge;
    QCOMPARE(SaveIndex::read(indexPath(), &status),
        (QStringList { QStringLiteral("alpha"), QStringLiteral("beta") }));
    QCOMPARE(status, SaveIndex::ReadStatus::Ok);
}

void TestSaveIndex::indexThatCannotBeReadSaysSo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << "directory";
    QTest::newRow("no read permission") << "unreadable";
}

void TestSaveIndex::indexThatCannotBeReadSaysSo()
{
    WarningLog log("plaguetrade.saves"); // the failure is logged
    QFETCH(QString, kind);
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(indexPath()));
    } else {
        QVERIFY(SaveIndex::write(indexPath(), { QStringLiteral("alpha") }));
        // Write permission only, so opening the file for reading is refused.
        QVERIFY(QFile::setPermissions(indexPath(), QFileDevice::WriteOwner));
        QFile probe(indexPath());
        // Root opens the file anyway, so the test is skipped rather than failed.
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission (root)");
    }
    SaveIndex::ReadStatus status = SaveIndex::ReadStatus::Ok;
    // An index that exists but cannot be read lists nothing and reports Unreadable, which is not
    // the same as Missing.
    QCOMPARE(SaveIndex::read(indexPath(), &status), QStringList());
    QCOMPARE(status, SaveIndex::ReadStatus::Unreadable);
}

// Runs the test object under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSaveIndex)
#include "tst_saveindex.moc"
