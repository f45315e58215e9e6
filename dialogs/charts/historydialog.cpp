// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "historydialog.h"

#include "chartsetup.h"
#include "cityinfo.h"
#include "gamedialogs.h"
#include "localenumbers.h"
#include "ui_historydialog.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QResizeEvent>
#include <QValueAxis>

#include <algorithm>

// There is one line series per exchange, plus the dashed average-price line. The exchange series
// get their names in redraw(), because the names arrive only with prepare().
HistoryDialog::HistoryDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HistoryDialog)
{
    ui->setupUi(this);
    GameDialogs::setUpWindow(this);
    GameDialogs::describeBackButton(ui->btnBack);
    GameDialogs::labelForScreenReaders(ui->comboCommodity);

    m_chart = new QChart;
    ChartSetup::prepareChart(m_chart);
    dayAxis = ChartSetup::addAxis(m_chart, Qt::AlignBottom, tr("Day"));
    priceAxis = ChartSetup::addAxis(m_chart, Qt::AlignLeft, tr("Price ($)"));
    // The loop takes a reference to each pointer so that the new series is stored in the array
    // itself.
    for (QLineSeries *&series : exchangeSeries) {
        series = new QLineSeries(m_chart);
        m_chart->addSeries(series);
        series->attachAxis(dayAxis);
        series->attachAxis(priceAxis);
    }
    averageSeries = new QLineSeries(m_chart);
    averageSeries->setName(tr("Avg. paid"));
    QPen pen(Qt::black);
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    averageSeries->setPen(pen);
    m_chart->addSeries(averageSeries);
    averageSeries->attachAxis(dayAxis);
    averageSeries->attachAxis(priceAxis);
    // The view starts with a chart of its own and lets go of it when given
    // another: it is ours to delete.
    QChart *placeholder = ui->chartView->chart();
    ui->chartView->setChart(m_chart);
    delete placeholder;
    ui->chartView->setRenderHint(QPainter::Antialiasing);

    // Filling the selector must not redraw before there is anything to draw.
    const QSignalBlocker blocker(ui->comboCommodity);
    // Adding the first item moves the index from -1 to 0. Without the blocker, that change would
    // call redraw() before prepare() had supplied any history.
    for (int i = 0; i < CityInfo::CommodityCount; ++i)
        ui->comboCommodity->addItem(CityInfo::displayName(CityInfo::defaultCommodityName(i)));
}

HistoryDialog::~HistoryDialog() = default;

void HistoryDialog::prepare(
    const GameHistory &gameHistory, const QStringList &names, const GameHistory::Holdings &held)
{
    // The data is copied so that a later change in the game cannot change what an open dialog
    // shows. Only prepare() and a change of commodity redraw.
    history = gameHistory;
    exchangeNames = names;
    holdings = held;
    redraw();
}

int HistoryDialog::commodity() const { return ui->comboCommodity->currentIndex(); }

// The combo box emits currentIndexChanged only when the index actually changes, so setting the
// same commodity again does not redraw.
void HistoryDialog::setCommodity(int commodity) { ui->comboCommodity->setCurrentIndex(commodity); }

void HistoryDialog::resizeEvent(QResizeEvent *event)
{
    ChartSetup::followOrientation(ui->contentLayout, event->size());
    QDialog::resizeEvent(event);
}

void HistoryDialog::on_btnBack_clicked() { close(); }

void HistoryDialog::on_comboCommodity_currentIndexChanged(int) { redraw(); }

void HistoryDialog::redraw()
{
    // currentIndex() is -1 while the combo box is empty. Clamping to 0 keeps the index usable for
    // the history and holdings lookups.
    const int item = std::max(0, commodity());
    const QString itemName = CityInfo::displayName(CityInfo::defaultCommodityName(item));
    m_chart->setTitle(tr("%1: price per unit at each exchange").arg(itemName));
    ui->chartView->setAccessibleDescription(m_chart->title());

    qint64 highest = 0;
    int firstDay = 0;
    int lastDay = 0;
    // firstDay and lastDay are overwritten by each exchange that has points, so the day range
    // comes from the last exchange, in index order, that has any.
    for (int e = 0; e < ExchangeCount; ++e) {
        const QVector<GameHistory::Point> points = history.priceSeries(e, item);
        QList<QPointF> line;
        line.reserve(points.size());
        for (const GameHistory::Point &point : points) {
            line.append(QPointF(point.day, double(point.value)));
            highest = std::max(highest, point.value);
        }
        if (!points.isEmpty()) {
            firstDay = points.first().day;
            lastDay = points.last().day;
        }
        // If there are fewer names than exchanges, the missing names read as empty strings.
        exchangeSeries[e]->setName(CityInfo::displayName(exchangeNames.value(e)));
        exchangeSeries[e]->replace(line);
        // A single day is a dot, not a line.
        exchangeSeries[e]->setPointsVisible(points.size() < 2);
    }

    // The average line spans the same days as the prices and is at least one day long. Raising
    // highest keeps it inside the price axis even when it lies above every recorded price.
    const bool held = holdings[item].quantity > 0;
    const int average = holdings[item].price;
    if (held) {
        averageSeries->replace(
            { QPointF(firstDay, average), QPointF(std::max(lastDay, firstDay + 1), average) });
        highest = std::max<qint64>(highest, average);
    } else {
        averageSeries->clear();
    }
    averageSeries->setVisible(held);
    // The legend marker is toggled together with the series, so the legend never names a line that
    // is hidden.
    for (QLegendMarker *marker : m_chart->legend()->markers(averageSeries))
        marker->setVisible(held);

    ChartSetup::setDayRange(dayAxis, firstDay, lastDay);
    // The price axis always starts at zero, because prices are not negative.
    ChartSetup::setMoneyRange(priceAxis, 0, highest);

    const GameHistory::Extremes extremes = history.latestExtremes(item);
    // Without valid extremes, the holdings sentence is skipped too, because the function returns
    // before it.
    if (!extremes.valid) {
        ui->lblExtremes->setText(tr("No prices recorded yet."));
        return;
    }
    QString text = tr("Day %1: %2 is cheapest at %3 ($%4) and dearest at %5 ($%6).")
                       .arg(LocaleNumbers::format(history.latestDay()), itemName,
                           CityInfo::displayName(exchangeNames.value(extremes.cheapestExchange)),
                           LocaleNumbers::format(extremes.cheapestPrice),
                           CityInfo::displayName(exchangeNames.value(extremes.dearestExchange)),
                           LocaleNumbers::format(extremes.dearestPrice));
    // The average is shown only while some of the commodity is held, which matches the line drawn
    // on the chart.
    if (held)
        text += QLatin1Char(' ')
            + tr("You hold %1 at an average of $%2.")
                  .arg(LocaleNumbers::format(holdings[item].quantity), LocaleNumbers::format(average));
    ui->lblExtremes->setText(text);
}
