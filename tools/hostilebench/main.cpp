// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// Sends the ad library the answers of a broken or hostile ad server over
// loopback and prints, per case, how the request ended, how long until it was
// reported, the process's peak memory above its level before the case, the
// longest stall of the GUI thread (the longest gap of a 10 ms timer) and the
// CPU the banner costs while it is shown for a second.
//   hostilebench [case-name-substring]
// A benchmark, not a test: run it by hand on an otherwise idle machine.
#include "adcontainer.h"
#include "adresponse.h"
#include "hostileserver.h"
#include "httpcomunicator.h"
#include "imagebytes.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QNetworkRequest>
#include <QPainter>
#include <QPixmap>
#include <QStringEncoder>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <utility>

namespace {

using Answer = HostileServer::Answer;

const qint64 MiB = 1024 * 1024;

// name is used for the substring filter and the table. answer is served at /i/ad and image at
// /i/image, where i is the case's index.
struct Case
{
    const char *name;
    Answer answer;
    Answer image;
};

// Any field not set here keeps its default, and cases such as lying, late and drip set it
// afterwards.
Answer answer(Answer::Framing framing, const QByteArray &body, qint64 fill = 0)
{
    Answer a;
    a.framing = framing;
    a.body = body;
    a.fillBytes = fill;
    return a;
}

QByteArray textAd(const QByteArray &text)
{
    return "<response><status>success</status><ads><ad id=\"1\" type=\"TXT\"><adtext>" + text
        + "</adtext></ad></ads></response>";
}

QByteArray imageAd(const QByteArray &link)
{
    return "<response><ads><ad id=\"2\" type=\"GIF\"><link>" + link + "</link></ad></ads></response>";
}

// If the save fails, the result is empty.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Takes the first number after "field:". For the line "VmRSS:   20480 kB" that is 20480. Returns
// -1 if the file can't be opened or the field isn't there.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Resets the peak-memory mark to the present size (Linux 4.0 and later).
void resetPeak()
{
    // If the file can't be opened, nothing happens and VmHWM still holds the peak of earlier
    // cases.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Adds user and system time. The microsecond parts are summed before dividing, so 600000 + 700000
// µs gives 1300 ms.
qint64 cpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

QList<Case> cases()
{
    QList<Case> list;
    // none is the default Answer, used for cases whose ad fetches no image.
    const Answer none;
    // Relative, so that each case fetches its own image.
    const QByteArray image = imageAd("image");
    list.append({ "chunked 500 MiB answer", answer(Answer::Chunked, "<r>", 500 * MiB), none });
    list.append({ "close-delimited 500 MiB answer", answer(Answer::CloseDelimited, "<r>", 500 * MiB), none });
    list.append(
        { "500 MiB answer with Content-Length", answer(Answer::ContentLength, "<r>", 500 * MiB), none });
    // The header announces 1000 bytes, but 500 MiB of fill follows.
    Answer lying = answer(Answer::ContentLength, "<r>", 500 * MiB);
    lying.declaredLength = 1000;
    list.append({ "Content-Length 1000, 500 MiB sent", lying, none });
    // In the image cases the ad answer itself is well formed, and the hostile part is only the
    // answer for the image.
    list.append({ "chunked 500 MiB image", answer(Answer::ContentLength, image),
        answer(Answer::Chunked, "GIF89a", 500 * MiB) });
    list.append({ "close-delimited 500 MiB image", answer(Answer::ContentLength, image),
        answer(Answer::CloseDelimited, "GIF89a", 500 * MiB) });
    list.append({ "500 MiB image with Content-Length", answer(Answer::ContentLength, image),
        answer(Answer::ContentLength, "GIF89a", 500 * MiB) });
    {
        // 64 MiB of zeros squeezed into a few dozen KiB.
        Answer bomb = answer(Answer::ContentLength, qCompress(QByteArray(64 * MiB, '\0'), 9).mid(4));
        // The body is the qCompress output without its 4-byte length prefix, which leaves a zlib
        // stream. The header labels it as deflate.
        bomb.headers.append(std::make_pair(QByteArray("Content-Encoding"), QByteArray("deflate")));
        list.append({ "deflate bomb of 64 MiB answer", bomb, none });
    }
    list.append({ "GIF declaring 4000 x 4000", answer(Answer::ContentLength, image),
        answer(Answer::ContentLength, ImageBytes::gifCanvas(4000, 4000)) });
    list.append({ "GIF screen of 4000 x 4000, 1 x 1 frame", answer(Answer::ContentLength, image),
        answer(Answer::ContentLength, ImageBytes::gifScreen(4000, 4000)) });
    {
        // A single colour compresses to a small file but decodes to 8000 × 8000 × 4 = 256,000,000
        // bytes.
        QImage big(8000, 8000, QImage::Format_RGB32);
        big.fill(Qt::darkGreen);
        list.append({ "PNG of 8000 x 8000", answer(Answer::ContentLength, image),
            answer(Answer::ContentLength, encoded(big, "PNG")) });
    }
    {
        // A pattern that changes per pixel keeps the PNG from compressing to almost nothing.
        // Decoded, it is 1024 × 1024 × 4 bytes = 4 MiB.
        QImage largest(1024, 1024, QImage::Format_RGB32);
        for (int y = 0; y < largest.height(); ++y)
            for (int x = 0; x < largest.width(); ++x)
                largest.setPixel(x, y, qRgb(x * 7 & 255, y * 13 & 255, (x ^ y) & 255));
        list.append({ "noisy PNG of 1024 x 1024 (largest decoded)", answer(Answer::ContentLength, image),
            answer(Answer::ContentLength, encoded(largest, "PNG")) });
    }
    // 80000 elements that are never closed, 240000 bytes in all.
    list.append(
        { "XML nested 80000 deep", answer(Answer::ContentLength, QByteArray("<a>").repeated(80000)), none });
    list.append(
        { "text ad of 256 KiB", answer(Answer::ContentLength, textAd(QByteArray(256 * 1024, 'W'))), none });
    list.append({ "text ad just under the answer cap",
        answer(Answer::ContentLength, textAd(QByteArray(AdAPI::HttpComunicator::MaxAnswerBytes - 200, 'W'))),
        none });
    // Each ad element is 38 bytes, so 6500 of them come to 247000 bytes inside <r></r>.
    list.append({ "as many ads as the answer cap holds",
        answer(Answer::ContentLength,
            "<r>" + QByteArray("<ad type=\"TXT\"><adtext>x</adtext></ad>").repeated(6500) + "</r>"),
        none });
    {
        // The answer is UTF-16LE with a byte-order mark, so the client has to detect the encoding.
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
        const QByteArray wide = utf16(QString::fromLatin1(textAd("wide")));
        list.append({ "UTF-16 answer", answer(Answer::ContentLength, wide), none });
    }
    Answer late = answer(Answer::ContentLength, textAd("late"));
    late.delayMs = 4900;
    list.append({ "answer at 4.9 s", late, none });
    Answer drip = answer(Answer::ContentLength, textAd("slowly"));
    drip.dripMs = 50;
    list.append({ "answer dripping a byte every 50 ms", drip, none });
    Answer silent;
    silent.silent = true;
    list.append({ "silence", silent, none });
    list.append(
        { "header that never ends (500 MiB)", answer(Answer::EndlessHead, QByteArray(), 500 * MiB), none });
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    // The server runs on a thread of its own so that its work never shows as
    // a stall of the client's GUI thread.
    const QList<Case> all = cases();
    // Allocated on the heap because it moves to another thread. It is deleted only after that
    // thread has stopped.
    auto *server = new HostileServer;
    for (int i = 0; i < all.size(); ++i) {
        // The relative link "image" resolves against /3/ad to /3/image, so each image ad fetches
        // the image of its own case.
        server->setAnswer(QStringLiteral("/%1/ad").arg(i), all.at(i).answer);
        server->setAnswer(QStringLiteral("/%1/image").arg(i), all.at(i).image);
    }
    QThread serverThread;
    server->moveToThread(&serverThread);
    serverThread.start();
    bool listening = false;
    // Runs listen() on the server's thread and blocks until its result is back. This works only
    // because the server no longer lives on this thread.
    QMetaObject::invokeMethod(server, "listen", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, listening));
    if (!listening) {
        std::fprintf(stderr, "hostilebench: cannot listen on 127.0.0.1\n");
        return 1;
    }
    const QUrl base = server->baseUrl();

    std::printf(
        "%-44s %-46s %9s %9s %9s %9s\n", "case", "outcome", "report ms", "peak MiB", "stall ms", "shown cpu");
    for (int i = 0; i < all.size(); ++i) {
        const Case &current = all.at(i);
        // The filter matches case-insensitively anywhere in the name. An empty filter runs every
        // case.
        if (!only.isEmpty() && !QString::fromLatin1(current.name).contains(only, Qt::CaseInsensitive))
            continue;
        // Each case gets a new communicator, so nothing is carried over from the case before.
        auto comunicator = std::make_unique<AdAPI::HttpComunicator>();
        QEventLoop loop;
        QString outcome;
        qint64 reportMs = -1;
        std::unique_ptr<AdAPI::AdContainer> container;

        // The longest gap between ticks of a 10 ms timer on the GUI thread.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        // restart() returns the time since the previous tick. A gap far above 10 ms means the GUI
        // thread was blocked.
        QObject::connect(
            &ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

        // The container is built inside the handler, so decoding counts toward the stall. The 0
        // set here is overwritten after the loop returns.
        QObject::connect(comunicator.get(), qOverload<AdAPI::AdResponse *>(&AdAPI::HttpComunicator::finished),
            &loop, [&](AdAPI::AdResponse *response) {
                reportMs = 0;
                if (response->status() == AdAPI::AdResponse::Finished) {
                    // What a banner does with it, on the same thread.
                    container.reset(response->createAdContainer(320, 50));
                    outcome = QStringLiteral("Finished");
                } else {
                    outcome = QStringLiteral("%1 %2").arg(response->errorCode()).arg(response->errorString());
                }
                loop.quit();
            });

        // Resetting the peak before reading the baseline makes VmHWM afterwards cover only this
        // case.
        resetPeak();
        const qint64 baseKiB = statusKiB("VmRSS");
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        ticker.start(10);
        QNetworkRequest request(base.resolved(QUrl(QStringLiteral("/%1/ad").arg(i))));
        comunicator->sendRequest(request);
        // The timer is tied to loop, which goes out of scope at the end of the iteration. A
        // timeout that has not fired therefore can't reach a later case.
        QTimer::singleShot(30000, &loop, [&] {
            outcome = QStringLiteral("no report in 30 s");
            loop.quit();
        });
        loop.exec();
        // This is measured the same way whether the case ended with a report or with the timeout,
        // so a timeout shows about 30000.
        reportMs = clock.elapsed();

        // Shown for a second, repainted on every frame as a view would.
        qint64 shownCpu = -1;
        // A container exists only for Finished answers, so errors print "-" for CPU.
        if (container) {
            // Every frame is painted into a new 320 × 120 image, the way a view would repaint.
            QObject::connect(container.get(), &AdAPI::AdContainer::pixmapChanged, [&] {
                QImage target(320, 120, QImage::Format_ARGB32_Premultiplied);
                target.fill(Qt::transparent);
                QPainter(&target).drawPixmap(0, 0, container->pixmap());
            });
            // RUSAGE_SELF counts every thread of the process, so the server thread's work during
            // this second is included as well.
            const qint64 cpuBefore = cpuMs();
            QEventLoop shown;
            QTimer::singleShot(1000, &shown, &QEventLoop::quit);
            shown.exec();
            shownCpu = cpuMs() - cpuBefore;
            // The container is released before the communicator.
            container.reset();
        }
        ticker.stop();
        comunicator.reset();
        // Read after teardown. The high-water mark still holds the case's peak. A peak of 102400
        // KiB above the base prints as 100.0.
        const qint64 peakKiB = statusKiB("VmHWM");

        std::printf("%-44s %-46s %9lld %9.1f %9lld %9s\n", current.name, qPrintable(outcome.left(46)),
            static_cast<long long>(reportMs), double(peakKiB - baseKiB) / 1024.0,
            static_cast<long long>(longestGap),
            shownCpu < 0 ? "-" : qPrintable(QStringLiteral("%1 ms").arg(shownCpu)));
        std::fflush(stdout);
    }

    // The thread is stopped and joined before the server is deleted, so its event loop is no
    // longer using it.
    serverThread.quit();
    serverThread.wait();
    delete server;
    return 0;
}
