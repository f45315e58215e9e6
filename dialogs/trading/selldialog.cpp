// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "selldialog.h"

#include "cityinfo.h"
#include "gamedialogs.h"
#include "gamerules.h"
#include "localenumbers.h"
#include "playerprompts.h"
#include "ui_selldialog.h"

#include <QSpinBox>
#include <QStringList>
#include <QtGlobal>

// Every loop here runs to CityInfo::CommodityCount, but marketPrices is sized by the dialog's own
// count. The build stops if the two differ, so marketPrices[i] never indexes past the array.
static_assert(SellDialog::CommodityCount == CityInfo::CommodityCount, "one price per commodity");

SellDialog::SellDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SellDialog)
    , stock(std::make_unique<CityInfo>())
{
    ui->setupUi(this);
    // The maximum is set per commodity by applySaleLimit; the minimum of 0 lets a holding of zero
    // show 0 instead of clamping upward.
    ui->spinBox->setMinimum(0);
    GameDialogs::setUpBanner(ui->adWidget, AdAPI::AdUserData::AdTypeText);
    GameDialogs::setUpWindow(this);
    GameDialogs::setUpForFingers(this, ui->pushButton_2);
    GameDialogs::describeEnterAndEscape(ui->pushButton_2, tr("Sell this quantity"), ui->pushButton);
    GameDialogs::gatherSpareHeightAbove(ui->adWidget);
    // Each quantity change redraws the deal text, so the profit or loss line follows what the
    // player types.
    connect(ui->spinBox, qOverload<int>(&QSpinBox::valueChanged), this, &SellDialog::showDeal);
}

SellDialog::~SellDialog() = default;

// The dialog keeps its own copy of the holdings for the limit and the deal text. completeSale
// reads the live stock again, so a change made in between is still respected.
void SellDialog::prepare(int commodity, const CityInfo *myStock, const CityInfo *exchange)
{
    ui->adWidget->loadNewAd();
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        stock->setPrice(i, myStock->price(i));
        stock->setQuantity(i, myStock->quantity(i));
        // -1 marks "no exchange given"; showDeal leaves out the price and profit lines for it.
        marketPrices[i] = exchange ? exchange->price(i) : -1;
    }
    // This only triggers on_comboBox_currentIndexChanged when the index actually changes. The
    // explicit call below covers reopening on the same commodity.
    ui->comboBox->setCurrentIndex(commodity);
    applySaleLimit(commodity);
    ui->spinBox->setFocus();
    // Selecting the preset quantity lets the first key typed replace it.
    ui->spinBox->selectAll();
}

void SellDialog::applySaleLimit(int commodity)
{
    // An out-of-range index, such as -1 from an empty combo box, counts as holding nothing.
    const int held = commodity >= 0 && commodity < CityInfo::CommodityCount ? stock->quantity(commodity) : 0;
    // A negative holding (a damaged save) sells nothing.
    ui->spinBox->setMaximum(qMax(0, held));
    // Everything held is what a player sells most often; fewer are typed over it.
    ui->spinBox->setValue(qMax(0, held));
    ui->pushButton_2->setEnabled(held > 0);
    // setValue emits nothing when the value is unchanged, so the deal text is refreshed directly.
    showDeal();
}

void SellDialog::showDeal()
{
    const int commodity = ui->comboBox->currentIndex();
    if (commodity < 0 || commodity >= CityInfo::CommodityCount) {
        ui->lblDeal->clear();
        return;
    }
    // Values are widened to 64 bits so price times quantity cannot overflow an int in the
    // multiplication below.
    const qint64 held = qMax(0, stock->quantity(commodity));
    if (held == 0) {
        ui->lblDeal->setText(tr("You hold none of this commodity."));
        return;
    }
    const qint64 paid = stock->price(commodity);
    QStringList lines;
    const qint64 price = marketPrices[commodity];
    if (price >= 0)
        lines << tr("Price here: %1 each").arg(LocaleNumbers::money(price));
    lines << tr("You hold %1, bought at %2 each on average")
                 .arg(LocaleNumbers::format(held), LocaleNumbers::money(paid));
    if (price >= 0) {
        const qint64 n = ui->spinBox->value();
        // With a price of 120, an average cost of 100 and 5 units, the sale brings 600 and result
        // is 100, which is reported as a profit of 100.
        const qint64 result = (price - paid) * n;
        const QString units = LocaleNumbers::format(n);
        const QString brings = LocaleNumbers::money(price * n);
        if (result > 0)
            lines << tr("Selling %1 brings %2: a profit of %3")
                         .arg(units, brings, LocaleNumbers::money(result));
        else if (result < 0)
            lines
                << tr("Selling %1 brings %2: a loss of %3").arg(units, brings, LocaleNumbers::money(-result));
        else
            lines << tr("Selling %1 brings %2: no profit, no loss").arg(units, brings);
    }
    ui->lblDeal->setText(lines.join(QLatin1Char('\n')));
}

void SellDialog::on_comboBox_currentIndexChanged(int index)
{
    ui->adWidget->loadNewAd();
    applySaleLimit(index);
}

void SellDialog::on_pushButton_2_clicked()
{
    // Selling nothing would close the dialog as if something had been sold.
    if (ui->spinBox->value() < 1) {
        PlayerPrompts::showMessage(tr("Please enter a valid value"));
        return;
    }
    // The dialog stays open; whoever is connected to sold() is expected to call completeSale,
    // which does the selling and closes it.
    emit sold();
}

void SellDialog::on_pushButton_clicked() { close(); }

void SellDialog::completeSale(CityInfo *exchange, int &money, CityInfo *myStock)
{
    ui->adWidget->loadNewAd();
    const int i = ui->comboBox->currentIndex();
    if (i < 0 || i >= CityInfo::CommodityCount) {
        close();
        return;
    }
    // The quantity is capped at what is held now: a spin box at 50 against 30 units left sells 30.
    const qint64 n = qMin<qint64>(ui->spinBox->value(), qMax(0, myStock->quantity(i)));
    if (n > 0) {
        // The sum is taken in 64 bits and then clamped, so a large sale stops at the int limit
        // instead of wrapping negative.
        money = GameRules::clampToInt(qint64(money) + n * exchange->price(i));
        myStock->setQuantity(i, int(myStock->quantity(i) - n));
        // Once nothing of the commodity is left, its average purchase price returns to 0.
        if (myStock->quantity(i) == 0)
            myStock->setPrice(i, 0);
        exchange->setQuantity(i, GameRules::clampToInt(qint64(exchange->quantity(i)) + n));
        // Cargo space is freed by the units sold, never going below zero.
        myStock->setUsedCapacity(GameRules::clampToInt(qMax<qint64>(0, myStock->usedCapacity() - n)));
    }
    close();
}
