// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "addownloader.h"
#include "aduserdata.h"
#include "adwidget.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Counts what wakes the GUI thread: every event-loop wake-up, and the timer
// and paint events among the events delivered.
class IdleMeter : public QObject
{
public:
    // Hooks the current thread's event dispatcher and installs a filter on the whole application,
    // so it needs the QApplication to exist. Calling it twice would connect the wake-up counter
    // twice and count each wake-up double. The CPU and context-switch baselines are read last, so
    // the set-up itself is mostly left out of the measurement.
    void start()
    {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this,
            [this] { ++wakeUps; });
        // A filter on qApp sees every event sent to any object in the application, not just the
        // banner's.
        qApp->installEventFilter(this);
        clock.start();
        cpuAtStart = cpuMs();
        switchesAtStart = contextSwitches();
    }

    // Each count is divided by the elapsed minutes. For example, a 30 s run gives 0.5 minutes, so
    // 12 paints print as 24/min.
    void report() const
    {
        const double minutes = clock.elapsed() / 60000.0;
        std::printf("idle banner over %.1f s: CPU %.1f ms/min, event-loop wake-ups %.1f/min, "
                    "timer events %.1f/min, paints %.1f/min, context switches %.1f/min\n",
            clock.elapsed() / 1000.0, (cpuMs() - cpuAtStart) / minutes, wakeUps / minutes,
            timerEvents / minutes, paints / minutes, (contextSwitches() - switchesAtStart) / minutes);
        // QMap keeps the keys sorted, so the per-receiver lines come out in alphabetical order.
        for (auto it = timerReceivers.cbegin(); it != timerReceivers.cend(); ++it)
            std::printf("  timer events for %s: %d\n", qPrintable(it.key()), it.value());
        // Flushed by hand because the caller quits the application right after the report.
        std::fflush(stdout);
    }

protected:
    // Only observes: returning false lets every event go on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            ++timerEvents;
            const QObject *parent = watched->parent();
            // The key is "<receiver class> in <parent class>", or "in no parent", so timers of the
            // same class under different owners are counted apart.
            ++timerReceivers[QString::fromLatin1(watched->metaObject()->className()) + QLatin1String(" in ")
                + QString::fromLatin1(parent ? parent->metaObject()->className() : "no parent")];
        } else if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++paints;
        return false;
    }

private:
    // User plus system CPU time of the whole process, all threads included, in milliseconds.
    static double cpuMs()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    }
    // Voluntary plus involuntary context switches of the process.
    static long contextSwitches()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_nvcsw + usage.ru_nivcsw;
    }

    QElapsedTimer clock;
    double cpuAtStart = 0;
    long switchesAtStart = 0;
    long wakeUps = 0;
    long timerEvents = 0;
    long paints = 0;
    QMap<QString, int> timerReceivers;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bannerdemo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A dialog with one ad banner, wired like the game's."));
    parser.addHelpOption();
    const QCommandLineOption serverOption(
        QStringLiteral("server"), QStringLiteral("Ad server base URL."), QStringLiteral("url"));
    const QCommandLineOption formatOption(QStringLiteral("format"),
        QStringLiteral("Ads to ask for: text, image or all (default all)."), QStringLiteral("format"),
        QStringLiteral("all"));
    const QCommandLineOption idleOption(QStringLiteral("measure-idle"),
        QStringLiteral(
            "Once the first ad is on screen, measure the idle cost for this many seconds and quit."),
        QStringLiteral("seconds"));
    parser.addOptions({ serverOption, formatOption, idleOption });
    parser.process(app);
    // Without --server, the downloader keeps whatever URL it already has.
    if (parser.isSet(serverOption))
        AdAPI::AdDownloader::instance()->setServerUrl(QUrl(parser.value(serverOption)));

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Buy"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("How many bags of Coffee do you want to buy?")));
    layout->addStretch();
    auto *banner = new AdAPI::AdWidget;
    banner->setObjectName(QStringLiteral("adWidget"));
    banner->setMinimumHeight(50);
    layout->addWidget(banner);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Closing the dialog either way ends the program.
    QObject::connect(&dialog, &QDialog::finished, &app, &QCoreApplication::quit);

    const QString format = parser.value(formatOption);
    // Any value other than "text" or "image", a misspelling included, asks for all ad types.
    banner->userData()->setAdType(format == QLatin1String("text") ? AdAPI::AdUserData::AdTypeText
            : format == QLatin1String("image")                    ? AdAPI::AdUserData::AdTypeImage
                                                                  : AdAPI::AdUserData::AdTypeAll);
    banner->userData()->setAdSpaceId(2002);
    banner->userData()->setPublisherId(1001);
    // New ads are not shown on their own. The connection below shows each one on newAdAvailable,
    // the same signal the idle meter waits for.
    banner->setAutoReloadAds(true);
    banner->setAutoShowNewAds(false);
    QObject::connect(banner, &AdAPI::AdWidget::newAdAvailable, banner, &AdAPI::AdWidget::displayCachedAd);
    QObject::connect(banner, &AdAPI::AdWidget::comunicationError, [banner](int code) {
        std::fprintf(stderr, "bannerdemo: no ad (%d): %s\n", code, qPrintable(banner->errorString()));
    });

    // Lives in main's scope while app.exec() runs, so the lambdas below can capture it by
    // reference.
    IdleMeter meter;
    if (parser.isSet(idleOption)) {
        const int seconds = parser.value(idleOption).toInt();
        // Measured from two seconds after the first ad arrived, when its one
        // second transition is over, and before the 30 s reload.
        QObject::connect(banner, &AdAPI::AdWidget::newAdAvailable, &meter, [&meter, seconds] {
            // Static, so only the first newAdAvailable starts a measurement; later ads are
            // ignored.
            static bool started = false;
            if (started)
                return;
            started = true;
            // With --measure-idle 20, the meter starts 2 s after the first ad and reports 22 s
            // after it, then the program quits.
            QTimer::singleShot(2000, &meter, [&meter, seconds] {
                meter.start();
                QTimer::singleShot(seconds * 1000, &meter, [&meter] {
                    meter.report();
                    QCoreApplication::quit();
                });
            });
        });
    }

    dialog.resize(360, 240);
    dialog.show();
    // The first ad is asked for explicitly; after that, auto-reload takes over.
    banner->loadNewAd();
    return app.exec();
}
