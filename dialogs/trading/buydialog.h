// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class BuyDialog;
}

class CityInfo;

// Buying units of one commodity at the exchange on screen. The main window
// fills it with prepare() before each showing; the dialog emits bought() when
// the player confirms, and the window then calls completePurchase(), which
// changes the exchange, the cash and the player's stock and closes the dialog.
class BuyDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ExchangeCount = 5;
    using Exchanges = std::array<CityInfo *, ExchangeCount>;

    explicit BuyDialog(QWidget *parent = nullptr);
    ~BuyDialog() override;

    // Copies the prices and quantities of exchanges[exchangeIndex], the cash
    // and the free capacity, selects the commodity and sets the purchase limit.
    void prepare(
        const Exchanges &exchanges, int commodity, int money, int exchangeIndex, const CityInfo *myStock);

    // Buys the spin box's quantity of the selected commodity at the live price
    // of the exchange the dialog was prepared for, then closes. Never spends
    // more than `money` holds or fills more than the free capacity, even when
    // the exchange's price changed since prepare().
    void completePurchase(const Exchanges &exchanges, int &money, CityInfo *myStock);

signals:
    void bought();

private slots:
    void on_comboBox_currentIndexChanged(int index);
    void on_btnBuy_clicked();
    void on_btnCancel_clicked();

private:
    void applyPurchaseLimit(int commodity);
    // What the player needs to choose: the price here, the total of the
    // quantity chosen and the money it leaves, the most that can be bought
    // and why; when none can, the reason.
    void showDeal();

    std::unique_ptr<Ui::BuyDialog> ui;
    int exchangeIndex = 0;
    int money = 0;
    std::unique_ptr<CityInfo> market;
    int freeCapacity = 0;
};
