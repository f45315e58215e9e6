// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "networthcorner.h"

#include "gamedialogs.h"
#include "localenumbers.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

NetWorthCorner::NetWorthCorner(QTabWidget *tabs)
    : QWidget(tabs)
{
    auto *layout = new QHBoxLayout(this);
    // No margins: the tab bar's height is all the corner gets, and the buttons
    // in it need every pixel of it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    netWorthLabel = new QLabel(this);
    netWorthLabel->setObjectName(QStringLiteral("lblNetWorth"));
    netWorthLabel->setStyleSheet(QStringLiteral("color: rgb(0, 120, 0);"));
    historyButton = new QPushButton(tr("History"), this);
    historyButton->setObjectName(QStringLiteral("btnHistory"));
    GameDialogs::setShortcut(historyButton, QKeySequence(Qt::CTRL | Qt::Key_I),
        tr("Price history of each commodity at every exchange"));
    layout->addWidget(netWorthLabel);
    layout->addWidget(historyButton);
    tabs->setCornerWidget(this, Qt::TopRightCorner);
    connect(historyButton, &QPushButton::clicked, this, &NetWorthCorner::historyRequested);
}

void NetWorthCorner::setNetWorth(qint64 netWorth)
{
    netWorthLabel->setText(tr("Net worth: $%1").arg(LocaleNumbers::format(netWorth)));
}
