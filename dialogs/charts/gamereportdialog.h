// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "gamehistory.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class GameReportDialog;
}

class QChart;
class QLineSeries;
class QValueAxis;

// How a finished game went: net worth per day as a chart, final money, the
// best single sale, the lender's interest and the zombie encounters. Shown when
// a game ends and again from High scores; filled by prepare() each time.
class GameReportDialog : public QDialog
{
    Q_OBJECT

public:
    struct Ending
    {
        QString gameName;
        qint32 finalDay = 0;
        qint32 finalMoney = 0;
        qint32 finalLoan = 0;
        bool died = false;
    };

    explicit GameReportDialog(QWidget *parent = nullptr);
    ~GameReportDialog() override;

    void prepare(const Ending &ending, const GameHistory &history, const QStringList &exchangeNames);

    QChart *chart() const { return m_chart; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_btnBack_clicked();

private:
    std::unique_ptr<Ui::GameReportDialog> ui;
    QChart *m_chart = nullptr; // owned by the chart view
    QLineSeries *worthSeries = nullptr;
    QLineSeries *startSeries = nullptr;
    QValueAxis *dayAxis = nullptr;
    QValueAxis *worthAxis = nullptr;
};
