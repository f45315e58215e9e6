// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "gamehistory.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>

namespace Ui {
class HistoryDialog;
}

class QChart;
class QLineSeries;
class QValueAxis;

// The History view: one commodity's price over the days at all five
// exchanges, the player's average purchase price as a line while they hold
// some, and where it is cheapest and dearest today. Created once by its owner
// and filled by prepare() before each showing.
class HistoryDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ExchangeCount = SaveData::ExchangeCount;

    explicit HistoryDialog(QWidget *parent = nullptr);
    ~HistoryDialog() override;

    // Copies what it draws; the commodity shown stays as the player left it.
    void prepare(
        const GameHistory &history, const QStringList &exchangeNames, const GameHistory::Holdings &holdings);

    int commodity() const;
    void setCommodity(int commodity);
    QChart *chart() const { return m_chart; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_btnBack_clicked();
    void on_comboCommodity_currentIndexChanged(int index);

private:
    void redraw();

    std::unique_ptr<Ui::HistoryDialog> ui;
    QChart *m_chart = nullptr; // owned by the chart view
    std::array<QLineSeries *, ExchangeCount> exchangeSeries {};
    QLineSeries *averageSeries = nullptr;
    QValueAxis *dayAxis = nullptr;
    QValueAxis *priceAxis = nullptr;
    GameHistory history;
    QStringList exchangeNames;
    GameHistory::Holdings holdings {};
};
