// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "chartsetup.h"

#include "localenumbers.h"

#include <QBoxLayout>
#include <QChart>
#include <QFont>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ChartSetup {

// Called on a fresh chart before axes and series are added. When LocaleNumbers is inactive, the
// chart keeps its default locale and plain digits.
void prepareChart(QChart *chart)
{
    chart->setAnimationOptions(QChart::NoAnimation);
    // Axis numbers are grouped like every other number of a translated game.
    if (LocaleNumbers::active()) {
        chart->setLocale(LocaleNumbers::locale());
        chart->setLocalizeNumbers(true);
    }
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Six names must fit one row of a phone held upright without being cut.
    QFont font = chart->legend()->font();
    // Scales the legend font, so a 10-point font becomes 8.5 points.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    chart->legend()->setFont(font);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
}

// The axis is parented to the chart. The "%.0f" format prints whole numbers, so a day shows as 3
// and a price as 1200, never as 3.0.
QValueAxis *addAxis(QChart *chart, Qt::Alignment side, const QString &title)
{
    auto *axis = new QValueAxis(chart);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axis, side);
    return axis;
}

void setDayRange(QValueAxis *axis, int firstDay, int lastDay)
{
    // This keeps the range at least one day wide, so a single day 5 becomes 5..6 instead of an
    // empty range.
    lastDay = std::max(lastDay, firstDay + 1);
    axis->setRange(firstDay, lastDay);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Anchoring at firstDay puts a tick on the first day. For days 1..31 the span is 30, so ticks
    // fall every 5 days: 1, 6, 11, …, 31.
    axis->setTickAnchor(firstDay);
    const int span = lastDay - firstDay;
    axis->setTickInterval(span <= 6 ? 1 : span <= 12 ? 2 : 5);
    axis->setMinorTickCount(0);
}

void setMoneyRange(QValueAxis *axis, qint64 lowest, qint64 highest)
{
    // The axis always includes zero. It goes below zero only when lowest is negative, and the top
    // is at least 1, so an empty history still gives 0..1.05.
    const double low = double(std::min<qint64>(0, lowest));
    double high = double(std::max<qint64>(highest, 1));
    // This adds 5% headroom: lowest 500 and highest 2000 give 0..2100 before applyNiceNumbers()
    // rounds the range to nicer numbers.
    high += (high - low) * 0.05;
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(low, high);
    axis->setTickCount(5);
    axis->applyNiceNumbers();
}

void followOrientation(QBoxLayout *layout, const QSize &size)
{
    // A square size counts as portrait.
    const QBoxLayout::Direction direction
        = size.width() > size.height() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (layout->direction() != direction)
        layout->setDirection(direction);
    // The chart takes whatever room the text leaves.
    layout->setStretch(0, 1);
    // Stretch indexes 0 and 1 are the layout's first two items, so the chart must be the first
    // item in each form's layout.
    layout->setStretch(1, 0);
}

} // namespace ChartSetup
