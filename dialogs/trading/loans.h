// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Loans;
}

// The money lender. It never touches the game state: prepared with the amount
// owed and the cash as the shop knows them, it moves the chosen amount between
// two integers the shop passes to applyLoan() after completed().
class Loans : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaxBorrow = 100000;

    explicit Loans(QWidget *parent = nullptr);
    ~Loans() override;

    // Borrow mode: up to MaxBorrow at a time, whatever is owed already, but
    // never more than the loan and the cash can still hold. The action button
    // is disabled when that limit is 0, in either mode.
    void prepareBorrow(int loan, int money);
    // Pay mode: at most the smaller of what is owed and what is held, and
    // that amount is offered.
    void preparePay(int loan, int money);

    // Borrowing adds the amount to both, held to what both can take without
    // passing the largest int; paying takes it from both. Closes the dialog.
    void applyLoan(int &loan, int &money);

    bool isBorrowing() const { return borrowing; }

signals:
    void completed();

private slots:
    void on_btnAction_clicked();
    void on_btnCancel_clicked();

private:
    void showAmounts(int loan, int money);
    // The spin box's maximum; the action button works only when it is above 0.
    void setLimit(int limit);

    std::unique_ptr<Ui::Loans> ui;
    bool borrowing = false;
};
