// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class SellDialog;
}

class CityInfo;

// Selling held units of one commodity at the current price of the exchange on
// screen. prepare() copies the player's holdings; sold() asks the main window
// to call completeSale(), which moves units and cash and closes the dialog.
class SellDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int CommodityCount = 10;

    explicit SellDialog(QWidget *parent = nullptr);
    ~SellDialog() override;

    // The quantity starts at everything held of the commodity. With the
    // exchange the sale is made at, the dialog also shows its price and the
    // profit or loss of the quantity chosen.
    void prepare(int commodity, const CityInfo *myStock, const CityInfo *exchange = nullptr);

    // Sells the spin box's quantity (never more than is held now) at the
    // exchange's price; the cash stops at the largest amount instead of
    // wrapping. Closes the dialog.
    void completeSale(CityInfo *exchange, int &money, CityInfo *myStock);

signals:
    void sold();

private slots:
    void on_comboBox_currentIndexChanged(int index);
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void applySaleLimit(int commodity);
    void showDeal();

    std::unique_ptr<Ui::SellDialog> ui;
    std::unique_ptr<CityInfo> stock;
    // The exchange's prices when prepared; -1 when no exchange was given.
    std::array<int, CommodityCount> marketPrices {};
};
