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

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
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
    // Buy acts on the highlighted item only, so it waits for one.
    ui->btnBuy->setEnabled(false);
    ui->listWidget->installEventFilter(this);
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this,
        [this] { ui->btnBuy->setEnabled(!ui->listWidget->selectedItems().isEmpty()); });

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
    // Nothing is chosen when the shop opens, not even the item of the last
    // visit: arrow keys choose one, Enter buys it.
    ui->listWidget->clearSelection();
    ui->listWidget->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    ui->btnBuy->setEnabled(false);
    ui->listWidget->setFocus();
}

bool Shopping::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->listWidget)
        return QDialog::eventFilter(watched, event);
    QListWidget *list = ui->listWidget;
    const bool chosen = !list->selectedItems().isEmpty();
    if (event->type() == QEvent::FocusIn && !chosen) {
        // A list that gets the keyboard makes its first row current, drawn
        // as if chosen, and the next arrow key skips past it. Until the
        // player chooses, no row is current.
        list->viewport()->update();
        return true;
    }
    if (event->type() == QEvent::KeyPress && !chosen && list->count() > 0) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_PageDown) {
            list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_End || key == Qt::Key_PageUp) {
            list->setCurrentRow(list->count() - 1, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Shopping::on_btnBuy_clicked()
{
    // Buy always means the highlighted item, whatever the lender did in
    // this visit.
    takingLoan = false;
    payingLoan = false;
    emit bought();
}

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
        takingLoan = false;
        payingLoan = false;
        myStock->setLoan(loan);
        // A loan paid off in full is over: the next one starts its own clock.
        if (myStock->loan() <= 0)
            myStock->setLoanDays(0);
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
        if (myStock->health() >= MaxHealth) {
            // Nothing to heal: the doctor sends the player away for free.
            PlayerPrompts::showMessage(tr("You are already in full health. The consult would not help, "
                                          "so nothing was charged."));
        } else if (cash > ConsultPrice - 1) {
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
