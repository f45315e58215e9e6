#include "savepaths.h"
#include "strictwarnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

class TestSavePaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pathsFollowHome();
    void nameIsUsedAsTyped();
    void saveDirectoryIsCreatedWhenMissing();
    void saveDirectoryBlockedByAFile();

private:
    std::unique_ptr<QTemporaryDir> home;
    QByteArray previousHome;
};

void TestSavePaths::init()
{
    StrictWarnings::enable();
    home = std::make_unique<QTemporaryDir>();
    QVERIFY(home->isValid());
    previousHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home->path()));
}

void TestSavePaths::cleanup() { qputenv("HOME", previousHome); }

void TestSavePaths::pathsFollowHome()
{
    QCOMPARE(SavePaths::saveDirectory(), home->path() + QLatin1String("/saves"));
    QCOMPARE(SavePaths::indexPath(), home->path() + QLatin1String("/saves.bin"));
    QCOMPARE(SavePaths::savePath(QStringLiteral("alpha")), home->path() + QLatin1String("/saves/alpha.bin"));
}

void TestSavePaths::nameIsUsedAsTyped()
{
    const QString name = QString::fromUtf8("Über-Spiel зомби 1");
    QVERIFY(SavePaths::ensureSaveDirectory());
    const QString path = SavePaths::savePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QCOMPARE(QDir(SavePaths::saveDirectory()).entryList(QDir::Files),
        QStringList { name + QLatin1String(".bin") });
}

void TestSavePaths::saveDirectoryIsCreatedWhenMissing()
{
    QVERIFY(!QFileInfo::exists(SavePaths::saveDirectory()));
    QVERIFY(SavePaths::ensureSaveDirectory());
    QVERIFY(QFileInfo(SavePaths::saveDirectory()).isDir());
    // A second call finds it in place.
    QVERIFY(SavePaths::ensureSaveDirectory());
}

void TestSavePaths::saveDirectoryBlockedByAFile()
{
    QFile blocker(SavePaths::saveDirectory());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^cannot create the save directory")));
    QVERIFY(!SavePaths::ensureSaveDirectory());
    QVERIFY(QFileInfo(SavePaths::saveDirectory()).isFile());
}

QTEST_GUILESS_MAIN(TestSavePaths)
#include "tst_savepaths.moc"
