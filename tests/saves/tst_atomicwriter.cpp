// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "atomicwriter.h"
#include "posixfilesystem.h"
#include "strictwarnings.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

namespace {

// The real file system, but one kind of call fails with a chosen error.
class FailingFileSystem : public PosixFileSystem
{
public:
    // None makes no call fail, so that row runs entirely on the real file system.
    enum class Call { None, SyncFile, Rename, SyncDirectory };

    // Installing itself in the initialiser list makes every FileSystem call go through this object
    // from construction on; `previous` keeps whatever was installed before so the destructor can
    // put it back.
    FailingFileSystem(Call failing, int error)
        : failing(failing)
        , error(error)
        , previous(FileSystem::install(this))
    {
    }
    ~FailingFileSystem() override { FileSystem::install(previous); }
    // Copying is deleted because each copy's destructor would install `previous` again.
    FailingFileSystem(const FailingFileSystem &) = delete;
    FailingFileSystem &operator=(const FailingFileSystem &) = delete;

    bool syncFile(int file) override
    {
        return fails(Call::SyncFile) ? false : PosixFileSystem::syncFile(file);
    }
    bool rename(const QString &from, const QString &to) override
    {
        return fails(Call::Rename) ? false : PosixFileSystem::rename(from, to);
    }
    bool syncDirectory(const QString &path) override
    {
        return fails(Call::SyncDirectory) ? false : PosixFileSystem::syncDirectory(path);
    }

private:
    // Only the chosen call fails; setting errno to the chosen error lets the caller see the
    // failure as if the system call itself had reported that error. Every other call falls through
    // to PosixFileSystem.
    bool fails(Call call) const
    {
        if (call != failing)
            return false;
        errno = error;
        return true;
    }

    Call failing;
    int error;
    FileSystem *previous;
};

// Succeeds only when every byte was accepted; a short write counts as failure.
bool put(const QByteArray &bytes, QIODevice &device) { return device.write(bytes) == bytes.size(); }

} // namespace

// Declared as a metatype so the enum can be used as a QTest data column.
Q_DECLARE_METATYPE(FailingFileSystem::Call)

class TestAtomicWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void failedStepKeepsThePreviousFile_data();
    void failedStepKeepsThePreviousFile();
    void replacedFileKeepsItsPermissions();
    void linkIsFollowedAndStays();

private:
    QString path(const QString &name) const { return dir->path() + QLatin1Char('/') + name; }
    std::unique_ptr<QTemporaryDir> dir;
};

void TestAtomicWriter::init()
{
    StrictWarnings::enable();
    // Each test function and each data row gets a fresh directory; resetting the unique_ptr
    // deletes the previous one along with its files.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestAtomicWriter::failedStepKeepsThePreviousFile_data()
{
    QTest::addColumn<int>("nameBytes");
    QTest::addColumn<FailingFileSystem::Call>("failing");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("warning"); // empty: none
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("replaced");

    using Call = FailingFileSystem::Call;
    // 9 bytes take "<name>.XXXXXX", 255 bytes a short name of their own: both ways are checked.
    for (int nameBytes : { 9, 255 }) {
        // The kind prefix keeps the row names of the two name lengths distinct.
        const char *kind = nameBytes == 9 ? "ordinary name, " : "255-byte name, ";
        // A failed data sync must stop the write before the rename, so the previous bytes remain
        // and nothing counts as written.
        QTest::addRow("%sdata cannot be synced (EIO)", kind)
            << nameBytes << Call::SyncFile << EIO << "^writing \".*\" failed" << false << false;
        QTest::addRow("%srename refused (EACCES)", kind)
            << nameBytes << Call::Rename << EACCES << "^cannot complete \".*\"" << false << false;
        // The new file is in place, but whether it stays is unknown: not reported as saved.
        QTest::addRow("%sdirectory cannot be synced (EIO)", kind)
            << nameBytes << Call::SyncDirectory << EIO << "^replaced \".*\" but cannot sync its directory"
            << false << true;
        // EINVAL from the directory sync is treated as a file system that cannot sync directories:
        // there is no warning, and the write counts as saved.
        QTest::addRow("%sfile system without directory syncs (EINVAL)", kind)
            << nameBytes << Call::SyncDirectory << EINVAL << QString() << true << true;
        QTest::addRow("%snothing fails", kind) << nameBytes << Call::None << 0 << QString() << true << true;
    }
}

void TestAtomicWriter::failedStepKeepsThePreviousFile()
{
    QFETCH(int, nameBytes);
    QFETCH(FailingFileSystem::Call, failing);
    QFETCH(int, error);
    QFETCH(QString, warning);
    QFETCH(bool, written);
    QFETCH(bool, replaced);

    // The name is exactly nameBytes bytes long: for example, 9 gives "ggggg.bin", and 255 gives
    // 251 'g's followed by ".bin".
    const QString name = QString(nameBytes - 4, QLatin1Char('g')) + QLatin1String(".bin");
    const QString file = path(name);
    const QByteArray before("the previous game");
    const QByteArray after("the new game, longer");
    // The first write runs with no failure installed and sets up the previous file that a failed
    // step must preserve.
    QVERIFY(AtomicWriter::write(file, [&before](QIODevice &device) { return put(before, device); }));

    bool result = false;
    {
        // The block limits the injected failure to the second write; the destructor restores the
        // real file system before the file is read back.
        FailingFileSystem fileSystem(failing, error);
        // Registered before the write so the expected warning is matched instead of being reported
        // as unexpected.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        result = AtomicWriter::write(file, [&after](QIODevice &device) { return put(after, device); });
    }
    QCOMPARE(result, written);
    // Even when the write reports failure, a failed directory sync still leaves the new bytes in
    // place, which is why `replaced` is separate from `written`.
    QCOMPARE(TestFiles::bytes(file), replaced ? after : before);
    // No temporary file is left behind, whatever failed.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList { name });
}

void TestAtomicWriter::replacedFileKeepsItsPermissions()
{
    const QString file = path(QStringLiteral("alpha.bin"));
    QVERIFY(TestFiles::put(file, "old"));
    // An unusual mix that includes group read, so a replacement created with default permissions
    // would not match it by chance.
    const QFileDevice::Permissions chosen = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(file, chosen));

    QVERIFY(AtomicWriter::write(file, [](QIODevice &device) { return put("new", device); }));
    QCOMPARE(TestFiles::bytes(file), QByteArray("new"));
    // The permissions are checked on the replaced file, proving they were carried over to it
    // rather than kept by chance.
    QCOMPARE(QFileInfo(file).permissions(), chosen);
}

void TestAtomicWriter::linkIsFollowedAndStays()
{
    const QString real = path(QStringLiteral("real.bin"));
    const QString link = path(QStringLiteral("alpha.bin"));
    QVERIFY(TestFiles::put(real, "old"));
    // alpha.bin is a symbolic link to real.bin; the write goes through the link.
    QVERIFY(QFile::link(real, link));

    QVERIFY(AtomicWriter::write(link, [](QIODevice &device) { return put("new", device); }));
    // The link itself must not be replaced by a regular file; the new bytes must land in its
    // target.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(TestFiles::bytes(real), QByteArray("new"));
}

QTEST_GUILESS_MAIN(TestAtomicWriter)
#include "tst_atomicwriter.moc"
