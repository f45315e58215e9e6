// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "loans.h"

#include "gamedialogs.h"
#include "gamerules.h"
#include "localenumbers.h"
#include "ui_loans.h"

#include <QtGlobal>

#include <climits>

Loans::Loans(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Loans)
{
    ui->setupUi(this);
    ui->spinBox->setMinimum(0);
    borrowing = false;
    GameDialogs::setUpBanner(ui->adWidget, AdAPI::AdUserData::AdTypeImage);
    GameDialogs::setUpWindow(this);
    GameDialogs::setUpForFingers(this, ui->btnAction);
    GameDialogs::gatherSpareHeightAbove(ui->adWidget);
}

Loans::~Loans() = default;

void Loans::showAmounts(int loan, int money)
{
    ui->lblMoney->setText(tr("Money: $") + LocaleNumbers::format(money));
    ui->lblOwed->setText(tr("Owed: $") + LocaleNumbers::format(loan));
}

void Loans::prepareBorrow(int loan, int money)
{
    ui->adWidget->loadNewAd();
    borrowing = true;
    ui->btnAction->setText(tr("Borrow"));
    GameDialogs::describeEnterAndEscape(ui->btnAction, tr("Borrow this amount"), ui->btnCancel);
    // Never more than both sums can still hold: what the spin box offers is
    // exactly what will be lent.
    const qint64 room = qMin<qint64>(qint64(INT_MAX) - loan, qint64(INT_MAX) - money);
    setLimit(int(qBound<qint64>(0, room, qint64(MaxBorrow))));
    showAmounts(loan, money);
}

void Loans::preparePay(int loan, int money)
{
    ui->adWidget->loadNewAd();
    borrowing = false;
    showAmounts(loan, money);
    ui->btnAction->setText(tr("Pay"));
    GameDialogs::describeEnterAndEscape(ui->btnAction, tr("Pay back this amount"), ui->btnCancel);
    // A negative amount (a damaged save) leaves nothing to pay.
    const int payable = qMax(0, qMin(loan, money));
    setLimit(payable);
    // What can be paid now, not the last amount typed: Enter then clears as
    // much of the debt as the cash allows.
    ui->spinBox->setValue(payable);
    ui->spinBox->selectAll();
}

void Loans::setLimit(int limit)
{
    ui->spinBox->setMaximum(limit);
    ui->btnAction->setEnabled(limit > 0);
    ui->spinBox->setFocus();
    ui->spinBox->selectAll();
}

void Loans::on_btnAction_clicked()
{
    ui->adWidget->loadNewAd();
    emit completed();
}

void Loans::on_btnCancel_clicked() { close(); }

void Loans::applyLoan(int &loan, int &money)
{
    ui->adWidget->loadNewAd();
    qint64 amount = ui->spinBox->value();
    if (borrowing) {
        // Lend only what both sums can still hold, so the debt always grows
        // by exactly what the cash does.
        const qint64 room = qMin(qint64(INT_MAX) - loan, qint64(INT_MAX) - money);
        amount = qBound<qint64>(0, amount, room);
        loan = GameRules::clampToInt(loan + amount);
        money = GameRules::clampToInt(money + amount);
    } else {
        money = GameRules::clampToInt(money - amount);
        loan = GameRules::clampToInt(loan - amount);
    }
    close();
}
