// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "savedgamelist.h"

#include <QDialog>
#include <QString>
#include <QVector>

#include <memory>

namespace Ui {
class HighScores;
}

class QTableWidgetItem;

// Ranks the stored games by their money. The scores come read (from
// SavedGameList); the dialog only orders and shows them. One dialog lives for
// the whole run; fillScores() refills it before each showing.
class HighScores : public QDialog
{
    Q_OBJECT

public:
    explicit HighScores(QWidget *parent = nullptr);
    ~HighScores() override;

    // One row per score with its money and day, richest first; equal money
    // keeps the order given. A save the game could not read shows "damaged"
    // instead of numbers and is listed after the others, in the order given.
    void fillScores(const QVector<SavedGameList::Score> &scores);

signals:
    // The player tapped a game's row: its end-of-game report is wanted.
    void reportRequested(const QString &gameName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_clicked();

private:
    using Score = SavedGameList::Score;
    void requestReport(int row);
    void loadMoneyColumn(const QVector<Score> &scores);
    void loadDaysColumn(const QVector<Score> &scores);

    std::unique_ptr<Ui::HighScores> ui;
    QTableWidgetItem *saveHeader = nullptr;
    QTableWidgetItem *moneyHeader = nullptr;
    QTableWidgetItem *daysHeader = nullptr;
    // The cells of the current filling: 0..count-1 names, then money, then
    // days, each in row order. The table owns them once placed.
    QVector<QTableWidgetItem *> scoreItems;
    int gameCount = 0;
};
