// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Shopping;
}

class CityInfo;
class Loans;
class RandomSource;

// The shop (a bigger bag, ammunition, a medical consult) and the door to the
// money lender. Every change to the game state is made by completeShopping(),
// which the main window calls after bought(). A bought() that follows the
// lender's confirmation carries the loan result and keeps the shop open; one
// from the Buy button buys the highlighted item and closes it. Buy is enabled
// only while an item is highlighted.
class Shopping : public QDialog
{
    Q_OBJECT

public:
    static constexpr int BagPrice = 100000;
    static constexpr int BagUnits = 10;
    static constexpr int AmmoPrice = 10000;
    static constexpr int AmmoRounds = 100;
    static constexpr int ConsultPrice = 10000;
    static constexpr int MaxHealth = 100;

    // `random` draws the consult's healing; it is not owned and must outlive
    // the shop. Null means a time-seeded source of the shop's own.
    explicit Shopping(RandomSource *random = nullptr, QWidget *parent = nullptr);
    ~Shopping() override;

    void prepare(const CityInfo *myStock, int money);
    void completeShopping(CityInfo *myStock, int &money);

    Loans *loansDialog() const { return loans.get(); }

signals:
    void bought();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btnBuy_clicked();
    void on_btnCancel_clicked();
    void on_btnTakeLoan_clicked();
    void on_btnPayLoan_clicked();
    void on_loanCompleted();

private:
    void buySelectedItem(CityInfo *myStock, int &money);

    std::unique_ptr<Ui::Shopping> ui;
    std::unique_ptr<RandomSource> ownRandom;
    RandomSource *random;
    bool takingLoan = false;
    bool payingLoan = false;
    int loan = 0;
    int money = 0;
    std::unique_ptr<Loans> loans;
};
