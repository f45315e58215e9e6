// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "buydialog.h"
#include "cityinfo.h"
#include "dialogbanners.h"
#include "messagerecorder.h"
#include "strictwarnings.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <climits>
#include <memory>

namespace {
// Five exchanges with nothing on offer, and the player's record.
struct Market
{
    // Fills owned first, then copies its raw pointers into exchanges. The dialog only receives
    // those pointers, so a Market must outlive every prepare() and completePurchase() call that is
    // given them.
    Market()
    {
        for (auto &exchange : owned)
            exchange = std::make_unique<CityInfo>();
        for (int e = 0; e < BuyDialog::ExchangeCount; ++e)
            exchanges[e] = owned[e].get();
    }
    std::array<std::unique_ptr<CityInfo>, BuyDialog::ExchangeCount> owned;
    // Value-initialised to nulls before the constructor fills it. This is the array that prepare()
    // and completePurchase() take.
    BuyDialog::Exchanges exchanges {};
    // The player: capacity, used capacity and, per commodity, the quantity held and the average
    // price paid.
    CityInfo me;
};
} // namespace

class TestBuyDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Destroys the dialog after each test function, before init() builds the next one.
    void cleanup() { dialog.reset(); }
    // QtTest calls this once, before the first test function.
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void formAndBanner();
    void prepareShowsMoneyAndCapacity();
    void purchaseLimit_data();
    void purchaseLimit();
    void dealFollowsTheQuantity();
    void otherCommodityUsesThePreparedPrices();
    void quantityZeroIsRefused();
    void cancelChangesNothing();
    void purchase_data();
    void purchase();
    void livePriceRiseNeverOverspends();

private:
    std::unique_ptr<BuyDialog> dialog;
    // findChild gives null when the form has no widget of that name and type, and callers
    // dereference the result directly.
    template <typename T> T *child(const char *name)
    {
        return dialog->findChild<T *>(QString::fromLatin1(name));
    }
};

// A dialog of its own for every test function, so each one passes alone.
void TestBuyDialog::init()
{
    // Enabled before the dialog is built, so its construction already runs under it.
    StrictWarnings::enable();
    dialog = std::make_unique<BuyDialog>();
}

void TestBuyDialog::formAndBanner()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("BuyDialog"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Buy commodities"));
    auto *combo = child<QComboBox>("comboBox");
    // The entry index is the commodity index that prepare() and the CityInfo setters use.
    QCOMPARE(combo->count(), 10);
    QCOMPARE(combo->itemText(7), QStringLiteral("Natural Gas"));
    QCOMPARE(child<QSpinBox>("spinBox")->minimum(), 0);

    QCOMPARE(DialogBanners::settings(dialog.get()), DialogBanners::expected(AdAPI::AdUserData::AdTypeImage));
}

void TestBuyDialog::prepareShowsMoneyAndCapacity()
{
    Market market;
    market.me.setCapacity(100);
    market.me.setUsedCapacity(30);
    // The arguments are the exchanges, the commodity to select, the cash, the exchange the player
    // stands at, and the player. The bar runs from 0 to capacity and shows used capacity.
    dialog->prepare(market.exchanges, 0, 10000, 0, &market.me);
    QCOMPARE(child<QLabel>("lblMoney")->text(), QStringLiteral("Money: $10000"));
    auto *bar = child<QProgressBar>("progressBar");
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 30);
    QCOMPARE(bar->format(), QStringLiteral("Capacity: 30/100"));
}

// Each row expects the smallest of cash / price (truncated), free room and supply, or 0 with a
// reason when any of them allows nothing.
void TestBuyDialog::purchaseLimit_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("onOffer");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("limit");
    // The last line of what the dialog tells the player.
    QTest::addColumn<QString>("why");

    // 10000 / 300 = 33.3, truncated to 33, which is below the room of 100 and the 40 on offer.
    QTest::newRow("cash limits: 10000 / 300 truncated")
        << 10000 << 300 << 40 << 100 << 0 << 33
        << "Most you can buy: 33 (money for 33, room for 100, 40 on offer)";
    QTest::newRow("supply limits") << 100000 << 100 << 7 << 100 << 0 << 7
                                   << "Most you can buy: 7 (money for 1000, room for 100, 7 on offer)";
    // Room is 100 - 95 = 5, below the 1000 that cash allows and the 20 on offer.
    QTest::newRow("free capacity limits: 100 - 95")
        << 100000 << 100 << 20 << 100 << 95 << 5
        << "Most you can buy: 5 (money for 1000, room for 5, 20 on offer)";
    QTest::newRow("exactly one unit affordable")
        << 1000 << 1000 << 5 << 100 << 0 << 1
        << "Most you can buy: 1 (money for 1, room for 100, 5 on offer)";

    QTest::newRow("cash for no unit: 999 < 1000")
        << 999 << 1000 << 50 << 100 << 0 << 0 << "You cannot buy any: you have $999 and one costs $1000.";
    QTest::newRow("nothing on offer")
        << 100000 << 100 << 0 << 100 << 0 << 0 << "You cannot buy any: none is on offer here.";
    QTest::newRow("bags full") << 100000 << 100 << 50 << 100 << 100 << 0
                               << "You cannot buy any: your bags are full.";

    // Values only a damaged save can bring.
    QTest::newRow("price 0") << 100000 << 0 << 50 << 100 << 0 << 0
                             << "You cannot buy any: none is on offer here.";
    // A price of 0 or below gives the same reason as an empty exchange.
    QTest::newRow("negative price") << 100000 << -5 << 50 << 100 << 0 << 0
                                    << "You cannot buy any: none is on offer here.";
    // 120 used of 100 leaves -20 room, which reads as full and gives 0, never a negative limit.
    QTest::newRow("more used than capacity")
        << 100000 << 100 << 50 << 100 << 120 << 0 << "You cannot buy any: your bags are full.";
    QTest::newRow("negative supply") << 100000 << 100 << -3 << 100 << 0 << 0
                                     << "You cannot buy any: none is on offer here.";
}

// Commodity 4 at exchange 3, so reading any other slot would find an empty record and give 0.
void TestBuyDialog::purchaseLimit()
{
    QFETCH(int, money);
    QFETCH(int, price);
    QFETCH(int, onOffer);
    QFETCH(int, capacity);
    QFETCH(int, used);
    QFETCH(int, limit);
    QFETCH(QString, why);

    Market market;
    market.exchanges[3]->setPrice(4, price);
    market.exchanges[3]->setQuantity(4, onOffer);
    market.me.setCapacity(capacity);
    market.me.setUsedCapacity(used);
    dialog->prepare(market.exchanges, 4, money, 3, &market.me);

    QCOMPARE(child<QComboBox>("comboBox")->currentIndex(), 4);
    QCOMPARE(child<QSpinBox>("spinBox")->maximum(), limit);
    // The Buy button is disabled exactly when the limit is 0.
    QCOMPARE(child<QPushButton>("btnBuy")->isEnabled(), limit != 0);
    // Only the last line, the one with the limit and its reason, is compared.
    QCOMPARE(child<QLabel>("lblDeal")->text().section(QLatin1Char('\n'), -1), why);
}

void TestBuyDialog::dealFollowsTheQuantity()
{
    Market market;
    market.exchanges[0]->setPrice(2, 300);
    market.exchanges[0]->setQuantity(2, 40);
    dialog->prepare(market.exchanges, 2, 10000, 0, &market.me);
    // After show() the quantity box holds the focus, so typed keys reach it.
    dialog->show();
    auto *spinBox = child<QSpinBox>("spinBox");
    QCOMPARE(dialog->focusWidget(), spinBox);
    // 12 x 300 = 3600, leaving 10000 - 3600 = 6400, while the limit line keeps the prepared 33.
    QTest::keyClicks(spinBox, QStringLiteral("12"));
    QCOMPARE(child<QLabel>("lblDeal")->text(),
        QStringLiteral("Price here: $300 each\nTotal: $3600, leaving you $6400\n"
                       "Most you can buy: 33 (money for 33, room for 100, 40 on offer)"));
    // One step up to 13: 13 x 300 = 3900, leaving 6100.
    QTest::keyClick(spinBox, Qt::Key_Up);
    QVERIFY(child<QLabel>("lblDeal")->text().contains(QStringLiteral("Total: $3900, leaving you $6100")));
}

void TestBuyDialog::otherCommodityUsesThePreparedPrices()
{
    Market market;
    market.exchanges[1]->setPrice(0, 100);
    market.exchanges[1]->setQuantity(0, 100);
    market.exchanges[1]->setPrice(6, 250);
    market.exchanges[1]->setQuantity(6, 100);
    // Cash of 1000 at a price of 100 allows 10.
    dialog->prepare(market.exchanges, 0, 1000, 1, &market.me);
    QCOMPARE(child<QSpinBox>("spinBox")->maximum(), 10);

    // A change of the live record after preparation does not reach the limit.
    market.exchanges[1]->setPrice(6, 10);
    // Switching to commodity 6 uses the 250 copied at preparation, not the live 10, which would
    // allow 100.
    child<QComboBox>("comboBox")->setCurrentIndex(6);
    QCOMPARE(child<QSpinBox>("spinBox")->maximum(), 4); // 1000 / 250
    QVERIFY(child<QPushButton>("btnBuy")->isEnabled());
}

void TestBuyDialog::quantityZeroIsRefused()
{
    // The texts shown to the player end up in recorder.messages.
    MessageRecorder recorder;
    Market market;
    market.exchanges[0]->setPrice(0, 100);
    market.exchanges[0]->setQuantity(0, 50);
    dialog->prepare(market.exchanges, 0, 10000, 0, &market.me);
    QSignalSpy bought(dialog.get(), &BuyDialog::bought);
    QVERIFY(bought.isValid());

    child<QSpinBox>("spinBox")->setValue(0);
    child<QPushButton>("btnBuy")->click();
    QCOMPARE(recorder.messages, QStringList { QStringLiteral("Please enter a valid value") });
    QCOMPARE(bought.count(), 0);

    // With 1 the click emits bought once and adds no further message.
    child<QSpinBox>("spinBox")->setValue(1);
    child<QPushButton>("btnBuy")->click();
    QCOMPARE(bought.count(), 1);
    QCOMPARE(recorder.messages.size(), 1);
}

void TestBuyDialog::cancelChangesNothing()
{
    Market market;
    // An empty market gives a limit of 0, yet Cancel still hides the dialog.
    dialog->prepare(market.exchanges, 0, 10000, 0, &market.me);
    dialog->show();
    QSignalSpy bought(dialog.get(), &BuyDialog::bought);
    QVERIFY(bought.isValid());
    child<QPushButton>("btnCancel")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(bought.count(), 0);
}

// held and average are the player's stock before the purchase. liveOnOffer replaces the exchange's
// quantity between preparation and completion.
void TestBuyDialog::purchase_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("onOffer");
    QTest::addColumn<int>("liveOnOffer"); // the exchange's quantity when the purchase completes
    QTest::addColumn<int>("buy");
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("moneyAfter");
    QTest::addColumn<int>("heldAfter");
    QTest::addColumn<int>("averageAfter");
    QTest::addColumn<int>("onOfferAfter");

    QTest::newRow("first purchase sets the average")
        << 0 << 0 << 300 << 40 << 40 << 10 << 10000 << 7000 << 10 << 300 << 30;
    // 3 x 100 + 2 x 151 = 602 for 5 units, and 120.4 truncates to 120. Cash is 1000 - 302 = 698.
    QTest::newRow("3 at 100 plus 2 at 151: 602 / 5 truncated")
        << 3 << 100 << 151 << 10 << 10 << 2 << 1000 << 698 << 5 << 120 << 8;
    QTest::newRow("everything on offer leaves 0")
        << 0 << 0 << 100 << 20 << 20 << 20 << 5000 << 3000 << 20 << 100 << 0;
    // Only 5 remain at completion, yet all 20 are bought and paid for. The exchange stops at 0
    // instead of reaching 5 - 20.
    QTest::newRow("supply fell meanwhile: 0, never negative")
        << 0 << 0 << 100 << 20 << 5 << 20 << 5000 << 3000 << 20 << 100 << 0;
    // 100000 held at 50000 is 5e9 before the division: beyond 32 bits.
    // (1 * 40000 + 100000 * 50000) / 100001 = 49999 truncated.
    QTest::newRow("average of a large holding does not wrap")
        << 100000 << 50000 << 40000 << 10 << 10 << 1 << 100000 << 60000 << 100001 << 49999 << 9;
    // INT_MAX - 2 + 5 would overflow, so the holding stops at INT_MAX. All 5 units are still paid
    // for: 1000 - 500 = 500.
    QTest::newRow("holding stops at the largest int")
        << INT_MAX - 2 << 100 << 100 << 10 << 10 << 5 << 1000 << 500 << INT_MAX << 100 << 5;
}

// A capacity of INT_MAX keeps room from limiting any row.
void TestBuyDialog::purchase()
{
    QFETCH(int, held);
    QFETCH(int, average);
    QFETCH(int, price);
    QFETCH(int, onOffer);
    QFETCH(int, liveOnOffer);
    QFETCH(int, buy);
    QFETCH(int, money);

    Market market;
    market.exchanges[2]->setPrice(5, price);
    market.exchanges[2]->setQuantity(5, onOffer);
    market.me.setCapacity(INT_MAX);
    market.me.setUsedCapacity(10);
    market.me.setQuantity(5, held);
    market.me.setPrice(5, average);
    dialog->prepare(market.exchanges, 5, money, 2, &market.me);
    // setValue clamps to the prepared maximum, so the check makes sure each row really buys its
    // stated amount.
    child<QSpinBox>("spinBox")->setValue(buy);
    QCOMPARE(child<QSpinBox>("spinBox")->value(), buy);
    market.exchanges[2]->setQuantity(5, liveOnOffer);

    // Shown first, so the visibility check afterwards proves that completePurchase() hides the
    // dialog.
    dialog->show();
    // completePurchase() writes the new cash into money, which QTEST reads next.
    dialog->completePurchase(market.exchanges, money, &market.me);

    QTEST(money, "moneyAfter");
    QTEST(market.me.quantity(5), "heldAfter");
    QTEST(market.me.price(5), "averageAfter");
    QTEST(market.exchanges[2]->quantity(5), "onOfferAfter");
    // Used capacity grows by the whole quantity bought, even where the holding stopped at INT_MAX.
    QCOMPARE(market.me.usedCapacity(), 10 + buy);
    QVERIFY(!dialog->isVisible());
    // Nothing else moved.
    QCOMPARE(market.exchanges[0]->quantity(5), 0);
    QCOMPARE(market.me.quantity(4), 0);
}

void TestBuyDialog::livePriceRiseNeverOverspends()
{
    // Prepared at 100 with 1000 in cash; the price doubles before the
    // purchase completes: 5 units are all the cash still buys.
    Market market;
    market.exchanges[0]->setPrice(0, 100);
    market.exchanges[0]->setQuantity(0, 50);
    // Prepared at 100: cash allows 10, and 10 is chosen.
    dialog->prepare(market.exchanges, 0, 1000, 0, &market.me);
    child<QSpinBox>("spinBox")->setValue(10);
    market.exchanges[0]->setPrice(0, 200);

    int money = 1000;
    // Completion charges the live price of 200: 1000 / 200 = 5 units. Cash ends at 0 and the
    // exchange goes from 50 to 45.
    dialog->completePurchase(market.exchanges, money, &market.me);
    QCOMPARE(money, 0);
    QCOMPARE(market.me.quantity(0), 5);
    QCOMPARE(market.me.usedCapacity(), 5);
    QCOMPARE(market.exchanges[0]->quantity(0), 45);
}

QTEST_MAIN(TestBuyDialog)
#include "tst_buydialog.moc"
