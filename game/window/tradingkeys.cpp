// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "tradingkeys.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

TradingKeys::TradingKeys(QComboBox *exchangeSelector, QTableWidget *market, QPushButton *buy,
    QTableWidget *stock, QPushButton *sell, QObject *parent)
    : QObject(parent)
    , exchangeSelector(exchangeSelector)
    , market(market)
    , buy(buy)
    , stock(stock)
    , sell(sell)
{
    exchangeSelector->installEventFilter(this);
    market->installEventFilter(this);
    stock->installEventFilter(this);
}

bool TradingKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel over the closed selector would otherwise travel (and spend a
    // day) once per notch.
    if (watched == exchangeSelector && event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    if (watched == exchangeSelector)
        return exchangeSelectorKeyEvent(event);
    if (watched == market)
        return tableKeyEvent(market, buy, event);
    if (watched == stock)
        return tableKeyEvent(stock, sell, event);
    return false;
}

bool TradingKeys::tableKeyEvent(QTableWidget *table, QPushButton *button, QEvent *event)
{
    // Only these two events may touch the table: others also come while it
    // is being destroyed, when its selection model is already gone.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
            pickRowFromKeyboard(table);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const bool selected = table->selectionModel()->hasSelection();
    const auto *key = static_cast<QKeyEvent *>(event);
    // In a table of whole rows, Home and End go to the first and last row
    // rather than to a column of the same row.
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && table->rowCount() > 0) {
        const int row = key->key() == Qt::Key_Home ? 0 : table->rowCount() - 1;
        table->selectRow(row);
        table->scrollTo(table->model()->index(row, 0));
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Enter on a row trades it, as its button would.
    if (!selected && table->currentIndex().isValid())
        table->selectRow(table->currentIndex().row());
    if (table->selectionModel()->hasSelection() && button->isEnabled())
        button->click();
    return true;
}

void TradingKeys::pickRowFromKeyboard(QTableWidget *table)
{
    if (!table->selectionModel()->hasSelection() && table->rowCount() > 0)
        table->selectRow(qMax(0, table->currentIndex().row()));
}

bool TradingKeys::exchangeSelectorKeyEvent(QEvent *event) const
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // A closed selector would travel (and spend a day) on every arrow key or
    // typed letter; those keys open the list instead, where Enter travels and
    // Escape stays.
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        exchangeSelector->showPopup();
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
        exchangeSelector->showPopup();
        return true;
    }
    return false;
}
