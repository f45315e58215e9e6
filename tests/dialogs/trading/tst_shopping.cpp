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

// Tests the Shopping dialog on its own. Each test builds the player's state by hand, calls
// prepare() and then completeShopping() or clicks, and feeds draws through a scripted random
// source. No game window is involved, so bought() has no effect unless a test connects it.
class TestShopping : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before init() builds the first Shopping, so every dialog built afterwards sees
    // the banner setting.
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void init();
    void formAndList();
    void prepareShowsThePlayer();
    void payLoanNeedsADebt_data();
    void payLoanNeedsADebt();
    void item_data();
    void item();
    void buyButtonOnlyAsks();
    void loanVisitStaysOpenAndBuyStillBuys();
    void payingBackThroughTheShop();
    void cancelledLoanKeepsTheShopValues();
    void repayOffersWhatCanBePaid_data();
    void repayOffersWhatCanBePaid();
    void loanPaidOffStartsTheNextOnesClock();
    void nothingIsChosenWhenTheShopOpens();
    void keysMoveAVisibleHighlightAndEnterBuysIt();

private:
    // Finds a child of the current shop by object name and type. It returns null when none
    // matches, so a misspelt name turns into a null dereference in the calling test.
    template <typename T> T *child(const char *name)
    {
        return shop->findChild<T *>(QString::fromLatin1(name));
    }
    // Same lookup, inside the loans dialog that the shop owns. formAndList checks that the shop is
    // its parent.
    template <typename T> T *lender(const char *name)
    {
        return shop->loansDialog()->findChild<T *>(QString::fromLatin1(name));
    }

    // Queue of values handed to the shop. Tests append one draw and read remaining() afterwards to
    // learn whether the shop consumed it.
    ScriptedRandom random;
    // Rebuilt for every test function, so no selection, lender state or bought() connection
    // carries over. random is declared above it, so the shop is destroyed first and never outlives
    // the object it was given.
    std::unique_ptr<Shopping> shop;
};

void TestShopping::init()
{
    StrictWarnings::enable();
    // Reset before the new shop is built, so a draw a previous test left unconsumed cannot reach
    // this one.
    random = ScriptedRandom();
    // The shop keeps a pointer to the member random, not a copy. Appending to random later in a
    // test changes what the shop will draw.
    shop = std::make_unique<Shopping>(&random);
}

void TestShopping::formAndList()
{
    QCOMPARE(shop->objectName(), QStringLiteral("Shopping"));
    QCOMPARE(shop->windowTitle(), QStringLiteral("Shopping"));
    auto *list = child<QListWidget>("listWidget");
    // Exactly three items in a fixed order. item(), the window tests and openThroughTheWindow all
    // rely on row 0 being the bag, row 1 the ammunition and row 2 the consult.
    QCOMPARE(list->count(), 3);
    // The item list writes prices with a space between thousands, while the money label elsewhere
    // shows plain digits, as in "Money: $500".
    QCOMPARE(list->item(0)->text(), QStringLiteral("Bag (10 units): $100 000"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("100 rounds for your AK47: $10 000"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("Premium medical consult: $10 000"));
    QVERIFY(shop->loansDialog());
    // The lender is a child of the shop, so it is destroyed with the shop, and lender() always
    // reaches the current one.
    QCOMPARE(shop->loansDialog()->parent(), shop.get());
}

void TestShopping::prepareShowsThePlayer()
{
    CityInfo me;
    me.setAmmo(3);
    me.setCapacity(110);
    me.setUsedCapacity(30);
    me.setHealth(80);
    // Money is passed separately from the player. The capacity label shows used over total, here
    // 30/110.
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
    // Pay loan is enabled only for a debt above zero; zero and a negative value both disable it.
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

    // One refusal text, shared by each row whose money is one dollar short of the price.
    const QStringList refused { QStringLiteral("You do not have enough money!") };
    // The bag costs exactly 100000 and adds 10 to capacity: 100 becomes 110 and money falls to 0,
    // with no message.
    QTest::newRow("bag with exactly 100000")
        << 0 << 100000 << 100 << 0 << 50 << 0 << 0 << 110 << 0 << 50 << QStringList();
    // One dollar short: nothing changes, no draw is taken, and only the refusal is shown.
    QTest::newRow("bag with 99999") << 0 << 99999 << 100 << 0 << 50 << 0 << 99999 << 100 << 0 << 50
                                    << refused;
    QTest::newRow("ammo with exactly 10000")
        << 1 << 10000 << 100 << 0 << 50 << 0 << 0 << 100 << 100 << 50
        << QStringList { QStringLiteral("You now have 100 rounds in your AK47") };
    // Ammunition adds 100 rounds to what is held, so 20 becomes 120, and 25000 − 10000 leaves
    // 15000.
    QTest::newRow("ammo on top of 20 rounds")
        << 1 << 25000 << 100 << 20 << 50 << 0 << 15000 << 100 << 120 << 50
        << QStringList { QStringLiteral("You now have 120 rounds in your AK47") };
    QTest::newRow("ammo with 9999") << 1 << 9999 << 100 << 0 << 50 << 0 << 9999 << 100 << 0 << 50 << refused;
    // Health + 5 + draw % 6, at most 100.
    QTest::newRow("consult 50, draw 0") << 2 << 10000 << 100 << 0 << 50 << 0 << 0 << 100 << 0 << 55
                                        << QStringList { QStringLiteral("You now have 55 health points") };
    QTest::newRow("consult 50, draw 5") << 2 << 10000 << 100 << 0 << 50 << 5 << 0 << 100 << 0 << 60
                                        << QStringList { QStringLiteral("You now have 60 health points") };
    // 2147483647 = 6 × 357913941 + 1, so the remainder is 1 and health rises by 5 + 1, from 50 to
    // 56.
    QTest::newRow("consult 50, draw 2147483647 (% 6 = 1)")
        << 2 << 10000 << 100 << 0 << 50 << INT_MAX << 0 << 100 << 0 << 56
        << QStringList { QStringLiteral("You now have 56 health points") };
    // 97 + 5 + 0 = 102 is cut to 100. The price is still charged because health was below the
    // maximum.
    QTest::newRow("consult 97, draw 0") << 2 << 10000 << 100 << 0 << 97 << 0 << 0 << 100 << 0 << 100
                                        << QStringList { QStringLiteral("You now have 100 health points") };
    QTest::newRow("consult 97, draw 5") << 2 << 10000 << 100 << 0 << 97 << 5 << 0 << 100 << 0 << 100
                                        << QStringList { QStringLiteral("You now have 100 health points") };
    // Nothing to heal: nothing is taken.
    QTest::newRow("consult at full health")
        << 2 << 50000 << 100 << 0 << 100 << 0 << 50000 << 100 << 0 << 100
        << QStringList { QStringLiteral("You are already in full health. The consult would not "
                                        "help, so nothing was charged.") };
    QTest::newRow("consult with 9999")
        << 2 << 9999 << 100 << 0 << 50 << 0 << 9999 << 100 << 0 << 50 << refused;
    // Row −1 means no current item. completeShopping then changes nothing and says nothing, yet
    // item() still expects the dialog hidden.
    QTest::newRow("no row chosen") << -1 << 500000 << 100 << 0 << 50 << 0 << 500000 << 100 << 0 << 50
                                   << QStringList();
    // INT_MAX − 3 + 10 would overflow. Capacity is expected to stop at INT_MAX instead of wrapping
    // to a negative value.
    QTest::newRow("capacity stops at the largest int")
        << 0 << 100000 << INT_MAX - 3 << 0 << 50 << 0 << 0 << INT_MAX << 0 << 50 << QStringList();
    // INT_MAX − 50 + 100 stops at INT_MAX, and the message reports the clamped count.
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
    // Repeats the conditions under which the shop draws: the consult row, enough money and health
    // below the maximum. The full-health row fails the last condition, so its draw is expected to
    // remain.
    const bool consults = row == 2 && money >= Shopping::ConsultPrice && health < Shopping::MaxHealth;
    // Exactly one draw is queued every time. remaining() afterwards tells whether the purchase
    // used it.
    random.append({ draw });
    CityInfo me;
    me.setCapacity(capacity);
    me.setAmmo(ammo);
    me.setHealth(health);
    // A nonzero loan that no purchase may touch; it is checked to be unchanged at the end.
    me.setLoan(7);
    shop->prepare(&me, money);
    child<QListWidget>("listWidget")->setCurrentRow(row);
    // Shown, so that the final check proves completeShopping hides the dialog.
    shop->show();

    // money is a local int that completeShopping updates in place, as the moneyAfter column
    // checks.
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

// Clicking Buy only emits bought(). Nothing here calls completeShopping, so the player's capacity
// stays at the 100 a new CityInfo has.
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

void TestShopping::loanVisitStaysOpenAndBuyStillBuys()
{
    MessageRecorder recorder;
    CityInfo me;
    int money = 5000;
    // What the main window does with bought().
    connect(shop.get(), &Shopping::bought, this, [&] { shop->completeShopping(&me, money); });
    shop->prepare(&me, money);
    shop->show();

    // Take loan opens the lender in borrowing mode. The owed label reads $0 because the player has
    // no debt.
    QTest::mouseClick(child<QPushButton>("btnTakeLoan"), Qt::LeftButton);
    Loans *loans = shop->loansDialog();
    QVERIFY(loans->isVisible());
    QVERIFY(loans->isBorrowing());
    QCOMPARE(lender<QLabel>("lblOwed")->text(), QStringLiteral("Owed: $0"));
    lender<QSpinBox>("spinBox")->setValue(20000);
    // Borrowing 20000 on top of 5000 gives 25000. The shop's money label and Pay loan button
    // refresh without a new prepare(), and the shop stays open with no message.
    QTest::mouseClick(lender<QPushButton>("btnAction"), Qt::LeftButton);

    QVERIFY(!loans->isVisible());
    QCOMPARE(me.loan(), 20000);
    QCOMPARE(money, 25000);
    QCOMPARE(child<QLabel>("lblMoney")->text(), QStringLiteral("Money: $25000"));
    QVERIFY(child<QPushButton>("btnPayLoan")->isEnabled());
    QVERIFY(shop->isVisible());
    QVERIFY(recorder.messages.isEmpty());

    // Buy later in the same visit buys the highlighted item with the borrowed money.
    auto *list = child<QListWidget>("listWidget");
    // Clicks the viewport at the row's centre, the way a player picks an item, instead of setting
    // the row in code.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // The connected lambda turns bought() into completeShopping with the borrowed money: 25000 −
    // 10000 = 15000. The loan is unchanged.
    QTest::mouseClick(child<QPushButton>("btnBuy"), Qt::LeftButton);
    QCOMPARE(me.ammo(), 100);
    QCOMPARE(money, 15000);
    QCOMPARE(me.loan(), 20000);
    QVERIFY(!shop->isVisible());
    QCOMPARE(recorder.messages, QStringList { QStringLiteral("You now have 100 rounds in your AK47") });

    // So does a lender's visit that was cancelled.
    shop->prepare(&me, money);
    shop->show();
    // A repayment visit cancelled before paying must leave the shop ready to sell the chosen row.
    QTest::mouseClick(child<QPushButton>("btnPayLoan"), Qt::LeftButton);
    QTest::mouseClick(lender<QPushButton>("btnCancel"), Qt::LeftButton);
    list->setCurrentRow(1);
    QTest::mouseClick(child<QPushButton>("btnBuy"), Qt::LeftButton);
    // A second round of ammunition: 100 + 100 = 200 rounds, and 15000 − 10000 = 5000.
    QCOMPARE(me.ammo(), 200);
    QCOMPARE(money, 5000);
    QCOMPARE(me.loan(), 20000);
}

void TestShopping::payingBackThroughTheShop()
{
    CityInfo me;
    me.setLoan(30000);
    int money = 12000;
    connect(shop.get(), &Shopping::bought, this, [&] { shop->completeShopping(&me, money); });
    shop->prepare(&me, money);
    // Pay loan opens the lender in repaying mode, its amount capped at the cash: 12000 of a 30000
    // debt.
    child<QPushButton>("btnPayLoan")->click();
    QVERIFY(!shop->loansDialog()->isBorrowing());
    QCOMPARE(lender<QSpinBox>("spinBox")->maximum(), 12000);
    lender<QSpinBox>("spinBox")->setValue(12000);
    lender<QPushButton>("btnAction")->click();
    // 30000 − 12000 = 18000 still owed with no money left, so Pay loan stays enabled.
    QCOMPARE(me.loan(), 18000);
    QCOMPARE(money, 0);
    QVERIFY(child<QPushButton>("btnPayLoan")->isEnabled());

    // Paying the rest disables Pay loan.
    me.setLoan(500);
    // Values set directly on the player reach the dialog only through a new prepare().
    money = 1000;
    shop->prepare(&me, money);
    child<QPushButton>("btnPayLoan")->click();
    lender<QSpinBox>("spinBox")->setValue(500);
    lender<QPushButton>("btnAction")->click();
    QCOMPARE(me.loan(), 0);
    QCOMPARE(money, 500);
    // The debt reaches zero, which disables the button, as in payLoanNeedsADebt.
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
    // Cancel discards the typed 40000: loan, money and label all keep their values.
    lender<QPushButton>("btnCancel")->click();
    QVERIFY(!shop->loansDialog()->isVisible());
    QCOMPARE(me.loan(), 0);
    QCOMPARE(money, 5000);
    QCOMPARE(child<QLabel>("lblMoney")->text(), QStringLiteral("Money: $5000"));
}

void TestShopping::repayOffersWhatCanBePaid_data()
{
    QTest::addColumn<int>("loan");
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("moneyAfter");
    QTest::addColumn<int>("loanAfter");
    // The last amount borrowed was 100000 in each case.
    QTest::newRow("owing more than the last loan") << 144000 << 150000 << 6000 << 0;
    // min(144000, 30000) = 30000 empties the cash and leaves 144000 − 30000 = 114000 owed.
    QTest::newRow("owing more than the cash") << 144000 << 30000 << 0 << 114000;
    // Only the 500 owed is taken from 150000.
    QTest::newRow("owing little") << 500 << 150000 << 149500 << 0;
}

void TestShopping::repayOffersWhatCanBePaid()
{
    QFETCH(int, loan);
    QFETCH(int, money);
    CityInfo me;
    // Borrowing through the lender first, from 50000, so the later repayment follows a real loan.
    int cash = 50000;
    connect(shop.get(), &Shopping::bought, this, [&] { shop->completeShopping(&me, cash); });
    shop->prepare(&me, cash);
    shop->show();
    QTest::mouseClick(child<QPushButton>("btnTakeLoan"), Qt::LeftButton);
    lender<QSpinBox>("spinBox")->setValue(100000);
    QTest::mouseClick(lender<QPushButton>("btnAction"), Qt::LeftButton);
    QCOMPARE(me.loan(), 100000);

    // Days later, with interest.
    me.setLoan(loan);
    // The cash is reset to the row's value and shown through a new prepare() before the lender
    // opens.
    cash = money;
    shop->prepare(&me, cash);
    QTest::mouseClick(child<QPushButton>("btnPayLoan"), Qt::LeftButton);
    auto *amount = lender<QSpinBox>("spinBox");
    // The field is filled in advance with min(loan, money), so the player can pay at once.
    QCOMPARE(amount->value(), qMin(loan, money));
    // Enter pays what the field offers.
    QTest::keyClick(shop->loansDialog()->focusWidget(), Qt::Key_Return);
    QVERIFY(!shop->loansDialog()->isVisible());
    QTEST(cash, "moneyAfter");
    QTEST(me.loan(), "loanAfter");
}

void TestShopping::loanPaidOffStartsTheNextOnesClock()
{
    CityInfo me;
    // 1728 owed on a loan already 3 days old.
    me.setLoan(1728);
    me.setLoanDays(3);
    int money = 50000;
    connect(shop.get(), &Shopping::bought, this, [&] { shop->completeShopping(&me, money); });
    shop->prepare(&me, money);
    shop->show();

    // Part of it keeps the loan's age.
    QTest::mouseClick(child<QPushButton>("btnPayLoan"), Qt::LeftButton);
    // A partial payment, 1728 − 728 = 1000. The loan's age stays at 3 days.
    lender<QSpinBox>("spinBox")->setValue(728);
    QTest::mouseClick(lender<QPushButton>("btnAction"), Qt::LeftButton);
    QCOMPARE(me.loan(), 1000);
    QCOMPARE(me.loanDays(), 3);

    // All of it ends the loan; borrowing again the same day starts afresh.
    QTest::mouseClick(child<QPushButton>("btnPayLoan"), Qt::LeftButton);
    // The amount is left as offered, min(1000, 49272) = 1000. Paying it ends the loan and resets
    // its age to 0.
    QTest::mouseClick(lender<QPushButton>("btnAction"), Qt::LeftButton);
    QCOMPARE(me.loan(), 0);
    QCOMPARE(me.loanDays(), 0);
    // A new loan on the same day starts counting from 0 days.
    QTest::mouseClick(child<QPushButton>("btnTakeLoan"), Qt::LeftButton);
    lender<QSpinBox>("spinBox")->setValue(20000);
    QTest::mouseClick(lender<QPushButton>("btnAction"), Qt::LeftButton);
    QCOMPARE(me.loan(), 20000);
    QCOMPARE(me.loanDays(), 0);
    // Net cash: 728 and 1000 paid back, 20000 borrowed.
    QCOMPARE(money, 50000 - 1728 + 20000);
}

void TestShopping::nothingIsChosenWhenTheShopOpens()
{
    MessageRecorder recorder;
    CityInfo me;
    int money = 50000;
    connect(shop.get(), &Shopping::bought, this, [&] { shop->completeShopping(&me, money); });
    // A visit that bought ammunition.
    shop->prepare(&me, money);
    shop->show();
    auto *list = child<QListWidget>("listWidget");
    // Row 1, the ammunition, chosen by a click on the screen.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::mouseClick(child<QPushButton>("btnBuy"), Qt::LeftButton);
    QCOMPARE(me.ammo(), 100);

    // The next one starts with nothing chosen, and Buy waits for a choice.
    shop->prepare(&me, money);
    shop->show();
    // Waits for activation so that key events reach the list as a player's would.
    QVERIFY(QTest::qWaitForWindowActive(shop.get()));
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->currentRow(), -1);
    // With no row current, Buy is disabled.
    QVERIFY(!child<QPushButton>("btnBuy")->isEnabled());
    // Return with nothing chosen buys nothing: ammunition stays at 100, money at 40000, and the
    // shop stays open.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(me.ammo(), 100);
    QCOMPARE(money, 40000);
    QVERIFY(shop->isVisible());
}

void TestShopping::keysMoveAVisibleHighlightAndEnterBuysIt()
{
    MessageRecorder recorder;
    CityInfo me;
    // Health 60, so a consult bought by mistake would show in the health check.
    me.setHealth(60);
    int money = 50000;
    connect(shop.get(), &Shopping::bought, this, [&] { shop->completeShopping(&me, money); });
    shop->prepare(&me, money);
    shop->show();
    QVERIFY(QTest::qWaitForWindowActive(shop.get()));
    auto *list = child<QListWidget>("listWidget");
    // The list has the focus as soon as the shop opens, so arrow keys work without a click.
    QCOMPARE(shop->focusWidget(), list);

    // The first Down highlights the first item, the next one the second.
    QTest::keyClick(list, Qt::Key_Down);
    // With no current row, the first Down selects row 0 and enables Buy.
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *> { list->item(0) });
    QVERIFY(child<QPushButton>("btnBuy")->isEnabled());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *> { list->item(1) });
    QCOMPARE(list->currentRow(), 1);
    // Return buys the highlighted ammunition row: 50000 − 10000 = 40000. Health is unchanged, and
    // the shop closes.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(me.ammo(), 100);
    QCOMPARE(me.health(), 60);
    QCOMPARE(money, 40000);
    QVERIFY(!shop->isVisible());

    // Up from nothing highlights the last item.
    shop->prepare(&me, money);
    // The new visit starts with no current row, as nothingIsChosenWhenTheShopOpens checks, so Up
    // starts from nothing.
    shop->show();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *> { list->item(2) });
}

// Builds the QApplication the widgets need and runs each test slot, with init() before every one.
QTEST_MAIN(TestShopping)
#include "tst_shopping.moc"
