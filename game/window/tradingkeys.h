// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QComboBox;
class QPushButton;
class QTableWidget;

// The game screen's keys where Qt's own would cost the player: the market
// and stock tables trade the selected row on Enter and go to the first and
// last row on Home and End; the exchange selector, which spends a day on
// every change, opens its list on arrows, paging keys and letters instead of
// travelling, and ignores the wheel. Installs itself on the three widgets,
// which must outlive it.
class TradingKeys : public QObject
{
    Q_OBJECT

public:
    TradingKeys(QComboBox *exchangeSelector, QTableWidget *market, QPushButton *buy, QTableWidget *stock,
        QPushButton *sell, QObject *parent = nullptr);

    // Coming to a table from the keyboard selects a row at once (the current
    // one, or the first), so the first arrow key moves from it.
    static void pickRowFromKeyboard(QTableWidget *table);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool tableKeyEvent(QTableWidget *table, QPushButton *button, QEvent *event);
    bool exchangeSelectorKeyEvent(QEvent *event) const;

    QComboBox *exchangeSelector;
    QTableWidget *market;
    QPushButton *buy;
    QTableWidget *stock;
    QPushButton *sell;
};
