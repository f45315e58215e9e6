// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "shopping.h"

#include "cityinfo.h"
#include "gamedialogs.h"
#include "gamelogging.h"
#include "gamerules.h"
#include "loans.h"
#include "localenumbers.h"
#include "playerprompts.h"
#include "randomsource.h"
#include "ui_shopping.h"

#include <QKeySequence>
#include <QTime>

Shopping::Shopping(RandomSource *randomSource, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Shopping)
    , random(randomSource)
{
    if (!random) {
        ownRandom = std::make_unique<SystemRandomSource>();
        ownRandom->seed(static_cast<unsigned int>(QTime::currentTime().msec()));
        random = ownRandom.get();
    }
    ui->setupUi(this);
    ui->listWidget->addItem(tr("Bag (10 units): $100 000"));
    ui->listWidget->addItem(tr("100 rounds for your AK47: $10 000"));
    ui->listWidget->addItem(tr("Premium medical consult: $10 000"));
    GameDialogs::setUpWindow(this);
    GameDialogs::setUpForFingers(this, ui->btnBuy);
    GameDialogs::describeEnterAndEscape(ui->btnBuy, tr("Buy the selected item"), ui->btnCancel);
    GameDialogs::setShortcut(
        ui->btnTakeLoan, QKeySequence(Qt::CTRL | Qt::Key_L), tr("Borrow money from the lender"));
    GameDialogs::setShortcut(ui->btnPayLoan, QKeySequence(Qt::CTRL | Qt::Key_R), tr("Pay back what you owe"));
    GameDialogs::fitRowsForFingers(ui->listWidget);

    loans = std::make_unique<Loans>(this);
    connect(loans.get(), &Loans::completed, this, &Shopping::on_loanCompleted);
}

Shopping::~Shopping() = default;

void Shopping::prepare(const CityInfo *myStock, int cash)
{
    qCDebug(lcGame) << myStock->loan();
    ui->lblAmmo->setText(tr("Ammo: ") + LocaleNumbers::format(myStock->ammo()));
    ui->lblCapacity->setText(tr("Capacity: ") + LocaleNumbers::format(myStock->usedCapacity())
        + QLatin1Char('/') + LocaleNumbers::format(myStock->capacity()));
    ui->lblHealth->setText(tr("Health: ") + LocaleNumbers::format(myStock->health()));
    ui->lblMoney->setText(tr("Money: $") + LocaleNumbers::format(cash));
    ui->btnPayLoan->setEnabled(myStock->loan() > 0);
    payingLoan = false;
    takingLoan = false;
    money = cash;
    loan = myStock->loan();
    // Arrow keys choose an item, Enter buys it.
    ui->listWidget->setFocus();
}

void Shopping::on_btnBuy_clicked() { emit bought(); }

void Shopping::on_btnCancel_clicked() { close(); }

void Shopping::on_btnTakeLoan_clicked()
{
    takingLoan = true;
    loans->prepareBorrow(loan, money);
    GameDialogs::showMaximized(loans.get());
}

void Shopping::on_btnPayLoan_clicked()
{
    loans->preparePay(loan, money);
    GameDialogs::showMaximized(loans.get());
    payingLoan = true;
}

void Shopping::on_loanCompleted()
{
    loans->applyLoan(loan, money);
    emit bought();
}

void Shopping::completeShopping(CityInfo *myStock, int &cash)
{
    if (takingLoan || payingLoan) {
        myStock->setLoan(loan);
        cash = money;
        ui->lblMoney->setText(tr("Money: $") + LocaleNumbers::format(cash));
        ui->btnPayLoan->setEnabled(myStock->loan() > 0);
        return;
    }
    buySelectedItem(myStock, cash);
    close();
}

void Shopping::buySelectedItem(CityInfo *myStock, int &cash)
{
    const QString notEnough = tr("You do not have enough money!");
    // The row the player chose is the highlighted one. A list that gets the
    // keyboard makes its first row current without highlighting it; that row
    // was not chosen and buys nothing.
    const QListWidgetItem *chosen = ui->listWidget->currentItem();
    switch (chosen && chosen->isSelected() ? ui->listWidget->currentRow() : -1) {
    case 0:
        // Holding exactly the price is enough.
        if (cash > BagPrice - 1) {
            cash -= BagPrice;
            myStock->setCapacity(GameRules::clampToInt(qint64(myStock->capacity()) + BagUnits));
            qCDebug(lcGame) << "enough money";
        } else {
            PlayerPrompts::showMessage(notEnough);
            qCDebug(lcGame) << "not enough money";
        }
        break;
    case 1:
        if (cash > AmmoPrice - 1) {
            cash -= AmmoPrice;
            myStock->setAmmo(GameRules::clampToInt(qint64(myStock->ammo()) + AmmoRounds));
            PlayerPrompts::showMessage(
                tr("You now have ") + LocaleNumbers::format(myStock->ammo()) + tr(" rounds in your AK47"));
        } else {
            PlayerPrompts::showMessage(notEnough);
        }
        break;
    case 2:
        if (cash > ConsultPrice - 1) {
            const int r = random->next();
            cash -= ConsultPrice;
            const qint64 health = qint64(myStock->health()) + 5 + r % 6;
            myStock->setHealth(health >= MaxHealth ? MaxHealth : int(health));
            PlayerPrompts::showMessage(
                tr("You now have ") + LocaleNumbers::format(myStock->health()) + tr(" health points"));
        } else {
            PlayerPrompts::showMessage(notEnough);
        }
        break;
    default:
        // No row chosen: nothing is bought.
        break;
    }
}
