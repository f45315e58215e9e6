// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "cityinfo.h"
#include "dialogbanners.h"
#include "loans.h"
#include "messagerecorder.h"
#include "scriptedrandom.h"
#include "shopping.h"
#include "strictwarnings.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <climits>

class TestShopping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void init();
    void formAndList();
    void prepareShowsThePlayer();
    void payLoanNeedsADebt_data();
    void payLoanNeedsADebt();
    void item_data();
    void item();
    void buyButtonOnlyAsks();
    void loanVisitStaysOpenAndBuysNothing();
    void payingBackThroughTheShop();
    void cancelledLoanKeepsTheShopValues();

private:
    template <typename T> T *child(const char *name)
    {
        return shop->findChild<T *>(QString::fromLatin1(name));
    }
    template <typename T> T *lender(const char *name)
    {
        return shop->loansDialog()->findChild<T *>(QString::fromLatin1(name));
    }

    ScriptedRandom random;
    std::unique_ptr<Shopping> shop;
};

void TestShopping::init()
{
    StrictWarnings::enable();
    random = ScriptedRandom();
    shop = std::make_unique<Shopping>(&random);
}

void TestShopping::formAndList()
{
    QCOMPARE(shop->objectName(), QStringLiteral("Shopping"));
    QCOMPARE(shop->windowTitle(), QStringLiteral("Shopping"));
    auto *list = child<QListWidget>("listWidget");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Bag (10 units): $100 000"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("100 rounds for your AK47: $10 000"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("Premium medical consult: $10 000"));
    QVERIFY(shop->loansDialog());
    QCOMPARE(shop->loansDialog()->parent(), shop.get());
}

void TestShopping::prepareShowsThePlayer()
{
    CityInfo me;
    me.setAmmo(3);
    me.setCapacity(110);
    me.setUsedCapacity(30);
    me.setHealth(80);
    shop->prepare(&me, 500);
    QCOMPARE(child<QLabel>("lblAmmo")->text(), QStringLiteral("Ammo: 3"));
    QCOMPARE(child<QLabel>("lblCapacity")->text(), QStringLiteral("Capacity: 30/110"));
    QCOMPARE(child<QLabel>("lblHealth")->text(), QStringLiteral("Health: 80"));
    QCOMPARE(child<QLabel>("lblMoney")->text(), QStringLiteral("Money: $500"));
}

void TestShopping::payLoanNeedsADebt_data()
{
    QTest::addColumn<int>("loan");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("owing 1") << 1 << true;
    QTest::newRow("owing nothing") << 0 << false;
    QTest::newRow("negative debt") << -1 << false;
}

void TestShopping::payLoanNeedsADebt()
{
    QFETCH(int, loan);
    CityInfo me;
    me.setLoan(loan);
    shop->prepare(&me, 500);
    QTEST(child<QPushButton>("btnPayLoan")->isEnabled(), "enabled");
}

void TestShopping::item_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("ammo");
    QTest::addColumn<int>("health");
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("moneyAfter");
    QTest::addColumn<int>("capacityAfter");
    QTest::addColumn<int>("ammoAfter");
    QTest::addColumn<int>("healthAfter");
    QTest::addColumn<QStringList>("messages");

    const QStringList refused { QStringLiteral("You do not have enough money!") };
    QTest::newRow("bag with exactly 100000")
        << 0 << 100000 << 100 << 0 << 50 << 0 << 0 << 110 << 0 << 50 << QStringList();
    QTest::newRow("bag with 99999") << 0 << 99999 << 100 << 0 << 50 << 0 << 99999 << 100 << 0 << 50
                                    << refused;
    QTest::newRow("ammo with exactly 10000")
        << 1 << 10000 << 100 << 0 << 50 << 0 << 0 << 100 << 100 << 50
        << QStringList { QStringLiteral("You now have 100 rounds in your AK47") };
    QTest::newRow("ammo on top of 20 rounds")
        << 1 << 25000 << 100 << 20 << 50 << 0 << 15000 << 100 << 120 << 50
        << QStringList { QStringLiteral("You now have 120 rounds in your AK47") };
    QTest::newRow("ammo with 9999") << 1 << 9999 << 100 << 0 << 50 << 0 << 9999 << 100 << 0 << 50 << refused;
    // Health + 5 + draw % 6, at most 100.
    QTest::newRow("consult 50, draw 0") << 2 << 10000 << 100 << 0 << 50 << 0 << 0 << 100 << 0 << 55
                                        << QStringList { QStringLiteral("You now have 55 health points") };
    QTest::newRow("consult 50, draw 5") << 2 << 10000 << 100 << 0 << 50 << 5 << 0 << 100 << 0 << 60
                                        << QStringList { QStringLiteral("You now have 60 health points") };
    QTest::newRow("consult 50, draw 2147483647 (% 6 = 1)")
        << 2 << 10000 << 100 << 0 << 50 << INT_MAX << 0 << 100 << 0 << 56
        << QStringList { QStringLiteral("You now have 56 health points") };
    QTest::newRow("consult 97, draw 0") << 2 << 10000 << 100 << 0 << 97 << 0 << 0 << 100 << 0 << 100
                                        << QStringList { QStringLiteral("You now have 100 health points") };
    QTest::newRow("consult 97, draw 5") << 2 << 10000 << 100 << 0 << 97 << 5 << 0 << 100 << 0 << 100
                                        << QStringList { QStringLiteral("You now have 100 health points") };
    QTest::newRow("consult with 9999")
        << 2 << 9999 << 100 << 0 << 50 << 0 << 9999 << 100 << 0 << 50 << refused;
    QTest::newRow("no row chosen") << -1 << 500000 << 100 << 0 << 50 << 0 << 500000 << 100 << 0 << 50
                                   << QStringList();
    QTest::newRow("capacity stops at the largest int")
        << 0 << 100000 << INT_MAX - 3 << 0 << 50 << 0 << 0 << INT_MAX << 0 << 50 << QStringList();
    QTest::newRow("ammo stops at the largest int")
        << 1 << 10000 << 100 << INT_MAX - 50 << 50 << 0 << 0 << 100 << INT_MAX << 50
        << QStringList { QStringLiteral("You now have 2147483647 rounds in your AK47") };
}

void TestShopping::item()
{
    QFETCH(int, row);
    QFETCH(int, money);
    QFETCH(int, capacity);
    QFETCH(int, ammo);
    QFETCH(int, health);
    QFETCH(int, draw);

    MessageRecorder recorder;
    const bool consults = row == 2 && money >= Shopping::ConsultPrice;
    random.append({ draw });
    CityInfo me;
    me.setCapacity(capacity);
    me.setAmmo(ammo);
    me.setHealth(health);
    me.setLoan(7);
    shop->prepare(&me, money);
    child<QListWidget>("listWidget")->setCurrentRow(row);
    shop->show();

    shop->completeShopping(&me, money);
    QTEST(money, "moneyAfter");
    QTEST(me.capacity(), "capacityAfter");
    QTEST(me.ammo(), "ammoAfter");
    QTEST(me.health(), "healthAfter");
    QTEST(recorder.messages, "messages");
    QCOMPARE(me.loan(), 7);
    // Only the consult draws.
    QCOMPARE(random.remaining(), consults ? 0 : 1);
    QVERIFY(!shop->isVisible());
}

void TestShopping::buyButtonOnlyAsks()
{
    CityInfo me;
    shop->prepare(&me, 100000);
    child<QListWidget>("listWidget")->setCurrentRow(0);
    QSignalSpy bought(shop.get(), &Shopping::bought);
    QVERIFY(bought.isValid());
    child<QPushButton>("btnBuy")->click();
    QCOMPARE(bought.count(), 1);
    QCOMPARE(me.capacity(), 100);
}

void TestShopping::loanVisitStaysOpenAndBuysNothing()
{
    MessageRecorder recorder;
    CityInfo me;
    int money = 5000;
    // What the main window does with bought().
    connect(shop.get(), &Shopping::bought, this, [&] { shop->completeShopping(&me, money); });
    shop->prepare(&me, money);
    shop->show();

    child<QPushButton>("btnTakeLoan")->click();
    Loans *loans = shop->loansDialog();
    QVERIFY(loans->isVisible());
    QVERIFY(loans->isBorrowing());
    QCOMPARE(lender<QLabel>("lblOwed")->text(), QStringLiteral("Owed: $0"));
    lender<QSpinBox>("spinBox")->setValue(20000);
    lender<QPushButton>("btnAction")->click();

    QVERIFY(!loans->isVisible());
    QCOMPARE(me.loan(), 20000);
    QCOMPARE(money, 25000);
    QCOMPARE(child<QLabel>("lblMoney")->text(), QStringLiteral("Money: $25000"));
    QVERIFY(child<QPushButton>("btnPayLoan")->isEnabled());
    QVERIFY(shop->isVisible());

    // Buy later in the same visit re-applies the loan result and buys nothing.
    child<QListWidget>("listWidget")->setCurrentRow(1);
    child<QPushButton>("btnBuy")->click();
    QCOMPARE(me.ammo(), 0);
    QCOMPARE(money, 25000);
    QCOMPARE(me.loan(), 20000);
    QVERIFY(shop->isVisible());
    QVERIFY(recorder.messages.isEmpty());

    // A new visit buys again.
    shop->prepare(&me, money);
    child<QPushButton>("btnBuy")->click();
    QCOMPARE(me.ammo(), 100);
    QCOMPARE(money, 15000);
    QVERIFY(!shop->isVisible());
}

void TestShopping::payingBackThroughTheShop()
{
    CityInfo me;
    me.setLoan(30000);
    int money = 12000;
    connect(shop.get(), &Shopping::bought, this, [&] { shop->completeShopping(&me, money); });
    shop->prepare(&me, money);
    child<QPushButton>("btnPayLoan")->click();
    QVERIFY(!shop->loansDialog()->isBorrowing());
    QCOMPARE(lender<QSpinBox>("spinBox")->maximum(), 12000);
    lender<QSpinBox>("spinBox")->setValue(12000);
    lender<QPushButton>("btnAction")->click();
    QCOMPARE(me.loan(), 18000);
    QCOMPARE(money, 0);
    QVERIFY(child<QPushButton>("btnPayLoan")->isEnabled());

    // Paying the rest disables Pay loan.
    me.setLoan(500);
    money = 1000;
    shop->prepare(&me, money);
    child<QPushButton>("btnPayLoan")->click();
    lender<QSpinBox>("spinBox")->setValue(500);
    lender<QPushButton>("btnAction")->click();
    QCOMPARE(me.loan(), 0);
    QCOMPARE(money, 500);
    QVERIFY(!child<QPushButton>("btnPayLoan")->isEnabled());
}

void TestShopping::cancelledLoanKeepsTheShopValues()
{
    CityInfo me;
    int money = 5000;
    connect(shop.get(), &Shopping::bought, this, [&] { shop->completeShopping(&me, money); });
    shop->prepare(&me, money);
    child<QPushButton>("btnTakeLoan")->click();
    lender<QSpinBox>("spinBox")->setValue(40000);
    lender<QPushButton>("btnCancel")->click();
    QVERIFY(!shop->loansDialog()->isVisible());
    QCOMPARE(me.loan(), 0);
    QCOMPARE(money, 5000);
    QCOMPARE(child<QLabel>("lblMoney")->text(), QStringLiteral("Money: $5000"));
}

QTEST_MAIN(TestShopping)
#include "tst_shopping.moc"
