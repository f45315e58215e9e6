// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savefile.h"
#include "savewriter.h"
#include "strictwarnings.h"
#include "testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Every field but money is fixed, so two calls with the same money give the same data and the same
// encoded bytes.
SaveData sampleGame(int money)
{
    SaveData data;
    data.day = 3;
    data.money = money;
    data.playerName = QStringLiteral("Me");
    data.capacity = 100;
    data.health = 100;
    for (int e = 0; e < SaveData::ExchangeCount; ++e)
        data.exchanges[e].name = QStringLiteral("Exchange %1").arg(e);
    return data;
}

// The bytes SaveFile itself gives the data: what every write must leave.
QByteArray encoded(const SaveData &data)
{
    // A QBuffer without its own array writes into an internal one, which data() then returns.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveFile::write(buffer, data);
    return buffer.data();
}

// A write replaces the file through a rename, so a new inode means it happened.
quint64 inodeOf(const QString &path)
{
    // The empty braces zero the struct before stat() fills it.
    struct stat status
    {
    };
    // Returns 0 when stat() fails, for example when the file does not exist.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? quint64(status.st_ino) : 0;
}

} // namespace

class TestSaveWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void firstWriteLeavesTheFormatsBytes();
    void unchangedSaveIsNotWrittenAgain();
    void changedSaveIsWritten();
    void fileChangedBehindTheWriterIsWrittenAgain_data();
    void fileChangedBehindTheWriterIsWrittenAgain();
    void failedWriteIsRetried();

private:
    // A new temporary directory for each test, so every test starts without game.bin.
    std::unique_ptr<QTemporaryDir> dir;
    QString path;
};

void TestSaveWriter::init()
{
    StrictWarnings::enable();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    path = dir->filePath(QStringLiteral("game.bin"));
}

void TestSaveWriter::firstWriteLeavesTheFormatsBytes()
{
    SaveWriter writer;
    QVERIFY(writer.write(path, sampleGame(10000)));
    QCOMPARE(TestFiles::bytes(path), encoded(sampleGame(10000)));
}

// The inode stays the same, so the second write of equal data did not replace the file.
void TestSaveWriter::unchangedSaveIsNotWrittenAgain()
{
    SaveWriter writer;
    QVERIFY(writer.write(path, sampleGame(10000)));
    const quint64 inode = inodeOf(path);
    QVERIFY(writer.write(path, sampleGame(10000)));
    QCOMPARE(inodeOf(path), inode);
    QCOMPARE(TestFiles::bytes(path), encoded(sampleGame(10000)));
}

// The writer compares with its last successful write, not its first. 10000, then 9990, then 10000
// again means the third call differs from the second and is written.
void TestSaveWriter::changedSaveIsWritten()
{
    SaveWriter writer;
    QVERIFY(writer.write(path, sampleGame(10000)));
    QVERIFY(writer.write(path, sampleGame(9990)));
    QCOMPARE(TestFiles::bytes(path), encoded(sampleGame(9990)));
    // Back to the first state: different from the last write, so written.
    QVERIFY(writer.write(path, sampleGame(10000)));
    QCOMPARE(TestFiles::bytes(path), encoded(sampleGame(10000)));
}

void TestSaveWriter::fileChangedBehindTheWriterIsWrittenAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("removed") << QStringLiteral("remove");
    QTest::newRow("replaced by another file") << QStringLiteral("replace");
}

// After the first write the file is either removed or replaced by other bytes. Writing the same
// data again must restore it, so the writer checks the file on disk as well as its own last data.
void TestSaveWriter::fileChangedBehindTheWriterIsWrittenAgain()
{
    QFETCH(QString, change);
    SaveWriter writer;
    QVERIFY(writer.write(path, sampleGame(10000)));
    // Because the sizes are equal, a check by size alone would see no change.
    const QByteArray other = encoded(sampleGame(20000)); // same size, other bytes
    if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(path));
    } else {
        const QString elsewhere = dir->filePath(QStringLiteral("other.bin"));
        QVERIFY(TestFiles::put(elsewhere, other));
        QVERIFY(QFile::remove(path));
        // The rename gives the path a different inode and other content.
        QVERIFY(QFile::rename(elsewhere, path));
    }
    QVERIFY(writer.write(path, sampleGame(10000)));
    QCOMPARE(TestFiles::bytes(path), encoded(sampleGame(10000)));
}

// The first write fails because its directory is missing. That failure must not count as the last
// write, or the second call with equal data would be skipped.
void TestSaveWriter::failedWriteIsRetried()
{
    SaveWriter writer;
    const QString missingDir = dir->filePath(QStringLiteral("missing/game.bin"));
    // The failure is logged once, naming the file.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^cannot write .*missing/game\\.bin")));
    QVERIFY(!writer.write(missingDir, sampleGame(10000)));
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("missing")));
    QVERIFY(writer.write(missingDir, sampleGame(10000)));
    QCOMPARE(TestFiles::bytes(missingDir), encoded(sampleGame(10000)));
}

QTEST_GUILESS_MAIN(TestSaveWriter)
#include "tst_savewriter.moc"
