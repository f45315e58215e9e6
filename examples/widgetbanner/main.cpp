// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <AdAPI/addownloader.h>
#include <AdAPI/adwidget.h>
#include <cstdio>

// A window with a title, one banner and a status line. With --quit-when-shown
// it exits 0 once a banner is on screen (1 if none comes within 30 s), which
// is how the library's own tests run it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("widgetbanner"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("One ad banner in a widgets window."));
    parser.addHelpOption();
    const QCommandLineOption serverOption(QStringLiteral("server"),
        QStringLiteral("Ad server base URL, e.g. http://127.0.0.1:8642."), QStringLiteral("url"));
    const QCommandLineOption quitOption(
        QStringLiteral("quit-when-shown"), QStringLiteral("Exit once a banner is on screen."));
    parser.addOption(serverOption);
    parser.addOption(quitOption);
    parser.process(app);
    // The shared downloader is pointed at the chosen server before the banner's first request at
    // the end of main.
    if (parser.isSet(serverOption))
        AdAPI::AdDownloader::instance()->setServerUrl(QUrl(parser.value(serverOption)));

    QWidget window;
    window.setWindowTitle(QStringLiteral("AdAPI widgets example"));
    auto *layout = new QVBoxLayout(&window);
    auto *title = new QLabel(QStringLiteral("<h2>Trading floor</h2>"));
    auto *banner = new AdAPI::AdWidget;
    auto *status = new QLabel(QStringLiteral("Asking the ad server..."));
    status->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(banner);
    // Stretch 1 with top alignment gives the status line the spare height, so long error texts
    // wrap downward.
    layout->addWidget(status, 1, Qt::AlignTop);

    // The account the ad server knows this app by.
    banner->userData()->setPublisherId(1001);
    banner->userData()->setAdSpaceId(2002);
    banner->setAnimationType(AdAPI::AdConstants::Fade);
    // With auto-reload the banner keeps fetching new ads, and every arrival updates the status
    // line again.
    banner->setAutoReloadAds(true);

    QObject::connect(banner, &AdAPI::AdWidget::newAdAvailable, status,
        [status] { status->setText(QStringLiteral("Ad received (click it to open its offer)")); });
    QObject::connect(banner, &AdAPI::AdWidget::comunicationError, status, [status, banner](int code) {
        status->setText(QStringLiteral("No ad (%1): %2").arg(code).arg(banner->errorString()));
    });
    QObject::connect(banner, &AdAPI::AdWidget::adClicked, status,
        [status] { status->setText(QStringLiteral("Opening the offer")); });

    // Exactly one of the two timers below ends the program. The first exit() makes app.exec()
    // return, so a later timer never fires.
    if (parser.isSet(quitOption)) {
        // Once the transition has run, the banner must have drawn something.
        QObject::connect(banner, &AdAPI::AdWidget::newAdAvailable, &app, [banner] {
            // The check waits 1.5 s after the ad arrives, giving the fade transition time to
            // finish. With auto-reload each new ad schedules another check, but the first one to
            // run exits.
            QTimer::singleShot(1500, banner, [banner] {
                const QImage shot = banner->grab().toImage();
                // The banner counts as drawn when its centre pixel differs from its background
                // colour. On a 320×50 grab that is pixel (160, 25). A null grab counts as empty.
                const bool drawn = !shot.isNull()
                    && shot.pixel(shot.width() / 2, shot.height() / 2)
                        != banner->palette().color(banner->backgroundRole()).rgb();
                std::printf("widgetbanner: %s\n", drawn ? "banner shown" : "banner empty");
                std::fflush(stdout);
                QCoreApplication::exit(drawn ? 0 : 1);
            });
        });
        // The deadline runs from startup, not from the first ad, and gives exit code 1.
        QTimer::singleShot(30000, &app, [] {
            std::printf("widgetbanner: no banner within 30 s\n");
            QCoreApplication::exit(1);
        });
    }

    window.resize(360, 220);
    window.show();
    // Loading starts after show(), so the first ad has an on-screen widget to draw into.
    banner->loadNewAd();
    return app.exec();
}
