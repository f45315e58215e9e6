// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savepaths.h"
#include "strictwarnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Every test runs against its own temporary home directory, because SavePaths derives every
// location from the HOME environment variable.
class TestSavePaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pathsFollowHome();
    void nameIsUsedAsTyped();
    void gameNameAndFileName_data();
    void gameNameAndFileName();
    void saveDirectoryIsCreatedWhenMissing();
    void saveDirectoryBlockedByAFile();
    void leftoversOfInterruptedWritesAreRemoved_data();
    void leftoversOfInterruptedWritesAreRemoved();
    void leftoverNamedDirectoriesAndLinksStay();

private:
    // Replaced in init() before each test. The QTemporaryDir being replaced is destroyed and
    // removes its directory, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> home;
    // The HOME value from before the test, written back by cleanup().
    QByteArray previousHome;
};

void TestSavePaths::init()
{
    StrictWarnings::enable();
    home = std::make_unique<QTemporaryDir>();
    QVERIFY(home->isValid());
    // HOME is read before it is overwritten, so cleanup() can restore it.
    previousHome = qgetenv("HOME");
    // QFile::encodeName converts the path to the local 8-bit file-name encoding, the same form the
    // environment holds.
    qputenv("HOME", QFile::encodeName(home->path()));
}

void TestSavePaths::cleanup() { qputenv("HOME", previousHome); }

// Every path is HOME-relative: the index HOME/saves.bin sits beside the directory HOME/saves, and
// a game "alpha" becomes HOME/saves/alpha.bin.
void TestSavePaths::pathsFollowHome()
{
    QCOMPARE(SavePaths::saveDirectory(), home->path() + QLatin1String("/saves"));
    QCOMPARE(SavePaths::indexPath(), home->path() + QLatin1String("/saves.bin"));
    QCOMPARE(SavePaths::savePath(QStringLiteral("alpha")), home->path() + QLatin1String("/saves/alpha.bin"));
}

// The typed name becomes the file name without escaping or transliteration; the directory must
// then hold exactly that one file.
void TestSavePaths::nameIsUsedAsTyped()
{
    const QString name = QString::fromUtf8("Über-Spiel зомби 1");
    // savePath() only builds a string, so the directory has to exist before QFile can create the
    // file in it.
    QVERIFY(SavePaths::ensureSaveDirectory());
    const QString path = SavePaths::savePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QCOMPARE(QDir(SavePaths::saveDirectory()).entryList(QDir::Files),
        QStringList { name + QLatin1String(".bin") });
}

// ".bin" is always appended, even when the name already ends in ".bin", so gameName() can strip
// exactly one suffix and get the name back.
void TestSavePaths::gameNameAndFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << "alpha"
                           << "alpha.bin";
    QTest::newRow("already ends in .bin") << "x.bin"
                                          << "x.bin.bin";
    QTest::newRow("blanks kept") << " two words "
                                 << " two words .bin";
    QTest::newRow("non-Latin") << QStringLiteral("ゲーム") << QStringLiteral("ゲーム.bin");
}

// The round trip holds from either side: gameName() accepts a full path or a bare file name and
// returns the typed name.
void TestSavePaths::gameNameAndFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QCOMPARE(SavePaths::saveFileName(name), fileName);
    QCOMPARE(SavePaths::gameName(SavePaths::savePath(name)), name);
    QCOMPARE(SavePaths::gameName(fileName), name);
}

// A fresh home has no save directory, so the first call has to create it.
void TestSavePaths::saveDirectoryIsCreatedWhenMissing()
{
    QVERIFY(!QFileInfo::exists(SavePaths::saveDirectory()));
    QVERIFY(SavePaths::ensureSaveDirectory());
    QVERIFY(QFileInfo(SavePaths::saveDirectory()).isDir());
    // A second call finds it in place.
    QVERIFY(SavePaths::ensureSaveDirectory());
}

// A regular file already at the save directory's path makes creation fail.
void TestSavePaths::saveDirectoryBlockedByAFile()
{
    QFile blocker(SavePaths::saveDirectory());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // ignoreMessage also fails the test if no matching warning is logged, so the test checks that
    // the failure is reported.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^cannot create the save directory")));
    QVERIFY(!SavePaths::ensureSaveDirectory());
    // The blocking file is left in place, not removed or replaced.
    QVERIFY(QFileInfo(SavePaths::saveDirectory()).isFile());
}

// One file per row, with a path relative to home. Leftovers count only under their own names: the
// index's in home, and saves, histories and ".pending-" names in the save directory.
void TestSavePaths::leftoversOfInterruptedWritesAreRemoved_data()
{
    QTest::addColumn<QString>("file"); // relative to home
    QTest::addColumn<bool>("removed");

    // What a killed write leaves: the target's name, a dot and six letters or digits.
    QTest::newRow("index leftover") << "saves.bin.aB3xZ9" << true;
    QTest::newRow("save leftover") << "saves/alpha.bin.Qw12er" << true;
    QTest::newRow("non-Latin save leftover") << QString::fromUtf8("saves/зомби 1.bin.000000") << true;
    QTest::newRow("leftover of a game named x.bin") << "saves/x.bin.bin.abcdef" << true;
    QTest::newRow("price-history leftover") << "saves/alpha.history.Rt56yu" << true;
    // The short name used where "<name>.bin.XXXXXX" would be too long.
    QTest::newRow("short-named leftover") << "saves/.pending-Zz0123" << true;

    // Everything else stays, games above all.
    QTest::newRow("the index") << "saves.bin" << false;
    QTest::newRow("a save") << "saves/alpha.bin" << false;
    QTest::newRow("a price history") << "saves/alpha.history" << false;
    // Because the name ends in ".bin", it is a save whose name looks like a leftover.
    QTest::newRow("a save whose name looks like a leftover") << "saves/alpha.bin.abcdef.bin" << false;
    QTest::newRow("five characters") << "saves/alpha.bin.abcde" << false;
    QTest::newRow("seven characters") << "saves/alpha.bin.abcdefg" << false;
    QTest::newRow("not letters or digits") << "saves/alpha.bin.ab-def" << false;
    QTest::newRow("not after .bin") << "saves/alpha.txt.abcdef" << false;
    // In home only the index's leftover counts, so a similar name of another file stays.
    QTest::newRow("another file of the home") << "notes.bin.abcdef" << false;
    QTest::newRow("short name in the home") << ".pending-Zz0123" << false;
    QTest::newRow("short name, seven characters") << "saves/.pending-Zz01234" << false;
    // Inside the save directory, "saves.bin.abcdef" fits "<name>.bin.XXXXXX" for a game named
    // "saves" and is removed.
    QTest::newRow("index leftover inside the save directory") << "saves/saves.bin.abcdef" << true;
    // Only home and the save directory are scanned, so a match in another directory stays.
    QTest::newRow("save leftover outside the save directory") << "other/alpha.bin.abcdef" << false;
}

// With one file per row, removeLeftoverWrites() must report 1 or 0 removals and leave the file's
// presence to match.
void TestSavePaths::leftoversOfInterruptedWritesAreRemoved()
{
    QFETCH(QString, file);
    QFETCH(bool, removed);

    // The save directory exists even for rows whose file lies in home.
    QVERIFY(SavePaths::ensureSaveDirectory());
    const QString path = home->filePath(file);
    // mkpath creates parents such as "other" that the save code does not make.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Each file gets content, so a file that is removed cannot have been picked for being empty.
    QCOMPARE(out.write("complete"), qint64(8));
    out.close();

    QCOMPARE(SavePaths::removeLeftoverWrites(), removed ? 1 : 0);
    QCOMPARE(QFileInfo::exists(path), !removed);
}

// Only regular files are removed: a directory and a symbolic link with leftover names stay, and so
// does the file the link points to.
void TestSavePaths::leftoverNamedDirectoriesAndLinksStay()
{
    QVERIFY(SavePaths::ensureSaveDirectory());
    QVERIFY(QDir().mkdir(home->filePath(QStringLiteral("saves/alpha.bin.abcdef"))));
    const QString target = home->filePath(QStringLiteral("keep.txt"));
    QFile keep(target);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    // QFile::link(target, linkName) creates a symbolic link named like an index leftover.
    QVERIFY(QFile::link(target, home->filePath(QStringLiteral("saves.bin.abcdef"))));

    QCOMPARE(SavePaths::removeLeftoverWrites(), 0);
    QVERIFY(QFileInfo(home->filePath(QStringLiteral("saves/alpha.bin.abcdef"))).isDir());
    QVERIFY(QFileInfo(home->filePath(QStringLiteral("saves.bin.abcdef"))).isSymLink());
    QVERIFY(QFileInfo::exists(target));
}

QTEST_GUILESS_MAIN(TestSavePaths)
#include "tst_savepaths.moc"
