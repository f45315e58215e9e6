// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

#include <memory>

namespace Ui {
class HighScores;
}

class QTableWidgetItem;

// Ranks the stored games by their money, read from each game's own save file.
// One dialog lives for the whole run; fillScores() refills it before each
// showing.
class HighScores : public QDialog
{
    Q_OBJECT

public:
    explicit HighScores(QWidget *parent = nullptr);
    ~HighScores() override;

    // Shows the first `count` names (never more than `names` holds), one row
    // each with the money and day of that save, richest first; equal money
    // keeps the order of `names`. A save the game could not open (missing,
    // short, damaged, or a name that could not be a save of ours) shows
    // "damaged" instead of numbers and is listed after the others, in the
    // order of `names`. Reading changes no file.
    void fillScores(const QVector<QString> &names, int count);

signals:
    // The player tapped a game's row: its end-of-game report is wanted.
    void reportRequested(const QString &gameName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_clicked();

private:
    struct Score
    {
        int index = 0; // position in gameNames
        bool readable = false;
        qint32 day = 0;
        qint32 money = 0;
    };
    void requestReport(int row);
    QVector<Score> readScores() const;
    void loadMoneyColumn(const QVector<Score> &scores);
    void loadDaysColumn(const QVector<Score> &scores);

    std::unique_ptr<Ui::HighScores> ui;
    QTableWidgetItem *saveHeader = nullptr;
    QTableWidgetItem *moneyHeader = nullptr;
    QTableWidgetItem *daysHeader = nullptr;
    // The cells of the current filling: 0..count-1 names, then money, then
    // days, each in row order. The table owns them once placed.
    QVector<QTableWidgetItem *> scoreItems;
    QVector<QString> gameNames;
    int gameCount = 0;
};
