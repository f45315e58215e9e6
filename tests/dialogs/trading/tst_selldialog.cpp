// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "cityinfo.h"
#include "dialogbanners.h"
#include "messagerecorder.h"
#include "selldialog.h"
#include "strictwarnings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <climits>
#include <memory>

class TestSellDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Destroys the dialog after each test function, before init() builds the next one.
    void cleanup() { dialog.reset(); }
    // QtTest calls this once, before the first test function.
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void formAndBanner();
    void saleLimit_data();
    void saleLimit();
    void sale_data();
    void sale();
    void sellButtonAsksForAtLeastOne();
    void quantityStartsAtEverythingHeld();
    void dealShowsPriceAveragePaidAndProfit_data();
    void dealShowsPriceAveragePaidAndProfit();
    void cancelChangesNothing();

private:
    std::unique_ptr<SellDialog> dialog;
    template <typename T> T *child(const char *name)
    {
        return dialog->findChild<T *>(QString::fromLatin1(name));
    }
};

// A dialog of its own for every test function, so each one passes alone.
void TestSellDialog::init()
{
    StrictWarnings::enable();
    dialog = std::make_unique<SellDialog>();
}

void TestSellDialog::formAndBanner()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("SellDialog"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Sell your stock"));
    // label_2 and pushButton_2 are the quantity label and the Sell button; pushButton is Cancel.
    QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("Quantity"));
    QCOMPARE(child<QPushButton>("pushButton_2")->text(), QStringLiteral("Sell"));
    QCOMPARE(child<QComboBox>("comboBox")->count(), 10);

    QCOMPARE(DialogBanners::settings(dialog.get()), DialogBanners::expected(AdAPI::AdUserData::AdTypeText));
}

// The limit is the quantity held, or 0 when the holding is 0 or negative.
void TestSellDialog::saleLimit_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("limit");
    QTest::newRow("five held") << 5 << 5;
    QTest::newRow("one held") << 1 << 1;
    QTest::newRow("not held") << 0 << 0;
    QTest::newRow("negative holding from a damaged save") << -4 << 0;
}

void TestSellDialog::saleLimit()
{
    QFETCH(int, held);
    QFETCH(int, limit);
    CityInfo me;
    me.setQuantity(0, 9);
    me.setQuantity(3, held);
    // prepare() takes the commodity to select and the player, and sets the limit from the holding:
    // here 9 of commodity 0.
    dialog->prepare(0, &me);
    QCOMPARE(child<QSpinBox>("spinBox")->maximum(), 9);

    // Choosing another commodity recomputes the limit from the copy.
    me.setQuantity(3, 1000);
    // Switching uses the holding copied at preparation, not the live 1000.
    child<QComboBox>("comboBox")->setCurrentIndex(3);
    QCOMPARE(child<QSpinBox>("spinBox")->maximum(), limit);
    QCOMPARE(child<QPushButton>("pushButton_2")->isEnabled(), limit != 0);

    // prepare(0) runs first, so prepare(3) really moves the selection and reads the live 1000.
    dialog->prepare(0, &me);
    dialog->prepare(3, &me);
    QCOMPARE(child<QComboBox>("comboBox")->currentIndex(), 3);
    QCOMPARE(child<QSpinBox>("spinBox")->maximum(), 1000);
}

// Cash rises by quantity x price, the holding and used capacity fall by the quantity, and the
// exchange's quantity rises by it.
void TestSellDialog::sale_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("exchangeHas");
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("sell");
    QTest::addColumn<int>("moneyAfter");
    QTest::addColumn<int>("heldAfter");
    QTest::addColumn<int>("averageAfter");
    QTest::addColumn<int>("usedAfter");
    QTest::addColumn<int>("exchangeHasAfter");

    // 5 x 1500 = 7500, so cash is 100 + 7500 = 7600. Used capacity is 12 - 5 = 7 and the exchange
    // has 3 + 5 = 8. With nothing left, the average returns to 0.
    QTest::newRow("all 5 at 1500: +7500, average reset")
        << 5 << 1200 << 12 << 1500 << 3 << 100 << 5 << 7600 << 0 << 0 << 7 << 8;
    // 2 x 1500 = 3000, and the 3 units left keep their average of 1200.
    QTest::newRow("2 of 5 keep the average")
        << 5 << 1200 << 12 << 1500 << 3 << 100 << 2 << 3100 << 3 << 1200 << 10 << 5;
    QTest::newRow("0 units change nothing")
        << 5 << 1200 << 12 << 1500 << 3 << 100 << 0 << 100 << 5 << 1200 << 12 << 3;
    // 50000 x 50000 = 2.5e9 is beyond 32 bits; the cash stops at the limit.
    QTest::newRow("proceeds beyond the largest int stop there")
        << 50000 << 10 << 50000 << 50000 << 0 << 100 << 50000 << INT_MAX << 0 << 0 << 0 << 50000;
    // INT_MAX - 10 + 5000 stops at INT_MAX.
    QTest::newRow("cash near the limit stops there")
        << 5 << 10 << 5 << 1000 << 0 << INT_MAX - 10 << 5 << INT_MAX << 0 << 0 << 0 << 5;
    // INT_MAX - 2 + 5 stops at INT_MAX, while cash still gets 5 x 1 = 5.
    QTest::newRow("exchange quantity stops at the largest int")
        << 5 << 10 << 5 << 1 << INT_MAX - 2 << 0 << 5 << 5 << 0 << 0 << 0 << INT_MAX;
}

void TestSellDialog::sale()
{
    QFETCH(int, held);
    QFETCH(int, average);
    QFETCH(int, used);
    QFETCH(int, price);
    QFETCH(int, exchangeHas);
    QFETCH(int, money);
    QFETCH(int, sell);

    CityInfo me;
    me.setQuantity(0, held);
    me.setPrice(0, average);
    me.setUsedCapacity(used);
    // The exchange is a record of its own, passed to completeSale() and not to prepare().
    CityInfo exchange;
    exchange.setPrice(0, price);
    exchange.setQuantity(0, exchangeHas);

    dialog->prepare(0, &me);
    child<QSpinBox>("spinBox")->setValue(sell);
    // setValue clamps to the holding, so this makes sure each row sells its stated amount.
    QCOMPARE(child<QSpinBox>("spinBox")->value(), sell);
    dialog->show();
    // completeSale() writes the new cash into money and hides the dialog.
    dialog->completeSale(&exchange, money, &me);

    QTEST(money, "moneyAfter");
    QTEST(me.quantity(0), "heldAfter");
    QTEST(me.price(0), "averageAfter");
    QTEST(me.usedCapacity(), "usedAfter");
    QTEST(exchange.quantity(0), "exchangeHasAfter");
    QCOMPARE(exchange.price(0), price);
    QVERIFY(!dialog->isVisible());
}

void TestSellDialog::sellButtonAsksForAtLeastOne()
{
    MessageRecorder recorder;
    CityInfo me;
    me.setQuantity(0, 5);
    dialog->prepare(0, &me);
    dialog->show();
    QSignalSpy sold(dialog.get(), &SellDialog::sold);
    QVERIFY(sold.isValid());
    // Selling nothing is refused with a word, and the dialog stays.
    child<QSpinBox>("spinBox")->setValue(0);
    QTest::mouseClick(child<QPushButton>("pushButton_2"), Qt::LeftButton);
    QCOMPARE(sold.count(), 0);
    QCOMPARE(recorder.messages, QStringList { QStringLiteral("Please enter a valid value") });
    QVERIFY(dialog->isVisible());
    // A quantity only asks; the window makes the sale.
    child<QSpinBox>("spinBox")->setValue(2);
    QTest::mouseClick(child<QPushButton>("pushButton_2"), Qt::LeftButton);
    QCOMPARE(sold.count(), 1);
    QCOMPARE(me.quantity(0), 5);
}

void TestSellDialog::quantityStartsAtEverythingHeld()
{
    CityInfo me;
    me.setQuantity(3, 18);
    me.setQuantity(5, 4);
    me.setUsedCapacity(22);
    CityInfo exchange;
    exchange.setPrice(3, 700);
    int money = 100;
    // Completes the sale whenever sold is emitted, so a click or Return goes through the whole
    // sale.
    connect(dialog.get(), &SellDialog::sold, this, [&] { dialog->completeSale(&exchange, money, &me); });

    // A visit that ended with 0 typed.
    dialog->prepare(3, &me, &exchange);
    child<QSpinBox>("spinBox")->setValue(0);
    // Cancel ends this visit with 0 in the box and no sale.
    QTest::mouseClick(child<QPushButton>("pushButton"), Qt::LeftButton);

    // A new visit starts at all 18 held, not at the 0 left from the last one.
    dialog->prepare(3, &me, &exchange);
    dialog->show();
    // Keys reach the focus widget only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    auto *spinBox = child<QSpinBox>("spinBox");
    QCOMPARE(spinBox->value(), 18);
    // Another commodity starts at all of it too.
    auto *combo = child<QComboBox>("comboBox");
    combo->setCurrentIndex(5);
    QCOMPARE(spinBox->value(), 4);
    combo->setCurrentIndex(3);
    QCOMPARE(spinBox->value(), 18);
    // Return triggers the sale: 18 x 700 = 12600 is added to 100, and the holding drops to 0.
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    QCOMPARE(me.quantity(3), 0);
    QCOMPARE(money, 100 + 18 * 700);
    QVERIFY(!dialog->isVisible());
}

// The exchange pays 1500 each, and the player holds 5 unless nothing was paid.
void TestSellDialog::dealShowsPriceAveragePaidAndProfit_data()
{
    QTest::addColumn<int>("paid");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("deal");
    // 5 x 1500 = 7500 against 5 x 1200 = 6000 paid gives a profit of 1500.
    QTest::newRow("profit") << 1200 << 5
                            << "Price here: $1500 each\nYou hold 5, bought at $1200 each on average\n"
                               "Selling 5 brings $7500: a profit of $1500";
    // 2 x 1500 = 3000 against 2 x 2000 = 4000 paid gives a loss of 1000.
    QTest::newRow("loss") << 2000 << 2
                          << "Price here: $1500 each\nYou hold 5, bought at $2000 each on average\n"
                             "Selling 2 brings $3000: a loss of $1000";
    QTest::newRow("even") << 1500 << 5
                          << "Price here: $1500 each\nYou hold 5, bought at $1500 each on average\n"
                             "Selling 5 brings $7500: no profit, no loss";
    // With nothing held, the label is a single line.
    QTest::newRow("none held") << 0 << 0 << "You hold none of this commodity.";
}

void TestSellDialog::dealShowsPriceAveragePaidAndProfit()
{
    QFETCH(int, paid);
    QFETCH(int, quantity);
    CityInfo me;
    me.setPrice(4, paid);
    me.setQuantity(4, paid > 0 ? 5 : 0);
    CityInfo exchange;
    exchange.setPrice(4, 1500);
    dialog->prepare(4, &me, &exchange);
    child<QSpinBox>("spinBox")->setValue(quantity);
    QTEST(child<QLabel>("lblDeal")->text(), "deal");
}

void TestSellDialog::cancelChangesNothing()
{
    CityInfo me;
    me.setQuantity(0, 5);
    dialog->prepare(0, &me);
    dialog->show();
    QSignalSpy sold(dialog.get(), &SellDialog::sold);
    QVERIFY(sold.isValid());
    // pushButton is Cancel: it hides the dialog without emitting sold.
    child<QPushButton>("pushButton")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(sold.count(), 0);
}

QTEST_MAIN(TestSellDialog)
#include "tst_selldialog.moc"
