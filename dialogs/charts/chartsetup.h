// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

class QBoxLayout;
class QChart;
class QValueAxis;

// What the chart views share: how an axis of days and an axis of dollars are
// laid out, and how a view turns with the screen.
namespace ChartSetup {

// A fresh chart for a small screen: no animation, legend at the bottom.
void prepareChart(QChart *chart);

// A value axis with a title, attached to the chart at the given side.
QValueAxis *addAxis(QChart *chart, Qt::Alignment side, const QString &title);

// Whole days, a tick every few days so 31 days never crowd the axis.
void setDayRange(QValueAxis *axis, int firstDay, int lastDay);

// Dollars from 0 (or below, for a negative worth) to a little above the top.
void setMoneyRange(QValueAxis *axis, qint64 lowest, qint64 highest);

// Side by side in landscape, stacked in portrait.
void followOrientation(QBoxLayout *layout, const QSize &size);

} // namespace ChartSetup
