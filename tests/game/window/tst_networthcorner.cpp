// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "networthcorner.h"
#include "strictwarnings.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

// NetWorthCorner is tested on a bare QTabWidget, without any game session.
class TestNetWorthCorner : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void sitsInTheCornerOfTheTabs();
    void showsTheNetWorth_data();
    void showsTheNetWorth();
    void historyIsAskedForByButtonAndShortcut();
};

void TestNetWorthCorner::sitsInTheCornerOfTheTabs()
{
    QTabWidget tabs;
    // The tab widget parents the corner, so the corner is deleted along with the stack-held tabs.
    auto *corner = new NetWorthCorner(&tabs);
    QCOMPARE(tabs.cornerWidget(Qt::TopRightCorner), corner);
    QCOMPARE(corner->parentWidget(), &tabs);
    QVERIFY(corner->findChild<QLabel *>(QStringLiteral("lblNetWorth")));
    QCOMPARE(
        corner->findChild<QPushButton *>(QStringLiteral("btnHistory"))->text(), QStringLiteral("History"));
}

void TestNetWorthCorner::showsTheNetWorth_data()
{
    QTest::addColumn<qint64>("netWorth");
    QTest::addColumn<QString>("text");

    QTest::newRow("starting cash") << qint64(10000) << "Net worth: $10000";
    // A negative worth prints its minus sign after the dollar sign.
    QTest::newRow("in debt") << qint64(-2500) << "Net worth: $-2500";
    // Holdings valued at the day's prices can pass what an int holds.
    QTest::newRow("beyond 32 bits") << qint64(5000000000) << "Net worth: $5000000000";
}

void TestNetWorthCorner::showsTheNetWorth()
{
    QFETCH(qint64, netWorth);
    QTabWidget tabs;
    auto *corner = new NetWorthCorner(&tabs);
    corner->setNetWorth(netWorth);
    // QTEST compares against the "text" column of the current row.
    QTEST(corner->findChild<QLabel *>(QStringLiteral("lblNetWorth"))->text(), "text");
}

void TestNetWorthCorner::historyIsAskedForByButtonAndShortcut()
{
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Market"));
    auto *corner = new NetWorthCorner(&tabs);
    QSignalSpy asked(corner, &NetWorthCorner::historyRequested);
    QVERIFY(asked.isValid());
    corner->findChild<QPushButton *>(QStringLiteral("btnHistory"))->click();
    QCOMPARE(asked.count(), 1);

    tabs.show();
    QVERIFY(QTest::qWaitForWindowActive(&tabs));
    QTest::keyClick(&tabs, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(asked.count(), 2);
}

QTEST_MAIN(TestNetWorthCorner)
#include "tst_networthcorner.moc"
