// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamereportdialog.h"

#include "chartsetup.h"
#include "cityinfo.h"
#include "gamedialogs.h"
#include "gamerules.h"
#include "localenumbers.h"
#include "ui_gamereportdialog.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QResizeEvent>
#include <QValueAxis>

#include <algorithm>

// The chart, axes and both series are built once here. prepare() only replaces their points and
// the label texts.
GameReportDialog::GameReportDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::GameReportDialog)
{
    ui->setupUi(this);
    GameDialogs::setUpWindow(this);
    GameDialogs::describeBackButton(ui->btnBack);
    QFont headline = ui->lblHeadline->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.2);
    ui->lblHeadline->setFont(headline);

    // The chart is created without a parent because the chart view takes it over below.
    m_chart = new QChart;
    ChartSetup::prepareChart(m_chart);
    m_chart->setTitle(tr("Net worth at the end of each day"));
    ui->chartView->setAccessibleDescription(m_chart->title());
    dayAxis = ChartSetup::addAxis(m_chart, Qt::AlignBottom, tr("Day"));
    worthAxis = ChartSetup::addAxis(m_chart, Qt::AlignLeft, tr("Net worth ($)"));
    worthSeries = new QLineSeries(m_chart);
    worthSeries->setName(tr("Net worth"));
    QPen worthPen(QColor(0, 140, 0));
    worthPen.setWidth(3);
    worthSeries->setPen(worthPen);
    startSeries = new QLineSeries(m_chart);
    startSeries->setName(tr("Starting money"));
    QPen startPen(Qt::gray);
    startPen.setWidth(2);
    startPen.setStyle(Qt::DashLine);
    startSeries->setPen(startPen);
    // Each series must be in the chart before it can be attached to the chart's axes. The legend
    // lists the series in the order they were added.
    for (QLineSeries *series : { startSeries, worthSeries }) {
        m_chart->addSeries(series);
        series->attachAxis(dayAxis);
        series->attachAxis(worthAxis);
    }
    // The view starts with a chart of its own and lets go of it when given
    // another: it is ours to delete.
    QChart *placeholder = ui->chartView->chart();
    ui->chartView->setChart(m_chart);
    delete placeholder;
    ui->chartView->setRenderHint(QPainter::Antialiasing);
}

GameReportDialog::~GameReportDialog() = default;

void GameReportDialog::prepare(
    const Ending &ending, const GameHistory &history, const QStringList &exchangeNames)
{
    // A death reports the day it happened. A survivor reports GameRules::LastDay.
    if (ending.died)
        ui->lblHeadline->setText(tr("%1: you did not survive day %2.")
                                     .arg(ending.gameName, LocaleNumbers::format(ending.finalDay)));
    else
        ui->lblHeadline->setText(tr("%1: you lasted all %2 days.")
                                     .arg(ending.gameName, LocaleNumbers::format(GameRules::LastDay)));

    // The night after the last day ends the game; nobody trades at its
    // prices, so the chart stops at the last day.
    QVector<GameHistory::Point> points = history.netWorthSeries();
    // Only trailing points are removed: a point for LastDay + 1 is dropped, and the loop stops at
    // the first day that is in range.
    while (!points.isEmpty() && points.last().day > GameRules::LastDay)
        points.removeLast();
    QList<QPointF> line;
    // Both extremes start at the starting money so that the dashed starting-money line always
    // falls inside the axis range, even when every point is above or below it.
    qint64 lowest = GameRules::StartingMoney;
    qint64 highest = GameRules::StartingMoney;
    for (const GameHistory::Point &point : points) {
        line.append(QPointF(point.day, double(point.value)));
        lowest = std::min(lowest, point.value);
        highest = std::max(highest, point.value);
    }
    // An empty history gives days 0..1, and a single point on day 3 gives 3..4. Either way the
    // starting-money line has a length to draw.
    const int firstDay = points.isEmpty() ? 0 : points.first().day;
    const int lastDay = std::max(points.isEmpty() ? 0 : points.last().day, firstDay + 1);
    worthSeries->replace(line);
    // A single day is drawn as a dot, because a one-point line would be invisible.
    worthSeries->setPointsVisible(points.size() < 2);
    startSeries->replace(
        { QPointF(firstDay, GameRules::StartingMoney), QPointF(lastDay, GameRules::StartingMoney) });
    ChartSetup::setDayRange(dayAxis, firstDay, lastDay);
    // A negative lowest pulls the axis below zero.
    ChartSetup::setMoneyRange(worthAxis, lowest, highest);

    // Net worth is taken from the last point kept after trimming, so it is the worth at the last
    // day shown on the chart.
    QString money = tr("Final money: %1").arg(LocaleNumbers::money(ending.finalMoney));
    if (!points.isEmpty())
        money += QLatin1Char('\n') + tr("Final net worth: %1").arg(LocaleNumbers::money(points.last().value));
    ui->lblFinalMoney->setText(money);

    const HistoryData &data = history.data();
    // exchangeNames.value() returns an empty string for an exchange index outside the list, so an
    // unknown exchange only blanks the city name.
    if (data.hasBestSale) {
        const HistoryData::Sale &sale = data.bestSale;
        ui->lblBestSale->setText(
            tr("Best single sale: %1 %2 at %3, bought at %4, sold at %5, profit %6")
                .arg(LocaleNumbers::format(sale.units),
                    CityInfo::displayName(CityInfo::defaultCommodityName(sale.commodity)),
                    CityInfo::displayName(exchangeNames.value(sale.exchange)),
                    LocaleNumbers::money(sale.boughtAt), LocaleNumbers::money(sale.soldAt),
                    LocaleNumbers::money(sale.profit())));
    } else {
        ui->lblBestSale->setText(tr("Best single sale: none, nothing was sold"));
    }
    // Interest is what the lender charged; what came back is another figure,
    // and what was never paid is still owed.
    ui->lblInterest->setText(
        tr("Borrowed: %1; interest charged by the lender: %2")
            .arg(LocaleNumbers::money(data.borrowed), LocaleNumbers::money(data.interestPaid))
        + QLatin1Char('\n')
        + tr("Paid back: %1; still owed: %2")
              .arg(LocaleNumbers::money(data.repaid), LocaleNumbers::money(ending.finalLoan)));
    ui->lblEncounters->setText(
        tr("Zombie encounters: %1 fought off, %2 run from, %3 lost")
            .arg(LocaleNumbers::format(data.fought), LocaleNumbers::format(data.ranFrom),
                LocaleNumbers::format(data.lost)));
}

// The layout direction is set before the base handler runs, so the new direction applies to this
// resize.
void GameReportDialog::resizeEvent(QResizeEvent *event)
{
    ChartSetup::followOrientation(ui->bodyLayout, event->size());
    QDialog::resizeEvent(event);
}

void GameReportDialog::on_btnBack_clicked() { close(); }
