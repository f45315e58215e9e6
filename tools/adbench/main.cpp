// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// Ad requests per second through the whole library (request building,
// transport, parsing, reporting) against the demo ad server, next to plain
// QNetworkAccessManager GETs of the same answer, and the parser's throughput.
//   adbench [requests]
#include "addownloader.h"
#include "adresponse.h"
#include "adresponseparser.h"
#include "aduserdata.h"
#include "demoadserver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Sequential requests, one in flight, as a banner makes them.
double libraryRate(AdAPI::AdDownloader &downloader, AdAPI::AdUserData &data, int count)
{
    QEventLoop loop;
    int done = 0;
    int failures = 0;
    AdAPI::AdResponse *pending = nullptr;
    const auto connection = QObject::connect(
        &downloader, &AdAPI::AdDownloader::finished, &loop, [&](AdAPI::AdResponse *response) {
            if (response != pending)
                return;
            if (response->status() != AdAPI::AdResponse::Finished)
                ++failures;
            if (++done == count)
                loop.quit();
            else
                pending = downloader.requestAd(&data);
        });
    QElapsedTimer timer;
    timer.start();
    pending = downloader.requestAd(&data);
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    QObject::disconnect(connection);
    if (failures)
        std::fprintf(stderr, "adbench: %d library requests failed\n", failures);
    return count / seconds;
}

double rawRate(QNetworkAccessManager &manager, const QNetworkRequest &request, int count)
{
    QEventLoop loop;
    int done = 0;
    qint64 bytes = 0;
    std::function<void()> next = [&] {
        QNetworkReply *reply = manager.get(request);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
            bytes += reply->readAll().size();
            reply->deleteLater();
            if (++done == count)
                loop.quit();
            else
                next();
        });
    };
    QElapsedTimer timer;
    timer.start();
    next();
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (bytes == 0)
        std::fprintf(stderr, "adbench: raw GETs received nothing\n");
    return count / seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::max(10, atoi(argv[1])) : 2000;

    // The server runs on a thread of its own so its work does not count
    // against the client.
    QThread serverThread;
    serverThread.start();
    auto *server = new DemoAdServer;
    server->moveToThread(&serverThread);
    bool listening = false;
    QMetaObject::invokeMethod(
        server, [&] { listening = server->listen(); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        std::fprintf(stderr, "adbench: cannot start the demo ad server\n");
        return 1;
    }

    AdAPI::AdDownloader downloader;
    downloader.setPositionSource(nullptr);
    downloader.setServerUrl(server->baseUrl());
    AdAPI::AdUserData data;
    data.setAdType(AdAPI::AdUserData::AdTypeText); // one GET per ad, like the raw side
    data.setPublisherId(1001);
    data.setAdSpaceId(2002);
    QNetworkAccessManager manager;
    const QNetworkRequest request = downloader.buildRequest(&data);

    libraryRate(downloader, data, 100); // warm up connections and caches
    rawRate(manager, request, 100);
    double library = 0;
    double raw = 0;
    for (int round = 0; round < 3; ++round) {
        library = std::max(library, libraryRate(downloader, data, count));
        raw = std::max(raw, rawRate(manager, request, count));
    }
    std::printf("ad requests through the library: %8.0f /s\n", library);
    std::printf("raw QNetworkAccessManager GETs:  %8.0f /s\n", raw);
    std::printf("library cost over raw GETs:      %8.2fx (aim: at most 1.30x)\n", raw / library);

    // The parser on a typical answer: one text ad as the demo server sends it.
    HouseAds ads;
    const QByteArray answer
        = DemoAdServer::adAnswer(ads.next(QStringLiteral("TXT")), QStringLiteral("http://127.0.0.1:8642"));
    AdAPI::AdResponseParser parser;
    const int parses = 50000;
    QElapsedTimer timer;
    timer.start();
    int succeeded = 0;
    for (int i = 0; i < parses; ++i) {
        AdAPI::AdResponse response;
        succeeded += parser.parse(answer, &response) ? 1 : 0;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("parser on a %lld-byte answer:   %8.0f answers/s (%.1f MB/s)%s\n", qlonglong(answer.size()),
        parses / seconds, parses * answer.size() / seconds / 1e6, succeeded == parses ? "" : " FAILED");

    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
