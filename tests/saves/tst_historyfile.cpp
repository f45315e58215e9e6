// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "historyfile.h"
#include "savedata.h"
#include "skippingfilewriter.h"
#include "strictwarnings.h"
#include "testfiles.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

// Declared as a metatype so ReadStatus can be used as a data column and compared by QCOMPARE.
Q_DECLARE_METATYPE(HistoryFile::ReadStatus)

namespace {

HistoryData sampleHistory()
{
    HistoryData data;
    for (int d = 0; d < 3; ++d) {
        HistoryData::Day day;
        day.day = d;
        // The net worth is 10000, 12500, then 15000 - 30000 = -15000, so a negative value is also
        // round-tripped.
        day.netWorth = 10000 + 2500LL * d - (d == 2 ? 30000 : 0); // day 2 is below zero
        for (int e = 0; e < HistoryData::ExchangeCount; ++e) {
            for (int i = 0; i < HistoryData::CommodityCount; ++i)
                day.prices[e][i] = 100 + 1000 * e + 10 * i + d;
        }
        data.days.append(day);
    }
    data.hasBestSale = true;
    // Sale fields in the order version1Sidecar writes them: commodity 6, exchange 3, units 12,
    // bought at 400, sold at 48000.
    data.bestSale = { 6, 3, 12, 400, 48000 };
    data.interestPaid = 5000000000LL; // beyond 32 bits
    data.fought = 2;
    data.ranFrom = 1;
    data.lost = 1;
    data.ended = true;
    data.exchange = 3;
    data.borrowed = 100000;
    data.repaid = 144000;
    return data;
}

// A sidecar as the first version wrote it: no exchange and no loans.
QByteArray version1Sidecar(const QByteArray &digest, const HistoryData &data)
{
    // The payload is built separately so its length can precede it and its CRC-16 can follow it in
    // the file.
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // The stream version is pinned so the encoding of each value does not depend on the Qt version
    // running the test.
    out.setVersion(QDataStream::Qt_5_15);
    out << quint8(data.ended) << data.fought << data.ranFrom << data.lost << data.interestPaid;
    const HistoryData::Sale &sale = data.bestSale;
    out << quint8(data.hasBestSale) << sale.commodity << sale.exchange << sale.units << sale.boughtAt
        << sale.soldAt << qint32(data.days.size());
    for (const HistoryData::Day &day : data.days) {
        out << day.day << day.netWorth;
        for (const auto &exchange : day.prices) {
            for (qint32 price : exchange)
                out << price;
        }
    }
    QByteArray bytes;
    QDataStream file(&bytes, QIODevice::WriteOnly);
    // The magic number and version 1; QDataStream writes both big-endian. Together with the 20
    // digest bytes and the 4-byte length, this makes a 30-byte header.
    file << quint32(0x50544853) << quint16(1);
    file.writeRawData(digest.constData(), int(digest.size()));
    file << quint32(payload.size());
    file.writeRawData(payload.constData(), int(payload.size()));
    file << quint16(qChecksum(payload));
    return bytes;
}

QByteArray digestOf(const char *text)
{
    // SHA-1 yields the 20 bytes that the header stores after the magic and version.
    return QCryptographicHash::hash(QByteArray(text), QCryptographicHash::Sha1);
}

// A write replaces the file through a rename, so a new inode means it happened.
quint64 inodeOf(const QString &path)
{
    // Zero-initialised; if stat fails, for example on a removed file, the function returns 0
    // instead of reading this struct.
    struct stat status
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? quint64(status.st_ino) : 0;
}

} // namespace

class TestHistoryFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void roundTripKeepsEveryValue_data();
    void roundTripKeepsEveryValue();
    void fileStartsWithMagicVersionAndDigest();
    void firstVersionSidecarStillOpens();
    void damagedSidecarIsRefusedAndLeftAlone_data();
    void damagedSidecarIsRefusedAndLeftAlone();
    void sidecarPathSitsBesideSave_data();
    void sidecarPathSitsBesideSave();
    void saveDigestFollowsEverySavedField();
    void removeTakesTheSidecarAway();
    void nameBeyondTheFileSystemLimitIsNotWritten();
    void writerSkipsOnlyTheUnchangedSidecarItLeft_data();
    void writerSkipsOnlyTheUnchangedSidecarItLeft();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString path() const { return dir->filePath(QStringLiteral("game.history")); }
};

void TestHistoryFile::init()
{
    StrictWarnings::enable();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestHistoryFile::roundTripKeepsEveryValue_data()
{
    QTest::addColumn<HistoryData>("data");
    QTest::newRow("empty history") << HistoryData();
    QTest::newRow("three days, sale, interest, encounters") << sampleHistory();
    HistoryData noSale = sampleHistory();
    noSale.hasBestSale = false;
    // The sale is cleared along with its flag, so the round trip also covers an all-zero sale.
    noSale.bestSale = {};
    noSale.ended = false;
    QTest::newRow("running game without a sale") << noSale;
}

void TestHistoryFile::roundTripKeepsEveryValue()
{
    QFETCH(HistoryData, data);
    const QByteArray digest = digestOf("game");
    QVERIFY(HistoryFile::write(path(), digest, data));
    HistoryData read;
    read.fought = -1; // must be overwritten
    QCOMPARE(HistoryFile::read(path(), digest, &read), HistoryFile::ReadStatus::Ok);
    QVERIFY(read == data);
}

void TestHistoryFile::fileStartsWithMagicVersionAndDigest()
{
    const QByteArray digest = digestOf("game");
    QVERIFY(HistoryFile::write(path(), digest, HistoryData()));
    const QByteArray bytes = TestFiles::bytes(path());
    // "PTHS", version 2, the 20 digest bytes, then the payload length.
    QCOMPARE(bytes.left(6), QByteArray::fromHex("505448530002"));
    QCOMPARE(bytes.mid(6, 20), digest);
    // Empty history: 1 + 3*4 + 8 + 1 + 5*4 + 4 + 8 + 8 + 4 = 66 payload bytes, and a CRC-16 after them.
    QCOMPARE(bytes.mid(26, 4), QByteArray::fromHex("00000042"));
    // A 30-byte header (4 magic + 2 version + 20 digest + 4 length), 66 payload bytes and a 2-byte
    // CRC, 98 bytes in all.
    QCOMPARE(bytes.size(), 30 + 66 + 2);
}

void TestHistoryFile::firstVersionSidecarStillOpens()
{
    const QByteArray digest = digestOf("game");
    HistoryData old = sampleHistory();
    // Version 1 stores no exchange and no loans, so these are zeroed to match what reading such a
    // file yields.
    old.exchange = 0;
    old.borrowed = 0;
    old.repaid = 0;
    QVERIFY(TestFiles::put(path(), version1Sidecar(digest, old)));
    HistoryData read;
    read.exchange = 4; // must be overwritten
    read.borrowed = 1;
    QCOMPARE(HistoryFile::read(path(), digest, &read), HistoryFile::ReadStatus::Ok);
    QVERIFY(read == old);
    QCOMPARE(read.exchange, 0);
    QCOMPARE(read.days.size(), 3);

    // Cut short, it is damaged like any other.
    const QByteArray bytes = version1Sidecar(digest, old);
    // Dropping the last 3 bytes loses the 2-byte CRC and one payload byte.
    QVERIFY(TestFiles::put(path(), bytes.left(bytes.size() - 3)));
    QCOMPARE(HistoryFile::read(path(), digest, &read), HistoryFile::ReadStatus::Damaged);
}

void TestHistoryFile::damagedSidecarIsRefusedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty with "missing": no file at all
    QTest::addColumn<bool>("missing");
    QTest::addColumn<HistoryFile::ReadStatus>("status");

    const QByteArray digest = digestOf("game");
    // The scratch files exist only during this function; their bytes are captured into the rows
    // before the directory is deleted.
    QTemporaryDir scratch;
    const QString whole = scratch.filePath(QStringLiteral("whole.history"));
    HistoryFile::write(whole, digest, sampleHistory());
    const QByteArray good = TestFiles::bytes(whole);
    const QString foreign = scratch.filePath(QStringLiteral("foreign.history"));
    HistoryFile::write(foreign, digestOf("another game"), sampleHistory());

    using S = HistoryFile::ReadStatus;
    QTest::newRow("missing") << QByteArray() << true << S::Missing;
    QTest::newRow("empty file") << QByteArray() << false << S::Damaged;
    // 3 bytes stop inside the 4-byte magic, 15 inside the digest (bytes 6 to 25), and 30 exactly
    // at the end of the header.
    QTest::newRow("cut in the magic") << good.left(3) << false << S::Damaged;
    QTest::newRow("cut in the digest") << good.left(15) << false << S::Damaged;
    QTest::newRow("cut after the header") << good.left(30) << false << S::Damaged;
    QTest::newRow("cut in the first day") << good.left(120) << false << S::Damaged;
    QTest::newRow("last byte missing") << good.left(good.size() - 1) << false << S::Damaged;
    // A trailing extra byte disagrees with the stored length, so it is refused as damage.
    QTest::newRow("a byte too many") << good + '\0' << false << S::Damaged;
    QTest::newRow("garbage") << QByteArray(600, '\x5a') << false << S::Damaged;
    QTest::newRow("a save file instead")
        << QByteArray::fromHex("000000000000271000000004004d0065") << false << S::Damaged;
    QByteArray flipped = good;
    // Byte 200 lies past the 30-byte header, inside the payload, so flipping its lowest bit must
    // be caught by the CRC.
    flipped[200] = char(flipped[200] ^ 0x01);
    QTest::newRow("one payload bit flipped") << flipped << false << S::Damaged;
    QByteArray newer = good;
    // Byte 5 is the low byte of the big-endian version. Both 3 and 0 are refused as unsupported
    // rather than damaged, while versions 1 and 2 open in the tests above.
    newer[5] = 3;
    QTest::newRow("newer version") << newer << false << S::UnsupportedVersion;
    QByteArray older = good;
    older[5] = 0;
    QTest::newRow("version 0") << older << false << S::UnsupportedVersion;
    HistoryData impossible = sampleHistory();
    // The write stores an exchange value of 5 without complaint, but reading it is refused as
    // damaged with a warning.
    impossible.exchange = 5;
    const QString unknownExchange = scratch.filePath(QStringLiteral("exchange.history"));
    HistoryFile::write(unknownExchange, digest, impossible);
    QTest::newRow("an exchange that does not exist")
        << TestFiles::bytes(unknownExchange) << false << S::Damaged;
    // A whole, valid sidecar whose digest belongs to another game is reported as OtherGame, not as
    // damage.
    QTest::newRow("another game's sidecar") << TestFiles::bytes(foreign) << false << S::OtherGame;
}

void TestHistoryFile::damagedSidecarIsRefusedAndLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, missing);
    QFETCH(HistoryFile::ReadStatus, status);

    if (!missing)
        QVERIFY(TestFiles::put(path(), bytes));
    // Whole and checked, but holding what no game can: said in the log.
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("an exchange that does not exist"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impossible history values")));
    // `out` is filled beforehand so the check below proves that a refused read leaves it
    // completely unchanged, not partly filled.
    HistoryData out = sampleHistory();
    const HistoryData before = out;
    QCOMPARE(HistoryFile::read(path(), digestOf("game"), &out), status);
    QVERIFY(out == before);
    // Reading a missing sidecar must not create one; any other file must keep its exact bytes.
    if (missing)
        QVERIFY(!QFile::exists(path()));
    else
        QCOMPARE(TestFiles::bytes(path()), bytes);
}

void TestHistoryFile::sidecarPathSitsBesideSave_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("sidecar");
    QTest::newRow("plain") << "/home/user/saves/alpha.bin"
                           << "/home/user/saves/alpha.history";
    QTest::newRow("dots in the name") << "/home/user/saves/my.game.bin"
                                      << "/home/user/saves/my.game.history";
    // Only the trailing ".bin" is replaced, not the "bin" inside the name.
    QTest::newRow("name ending in bin") << "/home/user/saves/cabin.bin"
                                        << "/home/user/saves/cabin.history";
}

void TestHistoryFile::sidecarPathSitsBesideSave()
{
    QFETCH(QString, save);
    QFETCH(QString, sidecar);
    QCOMPARE(HistoryFile::pathForSave(save), sidecar);
}

void TestHistoryFile::saveDigestFollowsEverySavedField()
{
    SaveData save;
    save.money = 10000;
    // The save digest is 20 bytes and the same each time for the same save.
    const QByteArray digest = HistoryFile::saveDigest(save);
    QCOMPARE(digest.size(), 20);
    QCOMPARE(HistoryFile::saveDigest(save), digest);
    SaveData later = save;
    later.exchanges[4].commodities[9].quantity = 1; // the last field of the file
    QVERIFY(HistoryFile::saveDigest(later) != digest);
    SaveData nullName = save; // the file tells a null name from an empty one
    // The default player name is null, while QStringLiteral("") is empty but not null, so the
    // digest must differ.
    nullName.playerName = QStringLiteral("");
    QVERIFY(HistoryFile::saveDigest(nullName) != digest);
}

void TestHistoryFile::removeTakesTheSidecarAway()
{
    QVERIFY(HistoryFile::remove(path())); // nothing there is fine
    QVERIFY(HistoryFile::write(path(), digestOf("game"), sampleHistory()));
    QVERIFY(HistoryFile::remove(path()));
    QVERIFY(!QFile::exists(path()));
}

void TestHistoryFile::nameBeyondTheFileSystemLimitIsNotWritten()
{
    // A 251-byte save name fits "<name>.bin" but not "<name>.history".
    const QString tooLong = dir->filePath(QString(251, QLatin1Char('x')) + QStringLiteral(".history"));
    // 251 'x's plus ".history" is 259 bytes, over the 255-byte limit, while 251 plus ".bin" is
    // exactly 255. The failed write must leave no file or temporary behind.
    QVERIFY(!HistoryFile::write(tooLong, digestOf("game"), sampleHistory()));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The longest that fits is written.
    const QString longest = dir->filePath(QString(247, QLatin1Char('y')) + QStringLiteral(".history"));
    QVERIFY(HistoryFile::write(longest, digestOf("game"), sampleHistory()));
}

void TestHistoryFile::writerSkipsOnlyTheUnchangedSidecarItLeft_data()
{
    QTest::addColumn<QString>("meanwhile"); // what happens to the file between the two writes
    QTest::addColumn<bool>("sameHistory");
    QTest::addColumn<bool>("sameDigest");
    QTest::addColumn<bool>("skipped");
    // Only the row where history, digest and file are all unchanged expects the write to be
    // skipped.
    QTest::newRow("unchanged") << QString() << true << true << true;
    QTest::newRow("history changed") << QString() << false << true << false;
    QTest::newRow("save changed") << QString() << true << false << false;
    QTest::newRow("sidecar removed") << QStringLiteral("remove") << true << true << false;
    QTest::newRow("sidecar replaced") << QStringLiteral("replace") << true << true << false;
}

void TestHistoryFile::writerSkipsOnlyTheUnchangedSidecarItLeft()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, sameHistory);
    QFETCH(bool, sameDigest);
    QFETCH(bool, skipped);

    SkippingFileWriter writer;
    QVERIFY(HistoryFile::write(path(), digestOf("game"), sampleHistory(), &writer));
    // What a plain write leaves is what the writer must leave, skipped or not.
    QCOMPARE(TestFiles::bytes(path()), [] {
        QTemporaryDir scratch;
        const QString plain = scratch.filePath(QStringLiteral("plain.history"));
        HistoryFile::write(plain, digestOf("game"), sampleHistory());
        return TestFiles::bytes(plain);
    }());

    if (meanwhile == QLatin1String("remove")) {
        QVERIFY(QFile::remove(path()));
    } else if (meanwhile == QLatin1String("replace")) {
        const QString elsewhere = dir->filePath(QStringLiteral("other.history"));
        HistoryData other = sampleHistory();
        other.fought = 7; // same size, other bytes
        QVERIFY(HistoryFile::write(elsewhere, digestOf("game"), other));
        // Putting a different file in place by rename gives the path a new inode and new bytes,
        // which the writer must notice instead of trusting what it wrote last.
        QVERIFY(QFile::remove(path()));
        QVERIFY(QFile::rename(elsewhere, path()));
    }
    // When the sidecar was removed this is 0; the rewritten file then has a real inode, so it
    // never compares equal and the row counts as not skipped.
    const quint64 inodeBefore = inodeOf(path());

    HistoryData second = sampleHistory();
    if (!sameHistory)
        second.fought = 3;
    const QByteArray digest = digestOf(sameDigest ? "game" : "game, a day later");
    QVERIFY(HistoryFile::write(path(), digest, second, &writer));
    // An unchanged inode means no rename took place, which shows the write was skipped.
    QCOMPARE(inodeOf(path()) == inodeBefore, skipped);
    HistoryData read;
    // Reading with the second digest confirms the file holds the second history, whether it was
    // skipped or written.
    QCOMPARE(HistoryFile::read(path(), digest, &read), HistoryFile::ReadStatus::Ok);
    QVERIFY(read == second);
}

QTEST_GUILESS_MAIN(TestHistoryFile)
#include "tst_historyfile.moc"
