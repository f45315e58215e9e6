#include "bigendianbytes.h"
#include "filesizelimit.h"
#include "testfiles.h"
#include "saveindex.h"
#include "strictwarnings.h"
#include "warninglog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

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

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString indexPath() const { return dir->filePath(QStringLiteral("saves.bin")); }
};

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
    QVERIFY(SaveIndex::exists(indexPath()));
    QCOMPARE(TestFiles::bytes(indexPath()), bytes);
    QCOMPARE(SaveIndex::read(indexPath()), names);
}

void TestSaveIndex::damagedIndexListsOnlyNamesPresent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names");

    const QString alpha = QStringLiteral("alpha");
    const QString beta = QStringLiteral("beta");
    const QByteArray twoNames = BigEndianBytes().string(alpha).string(beta).bytes;

    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("count cut off") << QByteArray::fromHex("0000") << QStringList();
    QTest::newRow("count 0") << BigEndianBytes().int32(0).bytes << QStringList();
    QTest::newRow("count 0, names follow") << BigEndianBytes().int32(0).bytes + twoNames << QStringList();
    QTest::newRow("count smaller than names")
        << BigEndianBytes().int32(1).bytes + twoNames << QStringList { alpha };
    QTest::newRow("count 5, two names")
        << BigEndianBytes().int32(5).bytes + twoNames << QStringList { alpha, beta };
    QTest::newRow("count 2147483647, two names")
        << BigEndianBytes().int32(2147483647).bytes + twoNames << QStringList { alpha, beta };
    QTest::newRow("count -1") << BigEndianBytes().int32(-1).bytes + twoNames << QStringList();
    QTest::newRow("count -2147483648")
        << BigEndianBytes().int32(-2147483647 - 1).bytes + twoNames << QStringList();
    // "beta" is 8 bytes of text; 3 of them are there.
    QTest::newRow("cut inside second name")
        << BigEndianBytes().int32(2).bytes + twoNames.left(twoNames.size() - 5) << QStringList { alpha };
    QTest::newRow("cut inside second count") << BigEndianBytes().int32(2).bytes
            + BigEndianBytes().string(alpha).bytes
            + QByteArray::fromHex("0000") << QStringList { alpha };
    QTest::newRow("name count 0xFFFFFFFE")
        << BigEndianBytes().int32(2).string(alpha).uint32(0xFFFFFFFEu).bytes + QByteArray(16, 'x')
        << QStringList { alpha };
    QTest::newRow("odd name count") << BigEndianBytes().int32(2).string(alpha).uint32(3).bytes
            + QByteArray(16, 'x') << QStringList { alpha };
    // 0xABABABAB is a negative count.
    QTest::newRow("garbage") << QByteArray(64, char(0xAB)) << QStringList();
    // "hell" is a count of 1751477356, "o wo" a name length of 1864398703: odd.
    QTest::newRow("text file") << QByteArray("hello world\n") << QStringList();
}

void TestSaveIndex::damagedIndexListsOnlyNamesPresent()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);

    QVERIFY(TestFiles::put(indexPath(), content));
    // Damage is logged; what counts here is what is listed.
    WarningLog log("plaguetrade.saves");
    QCOMPARE(SaveIndex::read(indexPath()), names);
    QCOMPARE(TestFiles::bytes(indexPath()), content);
}

void TestSaveIndex::missingIndexListsNothing()
{
    QVERIFY(!SaveIndex::exists(indexPath()));
    QCOMPARE(SaveIndex::read(indexPath()), QStringList());
    QVERIFY(!SaveIndex::exists(indexPath()));
}

void TestSaveIndex::oversizedIndexListsNamesWithinLimit()
{
    // 5 MiB of one-letter names (6 bytes each) behind the largest count.
    const QByteArray name = BigEndianBytes().string(QStringLiteral("n")).bytes;
    QVERIFY(TestFiles::put(
        indexPath(), BigEndianBytes().int32(2147483647).bytes + name.repeated(5 * 1024 * 1024 / 6)));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\".*saves\\.bin\" is too large")));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^\".*saves\\.bin\" claims 2147483647 games but holds 699050$")));
    const QStringList names = SaveIndex::read(indexPath());
    // Only whole names inside the first MaxFileSize bytes, after the 4 of the count.
    QCOMPARE(names.size(), (SaveIndex::MaxFileSize - 4) / 6);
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
    QCOMPARE(TestFiles::bytes(indexPath()), beforeBytes);
    QCOMPARE(
        QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("saves.bin") });

    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^cannot write \".*/no/such/dir/saves\\.bin\"")));
    QVERIFY(!SaveIndex::write(dir->filePath(QStringLiteral("no/such/dir/saves.bin")), longer));
}

QTEST_GUILESS_MAIN(TestSaveIndex)
#include "tst_saveindex.moc"
