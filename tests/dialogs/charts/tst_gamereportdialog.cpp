// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamehistory.h"
#include "gamereportdialog.h"
#include "gamerules.h"
#include "localenumbers.h"
#include "strictwarnings.h"

#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

namespace {
// A history with one entry per day from 0 to lastDay, worth `worth` each day.
GameHistory historyUpTo(int lastDay, qint64 worth)
{
    // Days before the last are worth 10000 plus their number, so the last-but-one day of a game
    // ending at day 31 is worth 10030.
    HistoryData data;
    for (int d = 0; d <= lastDay; ++d) {
        HistoryData::Day day;
        day.day = d;
        // Only the last day gets the given worth, which lets a test tell which day a label took
        // its figure from.
        day.netWorth = d == lastDay ? worth : 10000 + d;
        data.days.append(day);
    }
    GameHistory history;
    history.setData(data);
    return history;
}

// Five exchange names passed to every prepare call.
QStringList exchangeNames() { return { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" }; }
} // namespace

class TestGameReportDialog : public QObject
{
    Q_OBJECT

private slots:
    // Enabled again before each test function, so every test runs under the same warning rules.
    void init() { StrictWarnings::enable(); }
    // Resets the number locale after each test so a German or Portuguese row cannot change the
    // next test's digits.
    void cleanup() { LocaleNumbers::reset(); }
    void chartEndsOnTheLastDay();
    void chartOfAnEarlyDeathEndsThatDay();
    void negativeAmountsPutTheSignFirst_data();
    void negativeAmountsPutTheSignFirst();
    void lenderFiguresTellChargedFromPaid();

private:
    // Looks up a named child of the dialog, giving null when there is none.
    template <typename T> T *child(GameReportDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }
};

void TestGameReportDialog::chartEndsOnTheLastDay()
{
    // A whole game records the night after day 30 as well.
    GameReportDialog dialog;
    GameReportDialog::Ending ending;
    ending.gameName = QStringLiteral("whole");
    // One day past the last, as a whole game records; the chart and labels must still stop at the
    // last day.
    ending.finalDay = GameRules::LastDay + 1;
    ending.finalMoney = 50000;
    // The 99999 on the extra night must not appear anywhere; the test expects the last day's 10030
    // instead.
    dialog.prepare(ending, historyUpTo(GameRules::LastDay + 1, 99999), exchangeNames());

    const auto axes = dialog.chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    auto *days = qobject_cast<QValueAxis *>(axes.first());
    QVERIFY(days);
    // The day axis ends at the last day even though the history holds one more entry.
    QCOMPARE(days->max(), double(GameRules::LastDay));
    const auto series = dialog.chart()->series();
    for (QAbstractSeries *line : series) {
        // Each series is taken to be a line series, and every one must end on the last day.
        const auto points = static_cast<QLineSeries *>(line)->points();
        QVERIFY(!points.isEmpty());
        QCOMPARE(points.last().x(), double(GameRules::LastDay));
    }
    // The final net worth is the last day's, the one the chart ends on.
    QCOMPARE(child<QLabel>(dialog, "lblFinalMoney")->text(),
        QStringLiteral("Final money: $50000\nFinal net worth: $10030"));
    QCOMPARE(child<QLabel>(dialog, "lblHeadline")->text(), QStringLiteral("whole: you lasted all 30 days."));
}

void TestGameReportDialog::chartOfAnEarlyDeathEndsThatDay()
{
    GameReportDialog dialog;
    GameReportDialog::Ending ending;
    ending.gameName = QStringLiteral("short");
    ending.finalDay = 12;
    ending.died = true;
    dialog.prepare(ending, historyUpTo(12, 7000), exchangeNames());
    auto *days = qobject_cast<QValueAxis *>(dialog.chart()->axes(Qt::Horizontal).first());
    // An early death ends the axis on the day of death, here 12.
    QCOMPARE(days->max(), 12.0);
    QCOMPARE(
        child<QLabel>(dialog, "lblHeadline")->text(), QStringLiteral("short: you did not survive day 12."));
}

void TestGameReportDialog::negativeAmountsPutTheSignFirst_data()
{
    QTest::addColumn<QString>("locale"); // empty: the English game's plain digits
    QTest::addColumn<QString>("money");
    // The minus comes before the dollar sign, and English shows digits without grouping.
    QTest::newRow("English") << QString() << "Final money: -$317307\nFinal net worth: -$400000";
    // German and Portuguese both group thousands with a dot.
    QTest::newRow("German digits") << "de"
                                   << "Final money: -$317.307\nFinal net worth: -$400.000";
    QTest::newRow("Portuguese digits") << "pt"
                                       << "Final money: -$317.307\nFinal net worth: -$400.000";
}

void TestGameReportDialog::negativeAmountsPutTheSignFirst()
{
    QFETCH(QString, locale);
    // The English row leaves the default number format in place.
    if (!locale.isEmpty())
        LocaleNumbers::use(QLocale(locale));
    GameReportDialog dialog;
    GameReportDialog::Ending ending;
    ending.gameName = QStringLiteral("broke");
    ending.finalDay = 9;
    ending.finalMoney = -317307;
    ending.died = true;
    dialog.prepare(ending, historyUpTo(9, -400000), exchangeNames());
    QTEST(child<QLabel>(dialog, "lblFinalMoney")->text(), "money");
    // Guards against the sign landing after the dollar in any locale.
    QVERIFY(!child<QLabel>(dialog, "lblFinalMoney")->text().contains(QStringLiteral("$-")));
}

void TestGameReportDialog::lenderFiguresTellChargedFromPaid()
{
    // Borrowed 100000, charged 44000 over two days, paid 100000 back: the
    // 44000 were charged, not paid, and are still owed.
    GameHistory history = historyUpTo(5, 10000);
    // The loan goes from 0 to 100000, then two interest steps add 20000 and 24000, 44000 in all.
    history.recordLoanChange(0, 100000);
    history.recordInterest(100000, 120000);
    history.recordInterest(120000, 144000);
    // Dropping from 144000 to 44000 is the 100000 paid back, leaving exactly the charged interest
    // owed.
    history.recordLoanChange(144000, 44000);
    GameReportDialog dialog;
    GameReportDialog::Ending ending;
    ending.gameName = QStringLiteral("lender");
    ending.finalDay = 5;
    ending.finalLoan = 44000;
    ending.died = true;
    dialog.prepare(ending, history, exchangeNames());
    QCOMPARE(child<QLabel>(dialog, "lblInterest")->text(),
        QStringLiteral("Borrowed: $100000; interest charged by the lender: $44000\n"
                       "Paid back: $100000; still owed: $44000"));
}

QTEST_MAIN(TestGameReportDialog)
#include "tst_gamereportdialog.moc"
