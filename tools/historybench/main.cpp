// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// Plays a seeded game through the real main window and times how long the
// History view takes to open and paint after the given number of days. With
// --show it then leaves the History view or the end-of-game report on screen
// (for screenshots) until the window is closed.
#include "buydialog.h"
#include "historydialog.h"
#include "historykeeper.h"
#include "mainwindow.h"
#include "pinnedrandomsource.h"
#include "playerprompts.h"
#include "selldialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

template <typename T> T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

template <typename T> T *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<T *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

int number(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('$')).remove(QLatin1Char(' '));
    return digits.toInt();
}

// A simple trader: sells whatever is worth more here than it cost, then buys
// the cheapest commodity on offer when it is cheap.
void trade(MainWindow &window)
{
    auto *market = child<QTableWidget>(&window, "tableWidget");
    auto *stock = child<QTableWidget>(&window, "tableWidget_2");
    for (int row = 0; row < 10; ++row) {
        const int held = number(stock->item(row, 2)->text());
        const int paid = number(stock->item(row, 1)->text());
        const int price = number(market->item(row, 1)->text());
        if (held > 0 && price > paid) {
            emit stock->cellClicked(row, 0);
            child<QAbstractButton>(&window, "btnSell")->click();
            if (auto *dialog = openDialog<SellDialog>()) {
                auto *spin = child<QSpinBox>(dialog, "spinBox");
                spin->setValue(spin->maximum());
                child<QAbstractButton>(dialog, "pushButton_2")->click();
            }
        }
    }
    int cheapest = -1;
    for (int row = 0; row < 10; ++row) {
        const int price = number(market->item(row, 1)->text());
        if (number(market->item(row, 2)->text()) > 0 && price < 4000
            && (cheapest < 0 || price < number(market->item(cheapest, 1)->text())))
            cheapest = row;
    }
    if (cheapest < 0)
        return;
    emit market->cellClicked(cheapest, 0);
    child<QAbstractButton>(&window, "btnBuy")->click();
    if (auto *dialog = openDialog<BuyDialog>()) {
        auto *spin = child<QSpinBox>(dialog, "spinBox");
        spin->setValue(spin->maximum());
        child<QAbstractButton>(dialog, "btnBuy")->click();
    }
}

int currentDay(MainWindow &window)
{
    return number(child<QLabel>(&window, "lblDays")->text().section(QLatin1Char(' '), 1));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption daysOption(QStringLiteral("days"), QStringLiteral("Days to play first."),
        QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the game."),
        QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption runsOption(
        QStringLiteral("runs"), QStringLiteral("Timed openings."), QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption showOption(QStringLiteral("show"),
        QStringLiteral("Leave the 'game' screen, the 'history' view or the end-of-game 'report' on screen."),
        QStringLiteral("view"));
    parser.addOptions({ daysOption, seedOption, runsOption, showOption });
    parser.process(app);

    // A home of its own, so the player's real saves are never touched.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    PlayerPrompts::setMessageHandler([](const QString &) {});
    PlayerPrompts::setTextHandler([](QWidget *, const QString &, const QString &, const QString &, bool *ok) {
        *ok = true;
        return QStringLiteral("Bench game");
    });

    PinnedRandomSource random(parser.value(seedOption).toUInt());
    MainWindow window(nullptr, &random);
    window.showExpanded();
    child<QAbstractButton>(&window, "btnNew")->click();

    const int days = std::clamp(parser.value(daysOption).toInt(), 0, 30);
    auto *combo = child<QComboBox>(&window, "comboBox");
    while (currentDay(window) < days && !child<QWidget>(&window, "btnNew")->isVisible()) {
        if (child<QWidget>(&window, "btnRun")->isVisible()) {
            auto *fight = child<QAbstractButton>(&window, "btnFight");
            child<QAbstractButton>(&window, fight->isEnabled() ? "btnFight" : "btnRun")->click();
            continue;
        }
        trade(window);
        // Travel every third day, which also ends the day.
        if (currentDay(window) % 3 == 2)
            combo->setCurrentIndex((combo->currentIndex() + 2) % 5);
        else
            child<QAbstractButton>(&window, "btnNextDay")->click();
    }
    if (child<QWidget>(&window, "btnNew")->isVisible()) {
        std::fprintf(stderr, "the game ended before day %d\n", days);
        return 1;
    }

    // Trade on the last day too, so the player holds something to compare with.
    trade(window);
    auto *keeper = window.findChild<HistoryKeeper *>();
    QList<qint64> times;
    const int runs = std::max(1, parser.value(runsOption).toInt());
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        keeper->showHistory();
        // Painting is part of opening: the chart lays itself out on the first paint,
        // which grab() forces at once.
        keeper->historyDialog()->grab();
        times.append(timer.nsecsElapsed());
        keeper->historyDialog()->close();
        QCoreApplication::processEvents();
    }
    const qint64 first = times.first();
    std::sort(times.begin() + (runs > 1 ? 1 : 0), times.end());
    const qint64 median = runs > 1 ? times[1 + (runs - 1) / 2] : first;
    std::printf("History view after %d days (%lld recorded): first open %.1f ms (creates the view), "
                "median of the next %d: %.1f ms, slowest %.1f ms\n",
        currentDay(window), qlonglong(keeper->history().data().days.size()), first / 1e6, runs - 1,
        median / 1e6, times.last() / 1e6);
    std::fflush(stdout);

    const QString show = parser.value(showOption);
    if (show == QLatin1String("game"))
        return app.exec();
    if (show == QLatin1String("history")) {
        // Show a commodity the player holds, so the average-price line is drawn.
        auto *stock = child<QTableWidget>(&window, "tableWidget_2");
        int held = 0;
        while (held < 9 && number(stock->item(held, 2)->text()) == 0)
            ++held;
        keeper->historyDialog()->setCommodity(held);
        keeper->showHistory();
        return app.exec();
    }
    if (show == QLatin1String("report")) {
        // Play out the last day: the transition to day 31 ends the game and shows the report.
        while (!child<QWidget>(&window, "btnNew")->isVisible()) {
            if (child<QWidget>(&window, "btnRun")->isVisible())
                child<QAbstractButton>(&window, "btnRun")->click();
            else
                child<QAbstractButton>(&window, "btnNextDay")->click();
        }
        return app.exec();
    }
    return 0;
}
