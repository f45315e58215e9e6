// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "buydialog.h"

#include "cityinfo.h"
#include "gamedialogs.h"
#include "gamerules.h"
#include "localenumbers.h"
#include "playerprompts.h"
#include "ui_buydialog.h"

#include <QSpinBox>
#include <QtGlobal>

// market is the dialog's own CityInfo; prepare() fills it with a copy of one exchange's prices and
// quantities, and the limit and the deal text read it, never the live exchange.
BuyDialog::BuyDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::BuyDialog)
    , market(std::make_unique<CityInfo>())
{
    ui->setupUi(this);
    ui->spinBox->setMinimum(0);
    GameDialogs::setUpBanner(ui->adWidget, AdAPI::AdUserData::AdTypeImage);
    GameDialogs::setUpWindow(this);
    GameDialogs::setUpForFingers(this, ui->btnBuy);
    GameDialogs::describeEnterAndEscape(ui->btnBuy, tr("Buy this quantity"), ui->btnCancel);
    GameDialogs::gatherSpareHeightAbove(ui->adWidget);
    // Every change of the quantity rewrites the deal text, so its total and the money left follow
    // what is typed.
    connect(ui->spinBox, qOverload<int>(&QSpinBox::valueChanged), this, &BuyDialog::showDeal);
}

BuyDialog::~BuyDialog() = default;

void BuyDialog::prepare(
    const Exchanges &exchanges, int commodity, int cash, int exchange, const CityInfo *myStock)
{
    ui->adWidget->loadNewAd();
    ui->spinBox->setMinimum(0);
    ui->lblMoney->setText(tr("Money: $") + LocaleNumbers::format(cash));

    const QString used = LocaleNumbers::format(myStock->usedCapacity());
    const QString capacity = LocaleNumbers::format(myStock->capacity());
    // A range that a damaged save makes empty or inverted still draws.
    ui->progressBar->setMaximum(qMax(0, myStock->capacity()));
    ui->progressBar->setValue(qBound(0, myStock->usedCapacity(), ui->progressBar->maximum()));
    ui->progressBar->setFormat(tr("Capacity: ") + used + QLatin1Char('/') + capacity);
    // Capacity minus used space is taken in qint64, so a large used value from a damaged save
    // cannot overflow int before clampToInt brings it back.
    freeCapacity = GameRules::clampToInt(qint64(myStock->capacity()) - myStock->usedCapacity());

    // exchange must index exchanges (0 to ExchangeCount - 1) and its entry must not be null;
    // std::array's operator[] does not check either.
    const CityInfo *source = exchanges[exchange];
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        market->setPrice(i, source->price(i));
        market->setQuantity(i, source->quantity(i));
    }
    money = cash;
    exchangeIndex = exchange;

    // setCurrentIndex() fires the change slot only when the index differs, so the limit is applied
    // here as well, from the index the box actually holds.
    ui->comboBox->setCurrentIndex(commodity);
    applyPurchaseLimit(ui->comboBox->currentIndex());
    // The player types the quantity and presses Enter.
    ui->spinBox->setFocus();
    ui->spinBox->selectAll();
}

void BuyDialog::applyPurchaseLimit(int commodity)
{
    int limit = 0;
    if (commodity >= 0 && commodity < CityInfo::CommodityCount) {
        const int price = market->price(commodity);
        // A price of 0 or below only comes from a damaged save: nothing is
        // sold at it, rather than dividing by it.
        if (price > 0) {
            // The limit is the least of what the cash buys, what is on offer and the free room:
            // money 1000 at price 30 gives 33, 20 on offer cuts it to 20, room for 12 ends it at
            // 12.
            limit = money / price;
            if (limit > market->quantity(commodity))
                limit = market->quantity(commodity);
            if (limit > freeCapacity)
                limit = freeCapacity;
        }
    }
    // A negative money, quantity or free room makes the limit 0 rather than a negative maximum.
    limit = qMax(0, limit);
    ui->spinBox->setMaximum(limit);
    ui->btnBuy->setEnabled(limit != 0);
    // Called directly because setMaximum() emits valueChanged only when it has to clamp the
    // current value.
    showDeal();
}

void BuyDialog::showDeal()
{
    const int commodity = ui->comboBox->currentIndex();
    if (commodity < 0 || commodity >= CityInfo::CommodityCount) {
        ui->lblDeal->clear();
        return;
    }
    const qint64 price = market->price(commodity);
    const qint64 onOffer = qMax(0, market->quantity(commodity));
    const qint64 room = qMax(0, freeCapacity);
    // Kept in 64 bits so price times a large quantity cannot overflow; affordable is what the cash
    // alone buys, e.g. money 100 at price 30 gives 3.
    const qint64 affordable = price > 0 ? qMax<qint64>(0, money / price) : 0;
    QStringList lines;
    lines << tr("Price here: %1 each").arg(LocaleNumbers::money(price));
    // When nothing can be bought, the reasons are tried in order: none on offer or no usable
    // price, then full bags, and only then too little money.
    if (ui->spinBox->maximum() > 0) {
        const qint64 total = price * ui->spinBox->value();
        lines << tr("Total: %1, leaving you %2")
                     .arg(LocaleNumbers::money(total), LocaleNumbers::money(qint64(money) - total));
        lines << tr("Most you can buy: %1 (money for %2, room for %3, %4 on offer)")
                     .arg(LocaleNumbers::format(ui->spinBox->maximum()), LocaleNumbers::format(affordable),
                         LocaleNumbers::format(room), LocaleNumbers::format(onOffer));
    } else if (onOffer == 0 || price <= 0) {
        lines << tr("You cannot buy any: none is on offer here.");
    } else if (room == 0) {
        lines << tr("You cannot buy any: your bags are full.");
    } else {
        lines << tr("You cannot buy any: you have %1 and one costs %2.")
                     .arg(LocaleNumbers::money(money), LocaleNumbers::money(price));
    }
    ui->lblDeal->setText(lines.join(QLatin1Char('\n')));
}

void BuyDialog::on_comboBox_currentIndexChanged(int index)
{
    ui->adWidget->loadNewAd();
    ui->spinBox->setMinimum(0);
    // setMaximum() inside it clamps a quantity typed for the previous commodity to the new limit.
    applyPurchaseLimit(index);
}

void BuyDialog::on_btnBuy_clicked()
{
    ui->adWidget->loadNewAd();
    // The minimum is 0, so 0 can be entered; bought() is emitted only for at least one unit.
    if (ui->spinBox->value() < 1) {
        PlayerPrompts::showMessage(tr("Please enter a valid value"));
        return;
    }
    emit bought();
}

void BuyDialog::on_btnCancel_clicked() { close(); }

void BuyDialog::completePurchase(const Exchanges &exchanges, int &cash, CityInfo *myStock)
{
    const int i = ui->comboBox->currentIndex();
    if (i < 0 || i >= CityInfo::CommodityCount) {
        close();
        return;
    }
    // exchangeIndex is the one prepare() stored, so prepare() must have run; the exchange itself
    // is read in its live state.
    CityInfo *exchange = exchanges[exchangeIndex];
    const int price = exchange->price(i);
    qint64 n = ui->spinBox->value();
    // The limit was set against the prices copied by prepare(); the live
    // price is what is paid, so the quantity is held to what the cash and the
    // bags allow now. Nothing ever goes below zero cash or above capacity.
    if (price > 0)
        n = qMin(n, qMax<qint64>(0, cash / price));
    n = qMin(n, qMax<qint64>(0, qint64(myStock->capacity()) - myStock->usedCapacity()));
    if (n < 1 || price <= 0) {
        close();
        return;
    }

    const qint64 onOffer = exchange->quantity(i);
    exchange->setQuantity(i, int(qMax<qint64>(0, onOffer - n)));
    cash = GameRules::clampToInt(qint64(cash) - n * price);

    const qint64 held = myStock->quantity(i);
    const qint64 total = held + n;
    myStock->setQuantity(i, GameRules::clampToInt(total));
    if (total > 0)
        myStock->setPrice(i, GameRules::clampToInt((n * price + held * myStock->price(i)) / total));
    myStock->setUsedCapacity(GameRules::clampToInt(qint64(myStock->usedCapacity()) + n));
    close();
}
