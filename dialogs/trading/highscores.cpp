// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "highscores.h"

#include "gamedialogs.h"
#include "gamelogging.h"
#include "groupednumberdelegate.h"
#include "localenumbers.h"
#include "ui_highscores.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidgetItem>

#include <algorithm>

HighScores::HighScores(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HighScores)
{
    ui->setupUi(this);
    ui->tableWidget->horizontalHeader()->setVisible(true);
    GameDialogs::setUpBanner(ui->adWidget, AdAPI::AdUserData::AdTypeText);
    // Only the window's own closing should end the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    saveHeader = new QTableWidgetItem(tr("Save"));
    moneyHeader = new QTableWidgetItem(tr("Money"));
    daysHeader = new QTableWidgetItem(tr("Days"));
    ui->tableWidget->setHorizontalHeaderItem(0, saveHeader);
    ui->tableWidget->setHorizontalHeaderItem(1, moneyHeader);
    ui->tableWidget->setHorizontalHeaderItem(2, daysHeader);
    // Placing cells must never move rows; fillScores() orders them once.
    ui->tableWidget->setSortingEnabled(false);

    // The names need the room: the numbers get what they need, the Save
    // column the rest. Widths are measured once per filling, not per cell.
    QHeaderView *header = ui->tableWidget->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    ui->tableWidget->setTextElideMode(Qt::ElideMiddle);
    // A translated game groups the money's digits; the English one shows them as they are.
    if (LocaleNumbers::active())
        ui->tableWidget->setItemDelegateForColumn(1, new GroupedNumberDelegate(ui->tableWidget));
    GameDialogs::setUpForFingers(this, ui->pushButton);
    GameDialogs::fitRowsForFingers(ui->tableWidget);

    ui->tableWidget->setToolTip(tr("Tap a finished game to see its report"));
    ui->tableWidget->setAccessibleDescription(tr("Choose a finished game and press Enter to see its report"));
    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &HighScores::requestReport);
    // Enter on a row asks for its report; anywhere else it goes back.
    ui->tableWidget->installEventFilter(this);
    GameDialogs::describeBackButton(ui->pushButton);
}

bool HighScores::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tableWidget && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex current = ui->tableWidget->currentIndex();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && current.isValid()) {
            requestReport(current.row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HighScores::requestReport(int row)
{
    if (const QTableWidgetItem *name = ui->tableWidget->item(row, 0); name && row < gameCount)
        emit reportRequested(name->text());
}

HighScores::~HighScores() = default;

void HighScores::fillScores(const QVector<Score> &readScores)
{
    ui->adWidget->loadNewAd();
    gameCount = int(readScores.size());

    // Ordered before any cell is made: richest first, equal money in index
    // order (a stable sort), and the saves that cannot be read after them.
    QVector<Score> scores = readScores;
    std::stable_sort(scores.begin(), scores.end(), [](const Score &a, const Score &b) {
        if (a.readable != b.readable)
            return a.readable;
        return a.readable && a.money > b.money;
    });

    ui->tableWidget->setUpdatesEnabled(false);
    ui->tableWidget->setRowCount(gameCount);
    // The previous filling's cells belong to the table, which deletes each
    // one as its cell is replaced or its row removed.
    scoreItems.clear();
    scoreItems.reserve(3 * gameCount);
    for (int row = 0; row < gameCount; ++row) {
        auto *item = new QTableWidgetItem(scores[row].name);
        // Long names are elided in the cell; the whole name is one touch away.
        item->setToolTip(item->text());
        scoreItems.append(item);
        ui->tableWidget->setItem(row, 0, item);
    }
    loadMoneyColumn(scores);
    for (int row = 0; row < gameCount; ++row)
        ui->tableWidget->setItem(row, 1, scoreItems[gameCount + row]);
    loadDaysColumn(scores);
    for (int row = 0; row < gameCount; ++row)
        ui->tableWidget->setItem(row, 2, scoreItems[2 * gameCount + row]);

    for (QTableWidgetItem *item : std::as_const(scoreItems)) {
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
    ui->tableWidget->resizeColumnToContents(1);
    ui->tableWidget->resizeColumnToContents(2);
    ui->tableWidget->setUpdatesEnabled(true);
    // Enter goes back until the player moves into the table.
    ui->pushButton->setFocus();
}

void HighScores::loadMoneyColumn(const QVector<Score> &scores)
{
    for (int row = 0; row < gameCount; ++row) {
        auto *item = new QTableWidgetItem;
        if (scores[row].readable) {
            item->setData(Qt::DisplayRole, int(scores[row].money));
            // One line per game would cost more than the table itself with
            // thousands of games; the first few are enough to follow a run.
            if (row < GameDialogs::DebugLinesPerList) {
                qCDebug(lcGame) << scores[row].money;
                qCDebug(lcGame) << item->data(Qt::DisplayRole).toString();
            }
        } else {
            item->setText(tr("damaged"));
        }
        scoreItems.append(item);
    }
}

void HighScores::loadDaysColumn(const QVector<Score> &scores)
{
    for (int row = 0; row < gameCount; ++row)
        scoreItems.append(
            new QTableWidgetItem(scores[row].readable ? QString::number(scores[row].day) : tr("damaged")));
}

void HighScores::on_pushButton_clicked() { close(); }
