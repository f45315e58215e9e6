// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The bare counterparts of perf-bench, with nothing of the game or the ad
// library linked in. The window is what the game's first screen is made of
// (four buttons and a list of games), shown the way the game shows its own.
//   perf-bare startup | memory [ROWS] | table ROWS N | chart N | savefile N | banner MS
#include "firstpaintexit.h"
#include "perfprobe.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMainWindow>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace {

void buildStartScreen(QMainWindow &window)
{
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addStretch();
    layout->addWidget(new QPushButton(QStringLiteral("New Game")));
    layout->addWidget(new QComboBox);
    layout->addWidget(new QPushButton(QStringLiteral("Open Save File")));
    layout->addWidget(new QPushButton(QStringLiteral("High scores")));
    layout->addWidget(new QPushButton(QStringLiteral("About")));
    layout->addStretch();
    window.setCentralWidget(central);
}

// The whole available screen, then maximised: how the game shows its window
// and its dialogs.
void showExpanded(QWidget &window)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
}

// A dialog listing rows games by name, money and day, filled from memory.
std::unique_ptr<QDialog> tableDialog(QWidget *parent, int rows)
{
    auto dialog = std::make_unique<QDialog>(parent);
    auto *layout = new QVBoxLayout(dialog.get());
    auto *table = new QTableWidget(rows, 3);
    table->setHorizontalHeaderLabels(
        { QStringLiteral("Name"), QStringLiteral("Money"), QStringLiteral("Day") });
    for (int row = 0; row < rows; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Saved game number %1").arg(row)));
        table->setItem(row, 1, new QTableWidgetItem(QString::number(row * 7919 % 100000)));
        table->setItem(row, 2, new QTableWidgetItem(QString::number(row % 31)));
    }
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    return dialog;
}

// A dialog charting six lines of thirty days.
std::unique_ptr<QDialog> chartDialog(QWidget *parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    auto *chart = new QChart;
    for (int line = 0; line < 6; ++line) {
        auto *series = new QLineSeries;
        for (int day = 1; day <= 30; ++day)
            series->append(day, (day * 37 + line * 101) % 900 + 100);
        chart->addSeries(series);
    }
    chart->createDefaultAxes();
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QChartView(chart));
    return dialog;
}

// ns per opening, from show() to the end of the dialog's first paint.
template <typename Make> double timeOpenings(int count, Make make)
{
    double total = 0;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<QDialog> dialog = make();
        const double ns = PerfProbe::FirstPaintOf("QDialog").time([&] { showExpanded(*dialog); });
        if (ns < 0)
            std::exit(1);
        total += ns;
    }
    return count ? total / count : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    QMainWindow window;
    buildStartScreen(window);

    if (mode == QLatin1String("startup")) {
        FirstPaintExit exit;
        window.installEventFilter(&exit);
        showExpanded(window);
        return app.exec();
    }
    if (mode == QLatin1String("memory")) {
        showExpanded(window);
        std::unique_ptr<QDialog> dialog;
        if (const int rows = args.value(1).toInt(); rows > 0) {
            dialog = tableDialog(&window, rows);
            showExpanded(*dialog);
        }
        PerfProbe::settle(1500);
        PerfProbe::print(double(PerfProbe::peakMemoryKiB()));
        return 0;
    }
    if (mode == QLatin1String("table") || mode == QLatin1String("chart")) {
        showExpanded(window);
        PerfProbe::settle(300);
        const int rows = args.value(1).toInt();
        if (mode == QLatin1String("table"))
            PerfProbe::print(timeOpenings(args.value(2).toInt(), [&] { return tableDialog(&window, rows); }));
        else
            PerfProbe::print(timeOpenings(args.value(1).toInt(), [&] { return chartDialog(&window); }));
        return 0;
    }
    if (mode == QLatin1String("savefile")) {
        const int count = args.value(1).toInt();
        QTemporaryDir dir;
        const QByteArray bytes(1600, 'x');
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            QSaveFile file(dir.filePath(QStringLiteral("game.bin")));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                return 1;
        }
        PerfProbe::print(count ? timer.nsecsElapsed() / double(count) : 0);
        return 0;
    }
    if (mode == QLatin1String("banner")) {
        auto *label = new QLabel(QStringLiteral("Trade more, fear less: house ad"));
        window.statusBar();
        window.setMenuWidget(label);
        showExpanded(window);
        PerfProbe::settle(1500);
        PerfProbe::print(PerfProbe::idleCost(args.value(1).toInt()));
        return 0;
    }
    return 2;
}
