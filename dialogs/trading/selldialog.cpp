// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "selldialog.h"

#include "cityinfo.h"
#include "gamedialogs.h"
#include "gamerules.h"
#include "ui_selldialog.h"

#include <QtGlobal>

SellDialog::SellDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SellDialog)
    , stock(std::make_unique<CityInfo>())
{
    ui->setupUi(this);
    ui->spinBox->setMinimum(0);
    GameDialogs::setUpBanner(ui->adWidget, AdAPI::AdUserData::AdTypeText);
    GameDialogs::setUpWindow(this);
    GameDialogs::setUpForFingers(this, ui->pushButton_2);
    GameDialogs::describeEnterAndEscape(ui->pushButton_2, tr("Sell this quantity"), ui->pushButton);
    GameDialogs::gatherSpareHeightAbove(ui->adWidget);
}

SellDialog::~SellDialog() = default;

void SellDialog::prepare(int commodity, const CityInfo *myStock)
{
    ui->adWidget->loadNewAd();
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        stock->setPrice(i, myStock->price(i));
        stock->setQuantity(i, myStock->quantity(i));
    }
    ui->comboBox->setCurrentIndex(commodity);
    applySaleLimit(commodity);
    ui->spinBox->setFocus();
    ui->spinBox->selectAll();
}

void SellDialog::applySaleLimit(int commodity)
{
    const int held = commodity >= 0 && commodity < CityInfo::CommodityCount ? stock->quantity(commodity) : 0;
    // A negative holding (a damaged save) sells nothing.
    ui->spinBox->setMaximum(qMax(0, held));
    ui->pushButton_2->setEnabled(held > 0);
}

void SellDialog::on_comboBox_currentIndexChanged(int index)
{
    ui->adWidget->loadNewAd();
    applySaleLimit(index);
}

void SellDialog::on_pushButton_2_clicked() { emit sold(); }

void SellDialog::on_pushButton_clicked() { close(); }

void SellDialog::completeSale(CityInfo *exchange, int &money, CityInfo *myStock)
{
    ui->adWidget->loadNewAd();
    const int i = ui->comboBox->currentIndex();
    if (i < 0 || i >= CityInfo::CommodityCount) {
        close();
        return;
    }
    const qint64 n = qMin<qint64>(ui->spinBox->value(), qMax(0, myStock->quantity(i)));
    if (n > 0) {
        money = GameRules::clampToInt(qint64(money) + n * exchange->price(i));
        myStock->setQuantity(i, int(myStock->quantity(i) - n));
        if (myStock->quantity(i) == 0)
            myStock->setPrice(i, 0);
        exchange->setQuantity(i, GameRules::clampToInt(qint64(exchange->quantity(i)) + n));
        myStock->setUsedCapacity(GameRules::clampToInt(qMax<qint64>(0, myStock->usedCapacity() - n)));
    }
    close();
}
