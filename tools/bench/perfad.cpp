// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The ad library against plain Qt, for perf-bench. The server is perf-bench's.
//   perf-ad library URL N | raw URL N    (N sequential text-ad requests; prints ns per request)
//   perf-ad banner URL MS                (GUI-thread wake-ups while a text ad is shown)
#include "addownloader.h"
#include "adresponse.h"
#include "aduserdata.h"
#include "adwidget.h"
#include "perfprobe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QVBoxLayout>

#include <functional>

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

int bannerWakeUps(const QUrl &server, int ms)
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
    return PerfProbe::wakeUps(ms);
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
    else if (mode == QLatin1String("banner"))
        PerfProbe::print(bannerWakeUps(server, amount));
    else
        return 2;
    return 0;
}
