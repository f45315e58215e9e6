// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The ad library against plain Qt, for perf-bench. The servers are perf-bench's.
//   perf-ad library URL N | raw URL N    N sequential text-ad requests; prints ns per request
//   perf-ad parse - N | xml - N          N readings of a text-ad answer: the library's parser,
//                                        or a bare QXmlStreamReader; prints ns per answer
//   perf-ad banner URL MS                wake-ups, CPU ms and paints while a text ad is shown
//   perf-ad hostile URL                  one request to a hostile answer: prints the report's
//                                        ms, peak MiB above the start, the longest GUI-thread
//                                        stall in ms and the CPU ms of showing the ad for a
//                                        second (-1: none shown), then the outcome on a line
#include "adcontainer.h"
#include "addownloader.h"
#include "adresponse.h"
#include "adresponseparser.h"
#include "aduserdata.h"
#include "adwidget.h"
#include "demoadserver.h"
#include "httpcomunicator.h"
#include "perfprobe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace {

AdAPI::AdUserData *textAdData(QObject *parent)
{
    auto *data = new AdAPI::AdUserData(parent);
    data->setAdType(AdAPI::AdUserData::AdTypeText); // one GET per ad, like the raw side
    data->setPublisherId(1001);
    data->setAdSpaceId(2002);
    return data;
}

double libraryRequests(const QUrl &server, int count)
{
    AdAPI::AdDownloader *downloader = AdAPI::AdDownloader::instance();
    downloader->setServerUrl(server);
    AdAPI::AdUserData *data = textAdData(downloader);
    // Built once uncounted, as the raw side does: what the first request loads
    // once per process (the network-information backend) is then outside the
    // per-request figure on both sides.
    downloader->previewRequest(data);
    QEventLoop loop;
    int done = 0;
    AdAPI::AdResponse *pending = nullptr;
    QObject::connect(downloader, &AdAPI::AdDownloader::finished, &loop, [&](AdAPI::AdResponse *response) {
        if (response != pending)
            return;
        if (response->status() != AdAPI::AdResponse::Finished)
            std::exit(1);
        if (++done == count)
            loop.quit();
        else
            pending = downloader->requestAd(data);
    });
    QElapsedTimer timer;
    timer.start();
    if (count > 0) {
        pending = downloader->requestAd(data);
        loop.exec();
    }
    return count ? timer.nsecsElapsed() / double(count) : 0;
}

// The same answer, fetched the plainest way: the URL the library would send.
double rawRequests(const QUrl &server, int count)
{
    AdAPI::AdDownloader *downloader = AdAPI::AdDownloader::instance();
    downloader->setServerUrl(server);
    QNetworkRequest request = downloader->buildRequest(textAdData(downloader));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkAccessManager manager;
    QEventLoop loop;
    int done = 0;
    std::function<void()> next = [&] {
        QNetworkReply *reply = manager.get(request);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
            if (reply->readAll().isEmpty())
                std::exit(1);
            reply->deleteLater();
            if (++done == count)
                loop.quit();
            else
                next();
        });
    };
    QElapsedTimer timer;
    timer.start();
    if (count > 0) {
        next();
        loop.exec();
    }
    return count ? timer.nsecsElapsed() / double(count) : 0;
}

// A text-ad answer as the demo server sends it.
QByteArray textAnswer()
{
    HouseAds ads;
    return DemoAdServer::adAnswer(ads.next(QStringLiteral("TXT")), QStringLiteral("http://127.0.0.1:8642"));
}

double parses(int count)
{
    const QByteArray answer = textAnswer();
    AdAPI::AdResponseParser parser;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        AdAPI::AdResponse response;
        if (!parser.parseAnswer(answer, &response))
            std::exit(1);
    }
    return count ? timer.nsecsElapsed() / double(count) : 0;
}

// The same bytes read token by token, keeping every text as a parser would.
double xmlReadings(int count)
{
    const QByteArray answer = textAnswer();
    QElapsedTimer timer;
    timer.start();
    qsizetype kept = 0;
    for (int i = 0; i < count; ++i) {
        QXmlStreamReader reader(answer);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::Characters)
                kept += reader.text().toString().size();
        }
        if (reader.hasError())
            std::exit(1);
    }
    const double ns = count ? timer.nsecsElapsed() / double(count) : 0;
    return kept < 0 ? -1 : ns;
}

// One request to an answer of a broken or hostile server, as a banner makes
// it, and the ad (if any) shown for a second.
int hostile(const QUrl &url)
{
    const qint64 baseKiB = PerfProbe::statusKiB("VmRSS");
    AdAPI::HttpComunicator comunicator;
    QEventLoop loop;
    QString outcome = QStringLiteral("no report in 30 s");
    std::unique_ptr<AdAPI::AdContainer> container;
    QObject::connect(&comunicator, qOverload<AdAPI::AdResponse *>(&AdAPI::HttpComunicator::finished), &loop,
        [&](AdAPI::AdResponse *response) {
            if (response->status() == AdAPI::AdResponse::Finished) {
                container.reset(response->createAdContainer(320, 50));
                outcome = QStringLiteral("Finished");
            } else {
                outcome = QStringLiteral("%1 %2").arg(response->errorCode()).arg(response->errorString());
            }
            loop.quit();
        });

    // The longest gap between ticks of a 10 ms timer on the GUI thread.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(
        &ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start(10);
    comunicator.sendRequest(QNetworkRequest(url));
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 reportMs = clock.elapsed();

    // Shown for a second, repainted on every frame as a view would.
    double shownCpu = -1;
    if (container) {
        QObject::connect(container.get(), &AdAPI::AdContainer::pixmapChanged, [&] {
            QImage target(320, 120, QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::transparent);
            QPainter(&target).drawPixmap(0, 0, container->pixmap());
        });
        const double before = PerfProbe::cpuMs();
        PerfProbe::settle(1000);
        shownCpu = PerfProbe::cpuMs() - before;
        container.reset();
    }
    ticker.stop();
    std::printf("%lld %.1f %lld %.0f\n%s\n", static_cast<long long>(reportMs),
        double(PerfProbe::peakMemoryKiB() - baseKiB) / 1024.0, static_cast<long long>(longestGap), shownCpu,
        qPrintable(outcome));
    return 0;
}

PerfProbe::IdleCost bannerIdleCost(const QUrl &server, int ms)
{
    AdAPI::AdDownloader::instance()->setServerUrl(server);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *banner = new AdAPI::AdWidget;
    banner->setUserData(textAdData(banner));
    layout->addWidget(banner);
    layout->addStretch();
    window.showMaximized();
    QEventLoop loop;
    QObject::connect(banner, &AdAPI::AdWidget::newAdAvailable, &loop, &QEventLoop::quit);
    QObject::connect(banner, &AdAPI::AdWidget::comunicationError, &loop, [] { std::exit(1); });
    banner->loadNewAd();
    loop.exec();
    PerfProbe::settle(1500); // the transition runs for a second
    return PerfProbe::idleCost(ms);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    const QUrl server(args.value(1));
    const int amount = args.value(2).toInt();
    if (mode == QLatin1String("library"))
        PerfProbe::print(libraryRequests(server, amount));
    else if (mode == QLatin1String("raw"))
        PerfProbe::print(rawRequests(server, amount));
    else if (mode == QLatin1String("parse"))
        PerfProbe::print(parses(amount));
    else if (mode == QLatin1String("xml"))
        PerfProbe::print(xmlReadings(amount));
    else if (mode == QLatin1String("banner"))
        PerfProbe::print(bannerIdleCost(server, amount));
    else if (mode == QLatin1String("hostile"))
        return hostile(server);
    else
        return 2;
    return 0;
}
