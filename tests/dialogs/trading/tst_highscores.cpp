// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "dialogbanners.h"
#include "highscores.h"
#include "savedgamelist.h"
#include "savefile.h"
#include "strictwarnings.h"
#include "warninglog.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A home directory of its own for each test, with the game's save directory.
class Home
{
public:
    // Members are built before this body runs, so previous already holds the old HOME. The tests
    // rely on the saves being found in the saves directory under the HOME set here.
    Home()
        : previous(qgetenv("HOME"))
    {
        qputenv("HOME", dir.path().toLocal8Bit());
        QDir(dir.path()).mkpath(QStringLiteral("saves"));
    }
    // Runs before the members are destroyed, so HOME is restored while the temporary directory
    // still exists.
    ~Home() { qputenv("HOME", previous); }

    // "name:money:day" stores a whole save; "name:#day" a file that ends
    // after the day; "name:-" stores nothing; "name:!" 1600 bytes of garbage
    // (0xAB, so the first int reads as -1414812757 dollars); "name:?" a whole
    // save with health -2147483648.
    void store(const QString &entry) const
    {
        // parts[0] is the file name and parts[1] the kind. Only the money:day form reads parts[2],
        // so that form needs both colons.
        const QStringList parts = entry.split(QLatin1Char(':'));
        const QString path = dir.path() + QStringLiteral("/saves/") + parts[0] + QStringLiteral(".bin");
        // Nothing is written, so the name refers to a file that does not exist.
        if (parts[1] == QLatin1String("-"))
            return;
        if (parts[1] == QLatin1String("!")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(1600, char(0xAB)));
            return;
        }
        if (parts[1].startsWith(QLatin1Char('#'))) {
            // A single qint32, the number after the '#', is the whole file.
            writeInts(path, { parts[1].mid(1).toInt() });
            return;
        }
        SaveData data;
        if (parts[1] == QLatin1String("?")) {
            // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
            data.health = -2147483647 - 1;
        } else {
            data.money = parts[1].toInt();
            data.day = parts[2].toInt();
        }
        data.playerName = QStringLiteral("Me");
        // A QVERIFY inside this helper returns from the helper only; the calling test records the
        // failure but keeps running.
        QVERIFY(SaveFile::write(path, data));
    }

    // Each qint32 goes out as four bytes in QDataStream's default big-endian order.
    static void writeInts(const QString &path, const QList<qint32> &values)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream out(&file);
        out.setVersion(QDataStream::Qt_4_7);
        for (qint32 value : values)
            out << value;
    }

    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
    QByteArray previous;
};
} // namespace

// One HighScores dialog per test function, filled from saves written into a temporary home.
class TestHighScores : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { dialog.reset(); }
    // QtTest calls this once, before the first test function.
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void formAndBanner();
    void scores_data();
    void scores();
    void cellsAreCentredReadOnlyAndNumeric();
    void refillingReplacesTheRows();
    void headerClickDoesNotReorder();
    void goBackCloses();

private:
    // One string per row, with its three cells joined by '|'. A missing item shows as "?".
    static QStringList rows(const QTableWidget *table);
    QTableWidget *table() { return dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget")); }

    std::unique_ptr<HighScores> dialog;
};

// A dialog of its own for every test function, so each one passes alone.
void TestHighScores::init()
{
    StrictWarnings::enable();
    dialog = std::make_unique<HighScores>();
}

// DisplayRole data is converted to text, so a numeric cell compares by its digits.
QStringList TestHighScores::rows(const QTableWidget *table)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << (table->item(r, c) ? table->item(r, c)->data(Qt::DisplayRole).toString()
                                        : QStringLiteral("?"));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void TestHighScores::formAndBanner()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("HighScores"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("High Scores"));
    QCOMPARE(
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton"))->text(), QStringLiteral("Go back"));
    QVERIFY(!table()->horizontalHeader()->isHidden());
    QVERIFY(table()->verticalHeader()->isHidden());
    QCOMPARE(table()->columnCount(), 3);
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), QStringLiteral("Save"));
    QCOMPARE(table()->horizontalHeaderItem(1)->text(), QStringLiteral("Money"));
    QCOMPARE(table()->horizontalHeaderItem(2)->text(), QStringLiteral("Days"));
    // There are no rows before fillScores() is called.
    QCOMPARE(table()->rowCount(), 0);

    QCOMPARE(DialogBanners::settings(dialog.get()), DialogBanners::expected(AdAPI::AdUserData::AdTypeText));
}

void TestHighScores::scores_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected"); // name|money|days, top row first

    // Numeric order matters here: compared as text, "9000" would rank above "10000".
    QTest::newRow("money orders as a number: 9000 below 10000") << QStringList { "a:9000:1",
        "b:10000:2" } << QStringList { "a", "b" } << 2 << QStringList { "b|10000|2", "a|9000|1" };
    // The ties at 100 keep the order of the names list and come after the 500 above them.
    QTest::newRow("equal money keeps the index order")
        << QStringList { "zeta:100:1", "alpha:100:2", "mid:500:3", "omega:100:4" }
        << QStringList { "zeta", "alpha", "mid", "omega" } << 4
        << QStringList { "mid|500|3", "zeta|100|1", "alpha|100|2", "omega|100|4" };
    QTest::newRow("negative money ranks last")
        << QStringList { "debt:-20:4", "flat:0:2" } << QStringList { "debt", "flat" } << 2
        << QStringList { "flat|0|2", "debt|-20|4" };
    // Both rows read the same file.
    QTest::newRow("same name twice gives two rows")
        << QStringList { "a:50:1" } << QStringList { "a", "a" } << 2 << QStringList { "a|50|1", "a|50|1" };
    // The name becomes the file name, so non-Latin letters must reach both the file system and the
    // table unchanged.
    QTest::newRow("non-Latin name") << QStringList { QStringLiteral("ゲーム:700:9") }
                                    << QStringList { QStringLiteral("ゲーム") } << 1
                                    << QStringList { QStringLiteral("ゲーム|700|9") };

    // What Open refuses ranks after every readable game, in index order, with no numbers.
    QTest::newRow("deleted save is damaged and ranks last") << QStringList { "gone:-",
        "b:-10:1" } << QStringList { "gone", "b" } << 2 << QStringList { "b|-10|1", "gone|damaged|damaged" };
    QTest::newRow("save cut after the day is damaged") << QStringList { "c:#7",
        "d:5:5" } << QStringList { "c", "d" } << 2 << QStringList { "d|5|5", "c|damaged|damaged" };
    // "f:-:" writes no file. The two damaged saves keep their order from the names list.
    QTest::newRow("garbage save is damaged")
        << QStringList { "junk:!", "e:0:1", "f:-:" } << QStringList { "junk", "e", "f" } << 3
        << QStringList { "e|0|1", "junk|damaged|damaged", "f|damaged|damaged" };
    QTest::newRow("impossible health is damaged")
        << QStringList { "zombie:?", "g:1:1" } << QStringList { "zombie", "g" } << 2
        << QStringList { "g|1|1", "zombie|damaged|damaged" };

    // With a count of 0 the placeholder name is never looked up.
    QTest::newRow("count 0 shows no rows")
        << QStringList() << QStringList { "No games found" } << 0 << QStringList();
    QTest::newRow("only the first count names")
        << QStringList { "a:1:1", "b:2:2" } << QStringList { "a", "b" } << 1 << QStringList { "a|1|1" };
    // A count beyond the names stops at the names.
    QTest::newRow("count beyond the names shows the names")
        << QStringList { "a:1:1" } << QStringList { "a" } << 5 << QStringList { "a|1|1" };
    QTest::newRow("negative count shows no rows")
        << QStringList { "a:1:1" } << QStringList { "a" } << -1 << QStringList();
}

void TestHighScores::scores()
{
    WarningLog log("plaguetrade.saves"); // damaged saves are logged
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QFETCH(int, count);
    QFETCH(QStringList, expected);

    // A fresh HOME for each row, so files from one row never reach another.
    Home home;
    for (const QString &file : files)
        home.store(file);
    dialog->fillScores(SavedGameList::scoresOf(names, count));
    QCOMPARE(rows(table()), expected);
    // There are three columns even when there are no rows.
    QCOMPARE(table()->columnCount(), 3);
}

void TestHighScores::cellsAreCentredReadOnlyAndNumeric()
{
    Home home;
    home.store(QStringLiteral("a:9000:3"));
    // A name that reaches out of the save directory is never opened, even
    // when the file it names exists.
    Home::writeInts(home.path() + QStringLiteral("/outside.bin"), { 12, 999 });
    // .hidden is refused too, although its file lies inside saves.
    Home::writeInts(home.path() + QStringLiteral("/saves/.hidden.bin"), { 12, 999 });
    dialog->fillScores(SavedGameList::scoresOf({ "a", "../outside", ".hidden", "x/../../outside" }, 4));
    QCOMPARE(rows(table()),
        (QStringList { "a|9000|3", "../outside|damaged|damaged", ".hidden|damaged|damaged",
            "x/../../outside|damaged|damaged" }));

    // Every cell, damaged ones included, is centred and not editable.
    for (int r = 0; r < table()->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem *item = table()->item(r, c);
            QCOMPARE(item->textAlignment(), int(Qt::AlignCenter));
            QVERIFY(!(item->flags() & Qt::ItemIsEditable));
        }
    }
    // Money is stored in the display role as an int, not as text.
    QCOMPARE(table()->item(0, 1)->data(Qt::DisplayRole).typeId(), QMetaType::Int);
}

void TestHighScores::refillingReplacesTheRows()
{
    Home home;
    home.store(QStringLiteral("a:3:1"));
    home.store(QStringLiteral("b:2:1"));
    home.store(QStringLiteral("c:1:1"));
    dialog->fillScores(SavedGameList::scoresOf({ "c", "b", "a" }, 3));
    // Filled as c, b, a but shown by money: 3, 2, 1.
    QCOMPARE(rows(table()), (QStringList { "a|3|1", "b|2|1", "c|1|1" }));

    // A changed save shows its new values on the next filling.
    home.store(QStringLiteral("c:50:9"));
    dialog->fillScores(SavedGameList::scoresOf({ "b", "c" }, 2));
    // Only two rows remain, so the earlier third row is gone rather than kept.
    QCOMPARE(rows(table()), (QStringList { "c|50|9", "b|2|1" }));
    // A count of 0 clears the table.
    dialog->fillScores(SavedGameList::scoresOf({ "No games found" }, 0));
    QCOMPARE(table()->rowCount(), 0);
}

void TestHighScores::headerClickDoesNotReorder()
{
    Home home;
    home.store(QStringLiteral("a:1:9"));
    home.store(QStringLiteral("b:2:1"));
    dialog->fillScores(SavedGameList::scoresOf({ "a", "b" }, 2));
    dialog->show();
    // Clicks only reach the header once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QHeaderView *header = table()->horizontalHeader();
    // 5 pixels inside the Days section, halfway down the header.
    const QPoint daysHeader(header->sectionViewportPosition(2) + 5, header->height() / 2);
    // Two clicks, because one of the two orders by days matches the money order (b has 1 day, a
    // has 9). Whichever order a single click chose, two clicks cover both.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, daysHeader);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, daysHeader);
    QCOMPARE(rows(table()), (QStringList { "b|2|1", "a|1|9" }));
    QVERIFY(!header->isSortIndicatorShown());
    dialog->hide();
}

void TestHighScores::goBackCloses()
{
    dialog->show();
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(TestHighScores)
#include "tst_highscores.moc"
