// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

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
    explicit SellDialog(QWidget *parent = nullptr);
    ~SellDialog() override;

    void prepare(int commodity, const CityInfo *myStock);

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

    std::unique_ptr<Ui::SellDialog> ui;
    std::unique_ptr<CityInfo> stock;
};
