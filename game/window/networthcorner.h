// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;

// The net worth and the History button in the corner of the game's tabs, so
// they travel with the tables in both orientations.
class NetWorthCorner : public QWidget
{
    Q_OBJECT

public:
    // Becomes the top right corner widget of `tabs`, which owns it.
    explicit NetWorthCorner(QTabWidget *tabs);

    void setNetWorth(qint64 netWorth);

signals:
    void historyRequested();

private:
    QLabel *netWorthLabel = nullptr;
    QPushButton *historyButton = nullptr;
};
