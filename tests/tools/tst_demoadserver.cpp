// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adresponse.h"
#include "adresponseparser.h"
#include "demoadserver.h"
#include "gifwriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Runs the demo ad server on loopback and checks it over real HTTP: ad rotation per format, the
// banner images, the GIF writer, per-request modes chosen by path prefix, refusal of an oversized
// request head, and the standalone program.
class tst_DemoAdServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rotationFollowsTheFormat_data();
    void rotationFollowsTheFormat();
    void bannersDecode_data();
    void bannersDecode();
    void gifWriterRoundTrips();
    void modeIsChosenByPathPrefix_data();
    void modeIsChosenByPathPrefix();
    void oversizedRequestHeadIsRefused();
    void programServesOnLoopback();

private:
    // A plain GET; returns the status and fills body.
    int get(const QString &pathAndQuery, QByteArray *body = nullptr, QByteArray *location = nullptr);

    // Replaced in every init(), so each test function starts with a new server and its request
    // count and rotation start over.
    std::unique_ptr<DemoAdServer> server;
    QNetworkAccessManager manager;
};

void tst_DemoAdServer::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    server = std::make_unique<DemoAdServer>();
    // get() resolves its paths against this server's baseUrl(), which the listen call must succeed
    // before.
    QVERIFY(server->listen());
}

int tst_DemoAdServer::get(const QString &pathAndQuery, QByteArray *body, QByteArray *location)
{
    // The argument starts with '/', so it replaces the base URL's path. The scheme, host and port
    // are kept.
    QNetworkRequest request(server->baseUrl().resolved(QUrl(pathAndQuery)));
    // Manual redirects make a 302 come back as it is, with its Location header readable, instead
    // of being followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    // After 20 seconds without an answer this returns -1. No HTTP status is -1, so any QCOMPARE
    // against a status fails.
    if (!done.wait(20000))
        return -1;
    if (body)
        *body = reply->readAll();
    if (location)
        *location = reply->rawHeader("Location");
    // A reply with no HTTP status, such as after a connection error, gives 0 here.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void tst_DemoAdServer::rotationFollowsTheFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("types");
    // Each row lists the types in the order a new server gives them for that format.
    QTest::newRow("all") << "ALL" << QStringList({ "TXT", "PNG", "TXT", "GIF", "TXT", "PNG", "TXT" });
    QTest::newRow("text") << "TXT" << QStringList({ "TXT", "TXT", "TXT", "TXT" });
    QTest::newRow("gif") << "GIF" << QStringList({ "GIF", "GIF" });
    QTest::newRow("any image") << "IMG" << QStringList({ "PNG", "GIF", "PNG", "PNG" });
}

void tst_DemoAdServer::rotationFollowsTheFormat()
{
    QFETCH(QString, format);
    QFETCH(QStringList, types);
    QStringList seen;
    // One request per expected type. Each body must parse and hold exactly one ad, whose type is
    // collected.
    for (int i = 0; i < types.size(); ++i) {
        QByteArray body;
        QCOMPARE(get(QStringLiteral("/oapi/reqAd.jsp?format=") + format, &body), 200);
        AdAPI::AdResponse response;
        AdAPI::AdResponseParser parser;
        QVERIFY2(parser.parse(body, &response), qPrintable(parser.errorString()));
        QCOMPARE(response.ads().size(), 1);
        seen << response.ads().first()->type;
    }
    QCOMPARE(seen, types);
    // Every request this test made is counted, and nothing more.
    QCOMPARE(server->requestCount(), types.size());
}

void tst_DemoAdServer::bannersDecode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("frames");
    QTest::newRow("png") << "zeds-chainsaws.png" << QByteArray("png") << 1;
    QTest::newRow("second png") << "shotgun-shack.png" << QByteArray("png") << 1;
    QTest::newRow("animated gif") << "safe-haven.gif" << QByteArray("gif") << 3;
}

void tst_DemoAdServer::bannersDecode()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(int, frames);
    QByteArray body;
    QCOMPARE(get(QStringLiteral("/images/") + name, &body), 200);
    QBuffer buffer(&body);
    QImageReader reader(&buffer);
    // No format was given, so the reader detects it from the content. size() is read from the
    // header without decoding.
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), QSize(320, 50));
    int decoded = 0;
    // Frames are counted until the reader can go no further or a read fails. The animated row
    // expects 3.
    while (reader.canRead()) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        ++decoded;
    }
    QCOMPARE(decoded, frames);
    // An image name the server does not have gives 404.
    QCOMPARE(get(QStringLiteral("/images/no-such.png")), 404);
}

void tst_DemoAdServer::gifWriterRoundTrips()
{
    // Large enough that the 9-bit code table is reset many times.
    QImage first(97, 61, QImage::Format_RGB32);
    first.fill(qRgb(255, 0, 0));
    // Draws one blue pixel per column at (x, x % 61): (5, 5) is blue; (1, 0) stays red because
    // column 1 has its blue pixel at (1, 1); (96, 60) stays red because column 96 has its blue
    // pixel at row 35.
    for (int x = 0; x < first.width(); ++x)
        first.setPixel(x, x % first.height(), qRgb(0, 0, 255));
    QImage second(97, 61, QImage::Format_RGB32);
    second.fill(qRgb(0, 255, 0));
    GifWriter writer(97, 61);
    writer.addFrame(first, 100);
    writer.addFrame(second, 250);
    QByteArray gif = writer.finish();
    QBuffer buffer(&gif);
    QImageReader reader(&buffer, "gif");
    const QImage one = reader.read();
    // After each read, the delay reported must be the one passed to addFrame for that frame, 100
    // and then 250.
    QCOMPARE(reader.nextImageDelay(), 100);
    const QImage two = reader.read();
    QCOMPARE(reader.nextImageDelay(), 250);
    QVERIFY(!one.isNull() && !two.isNull());
    QCOMPARE(one.pixel(1, 0), qRgb(255, 0, 0));
    QCOMPARE(one.pixel(5, 5), qRgb(0, 0, 255));
    QCOMPARE(one.pixel(96, 60), qRgb(255, 0, 0));
    QCOMPARE(two.pixel(50, 30), qRgb(0, 255, 0));
}

void tst_DemoAdServer::modeIsChosenByPathPrefix_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("bodyStart");
    QTest::newRow("normal") << "normal" << 200 << QByteArray("<?xml");
    QTest::newRow("server error") << "servererror" << 500 << QByteArray("<html>");
    QTest::newRow("not found") << "notfound" << 404 << QByteArray("not found");
    // An empty bodyStart lets any body pass, since every body starts with the empty string.
    QTest::newRow("redirect") << "redirect" << 302 << QByteArray();
    QTest::newRow("no content") << "nocontent" << 200 << QByteArray();
    // Here the expected start reaches through an empty <ads/> element.
    QTest::newRow("empty list") << "emptylist" << 200
                                << QByteArray("<?xml version=\"1.0\"?><response><status>success"
                                              "</status><ads/>");
    QTest::newRow("failure") << "failure" << 200 << QByteArray("<?xml");
}

void tst_DemoAdServer::modeIsChosenByPathPrefix()
{
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, bodyStart);
    QByteArray body;
    QByteArray location;
    // The mode comes as a path prefix in front of the normal ad path.
    QCOMPARE(get(QStringLiteral("/mode/%1/oapi/reqAd.jsp?format=TXT").arg(mode), &body, &location), status);
    // The body itself is the failure message.
    QVERIFY2(body.startsWith(bodyStart), body.constData());
    if (status == 302)
        QCOMPARE(location, QByteArray("/oapi/reqAd.jsp?format=TXT"));
    // The global mode is untouched.
    QCOMPARE(get(QStringLiteral("/oapi/reqAd.jsp"), &body), 200);
}

void tst_DemoAdServer::oversizedRequestHeadIsRefused()
{
    QNetworkRequest request(server->baseUrl().resolved(QUrl(QStringLiteral("/oapi/reqAd.jsp"))));
    // A 70 KiB header value. The test expects the server to answer 400 and not to count the
    // request.
    request.setRawHeader("X-Filler", QByteArray(70 * 1024, 'a'));
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    QVERIFY(done.wait(20000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
    QCOMPARE(server->requestCount(), 0);
}

void tst_DemoAdServer::programServesOnLoopback()
{
    QProcess program;
    // Port 0 lets the system choose a free port. The program prints the URL it serves on, which is
    // read back below.
    program.start(QStringLiteral(DEMO_AD_SERVER_PROGRAM), { QStringLiteral("--port"), QStringLiteral("0") });
    QVERIFY(program.waitForStarted(5000));
    QRegularExpressionMatch banner;
    // peek() reads standard output without consuming it, so each retry sees everything printed so
    // far, up to 4096 bytes. Group 1 holds the base URL.
    QTRY_VERIFY_WITH_TIMEOUT(
        (banner = QRegularExpression(QStringLiteral("serving house ads on (http://127.0.0.1:\\d+)"))
                      .match(QString::fromLatin1(program.peek(4096))))
            .hasMatch(),
        5000);
    QNetworkRequest request(QUrl(banner.captured(1) + QStringLiteral("/oapi/reqAd.jsp?format=TXT")));
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    QVERIFY(done.wait(5000));
    QVERIFY(reply->readAll().contains("<status>success</status>"));
    // Stopped and waited for, so the process does not outlive the test.
    program.kill();
    program.waitForFinished(3000);
}

// QTEST_MAIN creates the application object, whose event loop the QSignalSpy waits and
// QTRY_VERIFY_WITH_TIMEOUT need.
QTEST_MAIN(tst_DemoAdServer)
#include "tst_demoadserver.moc"
