// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adresponse.h"
#include "adresponseparser.h"
#include "demoadserver.h"
#include "gifwriter.h"
#include "hostileserver.h"
#include "httpbodies.h"
#include "httpcomunicator.h"
#include "imagebytes.h"
#include "serverthread.h"
#include "throwawaytls.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMetaEnum>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <memory>
#include <utility>

using AdAPI::AdRecord;
using AdAPI::AdResponse;
using AdAPI::HttpComunicator;
using ImageBytes::gifCanvas;
using ImageBytes::gifScreen;
using ImageBytes::pngCanvas;

namespace {

// Sent both as the transport's user agent and as each request's User-Agent header; the image and
// redirect tests compare it with the header the server saw on later hops, so those hops must carry
// it over.
const QByteArray Agent = "TestAgent/1.0";

// Wraps the bytes unescaped in a success answer holding one TXT ad with id 9, so markup in `text`
// becomes real child elements, as the "child-in-text" route needs. The wrapper adds 100 bytes: 69
// before the text and 31 after.
QByteArray textAd(const QByteArray &text)
{
    return "<response><status>success</status><ads><ad id=\"9\" type=\"TXT\"><adtext>" + text
        + "</adtext></ad></ads></response>";
}

// Holds one PNG ad and no status element, with `link` put in as given: a relative link such as
// "empty.png" is resolved against the answer's URL, and an empty one gives an empty link element.
QByteArray imageAd(const QByteArray &link)
{
    return "<response><ads><ad id=\"8\" type=\"PNG\"><link>" + link + "</link></ad></ads></response>";
}

// A Location header is added only for a non-empty location, so a 302 built with the default
// carries none.
DemoAdServer::Reply reply(const QByteArray &body, int status = 200, const QByteArray &location = QByteArray())
{
    DemoAdServer::Reply reply;
    reply.status = status;
    reply.body = body;
    if (!location.isEmpty())
        reply.headers.append({ "Location", location });
    return reply;
}

// Takes the reply by value and returns the changed copy, so it can wrap a call to reply().
DemoAdServer::Reply delayed(DemoAdServer::Reply reply, int ms)
{
    reply.delayMs = ms;
    return reply;
}

// For routes that must never answer; the abort, time-out and destruction tests rely on the reply
// staying open.
DemoAdServer::Reply hanging()
{
    DemoAdServer::Reply reply;
    reply.hang = true;
    return reply;
}

// A SOCKS5 proxy on loopback that answers every connect request with one
// reply code: network failures come from a fixture, never from the machine's
// resolver or from a port that was closed and may be someone else's by now.
class RefusingProxy
{
public:
    // Written as the second byte of the connect reply.
    static constexpr char HostUnreachable = 4;
    static constexpr char ConnectionRefused = 5;

    // Each accepted socket gets its own readyRead connection, with the socket as context, so the
    // lambda goes when that socket is destroyed. The while loop drains every pending connection,
    // because one newConnection signal may stand for several.
    explicit RefusingProxy(char replyCode)
        : code(replyCode)
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { talk(socket); });
        });
    }

    // Port 0 by default, so the system picks a free port; proxy() reads it back through
    // serverPort().
    bool listen() { return server.listen(QHostAddress::LocalHost); }
    // With this set as the application proxy, Qt hands every connection to this server. The
    // request's outcome then comes from `code` alone.
    QNetworkProxy proxy() const
    {
        return QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), server.serverPort());
    }

private:
    // Bytes are kept per socket because the greeting and the request may arrive split across reads
    // or together in one. Each early return waits for the next readyRead with the partial bytes
    // kept.
    void talk(QTcpSocket *socket)
    {
        // operator[] creates an empty buffer on a socket's first read.
        QByteArray &in = buffers[socket];
        in += socket->readAll();
        // Greeting: version, method count, methods. We take "no authentication".
        if (!greeted.contains(socket)) {
            // Byte 1 counts the methods that follow, so the greeting is 2 + count bytes; with one
            // method that is 3.
            if (in.size() < 2 || in.size() < 2 + quint8(in.at(1)))
                return;
            // Removing the greeting leaves the request starting at index 0, which the offsets
            // below assume.
            in.remove(0, 2 + quint8(in.at(1)));
            greeted.insert(socket);
            socket->write(QByteArray("\x05\x00", 2));
        }
        // Request: version, command, reserved, address type, address, port.
        if (in.size() < 5)
            return;
        // Byte 3 is the address type: type 1 takes 4 address bytes, type 4 takes 16, and any other
        // is read as a length byte at index 4 plus that many bytes. A 20-character host name gives
        // 1 + 20 = 21.
        const int addressBytes = in.at(3) == 1 ? 4 : in.at(3) == 4 ? 16 : 1 + quint8(in.at(4));
        // Four fixed bytes, the address and two port bytes: for the 21-byte name above, the
        // request is complete at 27 bytes.
        if (in.size() < 4 + addressBytes + 2)
            return;
        // The chosen code goes after the version byte; the fixed tail fills the remaining fields
        // of the reply's layout.
        socket->write(QByteArray("\x05", 1) + code + QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00", 8));
        // Closing right after the reply means no data is ever relayed, so the client sees only the
        // failure.
        socket->disconnectFromHost();
        // Only the buffer is dropped; the socket stays in `greeted`.
        buffers.remove(socket);
    }

    // Fixed per instance, so every connection gets the same answer.
    char code;
    QTcpServer server;
    // Bytes not yet used from each socket, until that socket's request has been answered.
    QHash<QTcpSocket *, QByteArray> buffers;
    // Sockets past the greeting, so a second read goes straight to parsing the request.
    QSet<QTcpSocket *> greeted;
};

// `fill` is passed through unchanged; the 500 MiB rows use it to ask for far more body than the
// few bytes given.
HostileServer::Answer hostile(HostileServer::Answer::Framing framing, const QByteArray &body, qint64 fill = 0)
{
    HostileServer::Answer answer;
    answer.framing = framing;
    answer.body = body;
    answer.fillBytes = fill;
    return answer;
}

// 524,288,000 bytes: exactly 2000 times the 262144-byte answer cap in the expected warnings, and
// 62.5 times the 8388608-byte image cap.
const qint64 FiveHundredMiB = 500ll * 1024 * 1024;

// Takes the answer by value and appends the header, so it can wrap hostile() or cutShort().
HostileServer::Answer encoded(HostileServer::Answer answer, const QByteArray &encoding)
{
    answer.headers.append(std::make_pair(QByteArray("Content-Encoding"), encoding));
    return answer;
}

// The first half of `body` under a Content-Length of the whole: a server that
// dies mid-answer.
HostileServer::Answer cutShort(const QByteArray &body)
{
    // Integer division: a 1001-byte body sends its first 500 bytes under a declared length of
    // 1001.
    HostileServer::Answer answer = hostile(HostileServer::Answer::ContentLength, body.left(body.size() / 2));
    answer.declaredLength = body.size();
    return answer;
}

HostileServer::Answer redirectTo(const QUrl &target)
{
    // A 302 with an empty body whose Location is the fully encoded target, so a redirect can point
    // at another server or scheme.
    HostileServer::Answer answer = hostile(HostileServer::Answer::ContentLength, QByteArray());
    answer.status = 302;
    answer.headers.append(std::make_pair(QByteArray("Location"), target.toEncoded()));
    return answer;
}

// A 320 x 50 banner of three frames, as an ad server sends it.
QByteArray animatedBanner()
{
    // Three solid frames of 320 × 50, each added with a delay value of 100. The bytes depend only
    // on this code, so a later call gives the same bytes to compare with what a test received.
    GifWriter writer(320, 50);
    for (const QColor colour : { QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue) }) {
        QImage frame(320, 50, QImage::Format_RGB32);
        frame.fill(colour);
        writer.addFrame(frame, 100);
    }
    return writer.finish();
}

QByteArray pngBanner()
{
    QImage image(320, 50, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // A yellow dot on every third column at row x mod 50; column 51, for example, gets row 1.
    for (int x = 0; x < image.width(); x += 3)
        image.setPixelColor(x, x % 50, Qt::yellow);
    QByteArray bytes;
    // The PNG is written into memory through a QBuffer over `bytes`.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// About 600 KiB of well-formed answer that gzip shrinks a few hundred times.
QByteArray hugeAnswer()
{
    // Each ad element is 54 bytes, so the repeat alone is 648,000 bytes, about 2.5 times the
    // 262144-byte answer cap.
    return "<response><status>success</status><ads>"
        + QByteArray("<ad id=\"1\" type=\"TXT\"><adtext>Fresh ammo</adtext></ad>").repeated(12000)
        + "</ads></response>";
}

// What a receiver of the transport's report can keep: copies.
struct Outcome
{
    // How many times the transport reported this response; every test expects exactly one, or none
    // when the request is cancelled or destroyed.
    int reports = 0;
    // -1 until a report arrives; it holds the AdResponse::Status as an int.
    int status = -1;
    int code = 0;
    QString text;
    // Copied records, so they stay readable after the response has been released.
    QList<AdRecord> ads;
};

// One line per case in the test's log: how the request ended, as an app sees it.
void printOutcome(const Outcome &outcome)
{
    // valueToKey turns the status number into its enum key name for the log.
    const char *status = QMetaEnum::fromType<AdResponse::Status>().valueToKey(outcome.status);
    qInfo().noquote() << "->" << status << outcome.code << outcome.text;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry whole server answers as data columns.
Q_DECLARE_METATYPE(HostileServer::Answer)

class tst_HttpComunicator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textAdTakesOneGet();
    void imageAdTakesTwoGets_data();
    void imageAdTakesTwoGets();
    void redirectIsFollowedWithTheSameResponse();
    void tenRedirectsAreFollowed();
    void failures_data();
    void failures();
    void textIsDecodedByDeclaredEncoding_data();
    void textIsDecodedByDeclaredEncoding();
    void zeroByteEndsTheDocument();
    void wideTextIsCutAtItsFirstNulCharacter();
    void networkErrorsPassThrough_data();
    void networkErrorsPassThrough();
    void errorTextsKeepTheQueryOut();
    void hostileAnswersEndInOneReport_data();
    void hostileAnswersEndInOneReport();
    void adRequestWithForeignSchemeFailsLater();
    void abortedReplyEndsCanceled();
    void cancelledResponseIsDroppedSilently();
    void twoRequestsInFlightAreIndependent();
    void everyHopHasItsOwnTimeout();
    void answerJustBeforeTheTimeoutIsTaken();
    void timeoutIsPreciseAndNeverEarly();
    void destroyedWithRequestsInFlight();
    void httpsNeverLeadsToHttp_data();
    void httpsNeverLeadsToHttp();
    void httpsAdLoadsItsHopsOverHttps();

private:
    // Resolves against the demo server's base URL: an absolute path replaces the base path and
    // keeps its own query.
    QUrl url(const QString &pathAndQuery) const;
    // Sets the User-Agent on the request as well, so later hops can be checked for carrying it
    // over.
    AdResponse *send(const QUrl &url);
    // Waits until the responses are released and no reply is left open.
    // Guards are taken at the call, so call it before the event loop runs.
    bool settle(const QList<QPointer<AdResponse>> &responses, int timeoutMs = 20000);

    // Recreated for each test; tests that move it to a ServerThread leave this pointer empty.
    std::unique_ptr<DemoAdServer> server;
    std::unique_ptr<HttpComunicator> comunicator;
    // Keyed by the raw pointer, which is only compared and never dereferenced after the response
    // is released.
    QHash<AdResponse *, Outcome> outcomes;
};

void tst_HttpComunicator::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // A fresh server and transport for every test, so routes and request counts never leak from
    // one case to the next.
    server = std::make_unique<DemoAdServer>();
    QVERIFY(server->listen());
    comunicator = std::make_unique<HttpComunicator>();
    comunicator->setUserAgent(QString::fromLatin1(Agent));
    outcomes.clear();
    // Made before any test connects its own handler, so the outcome is recorded before a test's
    // later handlers run.
    connect(comunicator.get(), qOverload<AdResponse *>(&HttpComunicator::finished), this,
        [this](AdResponse *response) {
            Outcome &outcome = outcomes[response];
            // Counted rather than just set, so a second report for the same response shows up as
            // reports == 2.
            ++outcome.reports;
            outcome.status = response->status();
            outcome.code = response->errorCode();
            outcome.text = response->errorString();
            // Cleared first, so a repeated report replaces the records instead of adding to them.
            outcome.ads.clear();
            for (const AdRecord *ad : response->ads())
                outcome.ads.append(*ad);
        });
}

void tst_HttpComunicator::cleanup()
{
    // Undoes the proxy that networkErrorsPassThrough sets application-wide, so later tests connect
    // directly.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // The transport goes first, so its open replies end before the server they talk to is closed.
    comunicator.reset();
    server.reset();
}

QUrl tst_HttpComunicator::url(const QString &pathAndQuery) const
{
    return server->baseUrl().resolved(QUrl(pathAndQuery));
}

AdResponse *tst_HttpComunicator::send(const QUrl &target)
{
    QNetworkRequest request(target);
    request.setRawHeader("User-Agent", Agent);
    return comunicator->sendRequest(request);
}

bool tst_HttpComunicator::settle(const QList<QPointer<AdResponse>> &responses, int timeoutMs)
{
    // Done when every guarded response has been deleted and the transport holds no QNetworkReply
    // child.
    const auto settled = [&] {
        for (const QPointer<AdResponse> &guard : responses)
            if (!guard.isNull())
                return false;
        return comunicator->findChildren<QNetworkReply *>().isEmpty();
    };
    // Event driven rather than polled, so each case costs its round trips only.
    QTimer deadline;
    // The single-shot deadline also wakes the wait below when no other event comes, so the loop
    // can end on time.
    deadline.setSingleShot(true);
    deadline.start(timeoutMs);
    while (!settled() && deadline.isActive()) {
        // Blocks until an event arrives instead of spinning.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Deferred deletes are delivered by hand, since processEvents called here does not run
        // deleteLater for objects at this loop level, and the guards would never become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Checked once more, so a state reached on the very last pass still counts.
    return settled();
}

void tst_HttpComunicator::textAdTakesOneGet()
{
    AdResponse *response = send(url(QStringLiteral("/oapi/reqAd.jsp?format=TXT")));
    // The response comes back synchronously, still waiting for its header; the report comes later
    // from the event loop.
    QCOMPARE(response->status(), AdResponse::ReceiveAdHeader);
    QCOMPARE(response->parent(), comunicator.get());
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Finished));
    QCOMPARE(outcome.ads.size(), 1);
    QCOMPARE(outcome.ads.first().type, QStringLiteral("TXT"));
    QVERIFY(!outcome.ads.first().adText.isEmpty());
    // A text ad carries its text and no downloaded content.
    QVERIFY(outcome.ads.first().content.isEmpty());
    QCOMPARE(server->requestCount(), 1);
}

void tst_HttpComunicator::imageAdTakesTwoGets_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png") << "PNG" << QByteArray("\x89PNG");
    QTest::newRow("animated gif") << "GIF" << QByteArray("GIF89a");
}

void tst_HttpComunicator::imageAdTakesTwoGets()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, magic);
    // The house rotation starts with a text ad; "format" picks image ads only.
    AdResponse *response = send(url(QStringLiteral("/oapi/reqAd.jsp?format=") + format));
    QSignalSpy contentState(response, &AdResponse::finished);
    QVERIFY(contentState.isValid());
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Finished));
    QCOMPARE(server->requestCount(), 2);
    // The second request is the image hop; mid(8) strips the 8-character "/images/" prefix to get
    // the house ad's name.
    const DemoAdServer::Request imageRequest = server->requests().at(1);
    QVERIFY(imageRequest.path().startsWith(QLatin1String("/images/")));
    QCOMPARE(imageRequest.header("User-Agent"), Agent);
    const QByteArray content = outcome.ads.first().content;
    QVERIFY(content.startsWith(magic));
    // The received bytes must match the house image byte for byte.
    QCOMPARE(content, server->houseAds().image(imageRequest.path().mid(8)));
}

void tst_HttpComunicator::redirectIsFollowedWithTheSameResponse()
{
    // "%2B" must reach the redirect target unchanged, not be decoded to a literal plus.
    AdResponse *response = send(url(QStringLiteral("/mode/redirect/oapi/reqAd.jsp?format=TXT&k=a%2Bb")));
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Finished));
    QCOMPARE(server->requestCount(), 2);
    const DemoAdServer::Request followed = server->requests().at(1);
    QCOMPARE(followed.path(), QStringLiteral("/oapi/reqAd.jsp"));
    QCOMPARE(followed.rawQuery(), QByteArray("format=TXT&k=a%2Bb"));
    QCOMPARE(followed.header("User-Agent"), Agent);
}

void tst_HttpComunicator::tenRedirectsAreFollowed()
{
    // /hop/1 -> /hop/2 -> ... -> /hop/10 -> /ad: ten redirects, the most allowed.
    for (int hop = 1; hop <= 10; ++hop)
        server->setRoute(QStringLiteral("/hop/%1").arg(hop),
            reply("", 302, hop < 10 ? QByteArray::number(hop + 1) : QByteArray("/ad")));
    server->setRoute(QStringLiteral("/ad"), reply(textAd("end of the road")));
    AdResponse *response = send(url(QStringLiteral("/hop/1")));
    QVERIFY(settle({ response }));
    QCOMPARE(outcomes.value(response).status, int(AdResponse::Finished));
    QCOMPARE(server->requestCount(), 11);
}

void tst_HttpComunicator::failures_data()
{
    // The codes below -100, -102 and -105 are the transport's own; others are Qt's enum values.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // "*" for any non-empty text
    QTest::addColumn<int>("requests");
    // An unanchored regular expression, so a '.' matches any one character, such as a quote around
    // the scheme; ".. link" matches an empty scheme in quotes.
    QTest::addColumn<QString>("warning"); // the library's expected warning, if any

    // Our own codes.
    QTest::newRow("answer of zero bytes")
        << "/mode/nocontent/oapi/reqAd.jsp" << -100 << "No content in server response." << 1 << QString();
    QTest::newRow("image of zero bytes")
        << "/imageless" << -100 << "No content in server response." << 2 << QString();
    QTest::newRow("no ad in the answer")
        << "/mode/emptylist/oapi/reqAd.jsp" << -102 << "No ads received" << 1 << QString();
    QTest::newRow("redirect to the same URL")
        << "/mode/redirectself/oapi/reqAd.jsp?a=1" << -102 << "Bad server response" << 1 << QString();
    QTest::newRow("relative redirect to the same URL")
        << "/loop/self" << -102 << "Bad server response" << 1 << QString();
    // 11 requests: the first one plus ten redirects followed; the eleventh Location is refused
    // without a request.
    QTest::newRow("redirect chain is capped")
        << "/mode/redirectloop/oapi/reqAd.jsp" << -102 << "Too many redirects" << 11 << QString();
    QTest::newRow("redirect to a local file")
        << "/to-file" << -102 << "Unsupported link" << 1 << QStringLiteral("refusing to fetch .file. link");
    QTest::newRow("image link to a local file") << "/file-image" << -102 << "Unsupported link" << 1
                                                << QStringLiteral("refusing to fetch .file. link");
    QTest::newRow("image link as data URL") << "/data-image" << -102 << "Unsupported link" << 1
                                            << QStringLiteral("refusing to fetch .data. link");
    QTest::newRow("image ad without link")
        << "/no-link" << -102 << "Unsupported link" << 1 << QStringLiteral("refusing to fetch .. link");
    // "\\d+" accepts any reported byte count; only the cap in the text is fixed.
    QTest::newRow("answer too large") << "/huge-answer" << -102 << "Server response too large" << 1
                                      << QStringLiteral("server answer of \\d+ bytes exceeds 262144");
    QTest::newRow("image too large") << "/huge-image-ad" << -102 << "Server response too large" << 2
                                     << QStringLiteral("server answer of \\d+ bytes exceeds 8388608");

    // The reader's codes.
    QTest::newRow("malformed XML") << "/mode/malformed/oapi/reqAd.jsp"
                                   << int(QXmlStreamReader::PrematureEndOfDocumentError)
                                   << "Premature end of document." << 1 << QString();
    QTest::newRow("text element holding an element")
        << "/child-in-text" << int(QXmlStreamReader::UnexpectedElementError) << "Expected character data."
        << 1 << QString();
    // The server's codes.
    QTest::newRow("server reports failure")
        << "/mode/failure/oapi/reqAd.jsp" << 7 << "No ad available for this ad space" << 1 << QString();
    // The network layer's codes, as Qt numbers them.
    QTest::newRow("500 answer") << "/mode/servererror/oapi/reqAd.jsp"
                                << int(QNetworkReply::InternalServerError) << "*" << 1 << QString();
    QTest::newRow("404 answer") << "/mode/notfound/oapi/reqAd.jsp" << int(QNetworkReply::ContentNotFoundError)
                                << "*" << 1 << QString();
    QTest::newRow("image 404") << "/missing-image" << int(QNetworkReply::ContentNotFoundError) << "*" << 2
                               << QString();
}

void tst_HttpComunicator::failures()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, requests);
    QFETCH(QString, warning);
    // Any unannounced warning fails the test because of init's failOnWarning, so each row names
    // the one warning it expects.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

    // Every route is set on every row; only `path` decides which ones a row reaches.
    server->setRoute(QStringLiteral("/imageless"), reply(imageAd("empty.png")));
    // "empty.png" in an answer from /imageless resolves to /empty.png.
    server->setRoute(QStringLiteral("/empty.png"), reply(QByteArray()));
    // "self" resolves against /loop/self to the same URL.
    server->setRoute(QStringLiteral("/loop/self"), reply("", 302, "self"));
    server->setRoute(QStringLiteral("/to-file"), reply("", 302, "file:///etc/passwd"));
    server->setRoute(QStringLiteral("/file-image"), reply(imageAd("file:///etc/hostname")));
    server->setRoute(QStringLiteral("/data-image"), reply(imageAd("data:image/png;base64,iVBORw0KGgo=")));
    server->setRoute(QStringLiteral("/no-link"), reply(imageAd("")));
    server->setRoute(QStringLiteral("/huge-answer"),
        reply(textAd(QByteArray(HttpComunicator::MaxAnswerBytes + 1024, 'z'))));
    server->setRoute(QStringLiteral("/huge-image-ad"), reply(imageAd("/huge.png")));
    server->setRoute(
        QStringLiteral("/huge.png"), reply(QByteArray(HttpComunicator::MaxImageBytes + 1024, 'x')));
    // The <b> element inside adtext is what the reader's UnexpectedElementError row expects.
    server->setRoute(QStringLiteral("/child-in-text"), reply(textAd("Brains <b>now</b>")));
    server->setRoute(QStringLiteral("/missing-image"), reply(imageAd("/images/nothing-here.png")));

    AdResponse *response = send(url(path));
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Error));
    QCOMPARE(outcome.code, code);
    if (text == QLatin1String("*"))
        QVERIFY(!outcome.text.isEmpty());
    else
        QCOMPARE(outcome.text, text);
    // Image rows expect 2 requests, because the failure comes on the image hop.
    QCOMPARE(server->requestCount(), requests);
}

void tst_HttpComunicator::textIsDecodedByDeclaredEncoding_data()
{
    QTest::addColumn<QByteArray>("body");
    const QString text = QStringLiteral("Café Cadavre: brains à la crème");
    // Without a declaration the bytes are read as UTF-8; the Latin-1 row has different bytes but
    // must give the same text.
    QTest::newRow("UTF-8 without declaration") << textAd(text.toUtf8());
    QTest::newRow("Latin-1 declared")
        << ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + textAd(text.toLatin1()));
}

void tst_HttpComunicator::textIsDecodedByDeclaredEncoding()
{
    QFETCH(QByteArray, body);
    server->setRoute(QStringLiteral("/ad"), reply(body));
    AdResponse *response = send(url(QStringLiteral("/ad")));
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.status, int(AdResponse::Finished));
    QCOMPARE(outcome.ads.first().adText, QStringLiteral("Café Cadavre: brains à la crème"));
}

void tst_HttpComunicator::zeroByteEndsTheDocument()
{
    // sizeof(...) - 1 drops the literal's own terminator and keeps the zero byte written inside
    // it.
    static const char tailBytes[] = "\0<<garbage";
    static const char middleBytes[] = "<response><ad type=\"TXT\"><adtext>cut\0</adtext></ad></response>";
    server->setRoute(
        QStringLiteral("/tail"), reply(textAd("clean") + QByteArray(tailBytes, sizeof(tailBytes) - 1)));
    server->setRoute(QStringLiteral("/middle"), reply(QByteArray(middleBytes, sizeof(middleBytes) - 1)));
    // Both requests run at once, and settle waits for both.
    AdResponse *tail = send(url(QStringLiteral("/tail")));
    AdResponse *middle = send(url(QStringLiteral("/middle")));
    QVERIFY(settle({ tail, middle }));
    // The zero byte comes after a complete document, so the ad is taken.
    QCOMPARE(outcomes.value(tail).status, int(AdResponse::Finished));
    QCOMPARE(outcomes.value(tail).ads.first().adText, QStringLiteral("clean"));
    // Here the zero byte comes before the closing tags, so the reader reaches the end of input
    // inside the document.
    QCOMPARE(outcomes.value(middle).status, int(AdResponse::Error));
    QCOMPARE(outcomes.value(middle).code, int(QXmlStreamReader::PrematureEndOfDocumentError));
}

void tst_HttpComunicator::wideTextIsCutAtItsFirstNulCharacter()
{
    // Half the bytes of a UTF-16 text are zero: the cut comes after decoding.
    const QString answer = QStringLiteral("<response><ad type=\"TXT\"><adtext>wide</adtext></ad></response>");
    // With the BOM written, the bytes declare UTF-16LE themselves.
    QStringEncoder encode(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The NUL character is encoded like the others, as two zero bytes.
    const QByteArray body = encode(answer + QChar(0) + QStringLiteral("<<garbage"));
    server->setRoute(QStringLiteral("/wide"), reply(body));
    AdResponse *response = send(url(QStringLiteral("/wide")));
    QVERIFY(settle({ response }));
    // The ad must be found, so the cut happens at the decoded NUL character and not at the first
    // zero byte.
    QCOMPARE(outcomes.value(response).status, int(AdResponse::Finished));
    QCOMPARE(outcomes.value(response).ads.first().adText, QStringLiteral("wide"));
}

void tst_HttpComunicator::networkErrorsPassThrough_data()
{
    QTest::addColumn<char>("proxyAnswer");
    QTest::addColumn<int>("code");
    QTest::newRow("host not found") << RefusingProxy::HostUnreachable
                                    << int(QNetworkReply::HostNotFoundError);
    QTest::newRow("connection refused")
        << RefusingProxy::ConnectionRefused << int(QNetworkReply::ConnectionRefusedError);
}

void tst_HttpComunicator::networkErrorsPassThrough()
{
    QFETCH(char, proxyAnswer);
    QFETCH(int, code);
    // Lives on the stack for this test; settle finishes before it is destroyed.
    RefusingProxy proxy(proxyAnswer);
    QVERIFY(proxy.listen());
    QNetworkProxy::setApplicationProxy(proxy.proxy());
    // The ".invalid" top-level domain never resolves, yet the error comes from the proxy's reply
    // code.
    AdResponse *response = send(QUrl(QStringLiteral("http://no-such-host.invalid/oapi/reqAd.jsp")));
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Error));
    QCOMPARE(outcome.code, code);
    QVERIFY(!outcome.text.isEmpty());
}

void tst_HttpComunicator::errorTextsKeepTheQueryOut()
{
    // The query carries the device's and the session's identifiers.
    AdResponse *response
        = send(url(QStringLiteral("/mode/notfound/oapi/reqAd.jsp?ownid=0123secret&session=4567secret")));
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    // The request is meant to fail: the error text is what gets checked.
    QCOMPARE(outcome.code, int(QNetworkReply::ContentNotFoundError));
    // The text must still name the host and the path, just not the query.
    QVERIFY2(outcome.text.contains(QLatin1String("127.0.0.1")), qPrintable(outcome.text));
    QVERIFY2(outcome.text.contains(QLatin1String("/mode/notfound/oapi/reqAd.jsp")), qPrintable(outcome.text));
    QVERIFY2(!outcome.text.contains(QLatin1String("secret")), qPrintable(outcome.text));
    // Even the '?' separator must be missing, not only the values.
    QVERIFY2(!outcome.text.contains(QLatin1Char('?')), qPrintable(outcome.text));
}

void tst_HttpComunicator::hostileAnswersEndInOneReport_data()
{
    using Answer = HostileServer::Answer;
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<Answer>("image"); // served when the answer is an image ad
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    // A quarter of a second where the time-out is what must end the request;
    // far longer where something else must end it first.
    QTest::addColumn<int>("timeoutMs");

    // The image rows serve this as /ad; the transport then fetches /image from the same server.
    const QByteArray imageAnswer = imageAd("/image");
    // A default Answer for rows that never reach an image hop.
    const Answer none;
    const int error = AdResponse::Error;
    const QString tooLarge = QStringLiteral("Server response too large");
    const QString answerCap = QStringLiteral("bytes exceeds 262144");
    const QString imageCap = QStringLiteral("bytes exceeds 8388608");

    // Bodies far beyond the caps, in every framing: the request ends at the cap.
    QTest::newRow("chunked 500 MiB answer") << hostile(Answer::Chunked, "<r>", FiveHundredMiB) << none
                                            << error << -102 << tooLarge << answerCap << 5000;
    QTest::newRow("close-delimited 500 MiB answer") << hostile(Answer::CloseDelimited, "<r>", FiveHundredMiB)
                                                    << none << error << -102 << tooLarge << answerCap << 5000;
    QTest::newRow("500 MiB answer with its length") << hostile(Answer::ContentLength, "<r>", FiveHundredMiB)
                                                    << none << error << -102 << tooLarge << answerCap << 5000;
    QTest::newRow("chunked 500 MiB image")
        << hostile(Answer::ContentLength, imageAnswer) << hostile(Answer::Chunked, "GIF89a", FiveHundredMiB)
        << error << -102 << tooLarge << imageCap << 5000;
    QTest::newRow("close-delimited 500 MiB image")
        << hostile(Answer::ContentLength, imageAnswer)
        << hostile(Answer::CloseDelimited, "GIF89a", FiveHundredMiB) << error << -102 << tooLarge << imageCap
        << 5000;
    QTest::newRow("500 MiB image with its length") << hostile(Answer::ContentLength, imageAnswer)
                                                   << hostile(Answer::ContentLength, "GIF89a", FiveHundredMiB)
                                                   << error << -102 << tooLarge << imageCap << 5000;

    // 16 MiB of zeros deflated to a few KiB; Qt's bomb check ends it early,
    // and it is too large like any other answer past the cap.
    Answer bomb = hostile(Answer::ContentLength, qCompress(QByteArray(16 * 1024 * 1024, '\0'), 9).mid(4));
    bomb.headers.append(std::make_pair(QByteArray("Content-Encoding"), QByteArray("deflate")));
    const QString inflatesPast = QStringLiteral("inflates past");
    QTest::newRow("deflate bomb") << bomb << none << error << -102 << tooLarge << inflatesPast << 5000;
    QTest::newRow("valid 600 KiB answer gzipped a few hundred to one")
        << encoded(hostile(Answer::ContentLength, gzipped(hugeAnswer())), "gzip") << none << error << -102
        << tooLarge << inflatesPast << 5000;
    QTest::newRow("valid 600 KiB answer as x-gzip")
        << encoded(hostile(Answer::ContentLength, gzipped(hugeAnswer())), "x-gzip") << none << error << -102
        << tooLarge << inflatesPast << 5000;

    // Encodings: the old name of gzip is gzip; what cannot be decoded says so.
    const int finished = AdResponse::Finished;
    // x-gzip must decode like gzip, giving status Finished and code 0.
    QTest::newRow("text ad as x-gzip")
        << encoded(hostile(Answer::ContentLength, gzipped(textAd("zipped"))), "x-gzip") << none << finished
        << 0 << QString() << QString() << 5000;
    // chopped(12) removes the gzip trailer's 8 bytes and 4 bytes before them, and the close leaves
    // the stream unfinished.
    QTest::newRow("x-gzip answer whose stream never ends")
        << encoded(hostile(Answer::CloseDelimited, gzipped(textAd("zipped")).chopped(12)), "x-gzip") << none
        << error << -102 << "Server response incomplete" << QString() << 5000;
    // A plain body labelled x-gzip cannot be decoded and must fail as damaged.
    QTest::newRow("x-gzip answer that is no gzip")
        << encoded(hostile(Answer::ContentLength, textAd("plain")), "x-gzip") << none << error << -102
        << "Server response damaged" << QString() << 5000;
    // The expected text names the unsupported encoding as the header gave it.
    QTest::newRow("answer in an encoding nobody decodes")
        << encoded(hostile(Answer::ContentLength, "\x1f\x9d\x90<response>"), "compress") << none << error
        << -102 << "Unsupported content encoding compress"
        << "unsupported encoding" << 5000;

    // Images cut short, however they were framed, are never ads.
    const QByteArray gif = animatedBanner();
    const QByteArray png = pngBanner();
    const QString incomplete = QStringLiteral("Image incomplete");
    // cutShort sends half of the gzipped image under the full length, so the server closes early.
    QTest::newRow("gzipped GIF cut short")
        << hostile(Answer::ContentLength, imageAnswer) << encoded(cutShort(gzipped(gif)), "gzip") << error
        << -102 << incomplete << QString() << 5000;
    QTest::newRow("gzipped PNG cut short")
        << hostile(Answer::ContentLength, imageAnswer) << encoded(cutShort(gzipped(png)), "gzip") << error
        << -102 << incomplete << QString() << 5000;
    // For this row and the x-gzip PNG row the expected code is Qt's RemoteHostClosedError, not the
    // transport's -102.
    QTest::newRow("GIF cut short") << hostile(Answer::ContentLength, imageAnswer) << cutShort(gif) << error
                                   << int(QNetworkReply::RemoteHostClosedError) << "*" << QString() << 5000;
    QTest::newRow("x-gzip PNG cut short")
        << hostile(Answer::ContentLength, imageAnswer) << encoded(cutShort(gzipped(png)), "x-gzip") << error
        << int(QNetworkReply::RemoteHostClosedError) << "*" << QString() << 5000;
    // Served whole under its true length: the transfer completes but the image itself ends early.
    QTest::newRow("GIF file that was cut before it was served")
        << hostile(Answer::ContentLength, imageAnswer) << hostile(Answer::ContentLength, gif.chopped(200))
        << error << -102 << incomplete << QString() << 5000;
    // 12 bytes are the size of PNG's closing IEND chunk.
    QTest::newRow("PNG file without its end")
        << hostile(Answer::ContentLength, imageAnswer) << hostile(Answer::ContentLength, png.chopped(12))
        << error << -102 << incomplete << QString() << 5000;
    // A finished image row; the test body compares its content with a fresh banner.
    QTest::newRow("whole gzipped GIF") << hostile(Answer::ContentLength, imageAnswer)
                                       << encoded(hostile(Answer::ContentLength, gzipped(gif)), "gzip")
                                       << finished << 0 << QString() << QString() << 5000;
    QTest::newRow("whole x-gzip PNG") << hostile(Answer::ContentLength, imageAnswer)
                                      << encoded(hostile(Answer::ContentLength, gzipped(png)), "x-gzip")
                                      << finished << 0 << QString() << QString() << 5000;

    // Error texts never end in a colon with nothing after it.
    Answer noPhrase = hostile(Answer::ContentLength, "gone");
    noPhrase.status = 404;
    noPhrase.reason = QByteArray();
    QTest::newRow("not found, without a reason phrase")
        << noPhrase << none << error << int(QNetworkReply::ContentNotFoundError) << "*" << QString() << 5000;

    // Tiny files that declare huge canvases are refused before decoding.
    QTest::newRow("GIF of 4000 x 4000")
        << hostile(Answer::ContentLength, imageAnswer)
        << hostile(Answer::ContentLength, gifCanvas(4000, 4000)) << error << -102 << "Image too large"
        << "refusing image" << 5000;
    QTest::newRow("GIF screen of 4000 x 4000 around a 1 x 1 frame")
        << hostile(Answer::ContentLength, imageAnswer)
        << hostile(Answer::ContentLength, gifScreen(4000, 4000)) << error << -102 << "Image too large"
        << "refusing image" << 5000;
    QTest::newRow("PNG of 8000 x 8000")
        << hostile(Answer::ContentLength, imageAnswer)
        << hostile(Answer::ContentLength, pngCanvas(8000, 8000)) << error << -102 << "Image too large"
        << "refusing image" << 5000;
    // Only 100,000 pixels, but one side is huge; it must be refused as well.
    QTest::newRow("PNG of 1 x 100000")
        << hostile(Answer::ContentLength, imageAnswer) << hostile(Answer::ContentLength, pngCanvas(1, 100000))
        << error << -102 << "Image too large"
        << "refusing image" << 5000;

    // Costly documents.
    QTest::newRow("elements nested 80000 deep")
        << hostile(Answer::ContentLength, QByteArray("<a>").repeated(80000)) << none << error
        << int(QXmlStreamReader::CustomError) << "Elements nested too deeply" << QString() << 5000;
    // Not an error: the ad arrives, and the banner shows what fits.
    QTest::newRow("text ad just under the cap")
        << hostile(Answer::ContentLength, textAd(QByteArray(HttpComunicator::MaxAnswerBytes - 200, 'W')))
        << none << int(AdResponse::Finished) << 0 << QString() << QString() << 5000;

    // Answers that never end, or never begin.
    Answer drip = hostile(Answer::ContentLength, textAd("slowly"));
    // textAd("slowly") is 106 bytes, so at a byte per 10 ms the body needs over a second. A -105
    // within the 250 ms limit shows arriving bytes do not restart the time-out.
    drip.dripMs = 10;
    QTest::newRow("answer dripping a byte at a time")
        << drip << none << error << -105 << "Request timed out" << QString() << 250;
    // A default Answer marked silent sends nothing at all.
    Answer silent;
    silent.silent = true;
    QTest::newRow("silence") << silent << none << error << -105 << "Request timed out" << QString() << 250;
    // The header's bytes are read, then nothing more comes and the connection
    // stays open: only the time-out can end it. (Qt's network thread reads a
    // header byte by byte; perf-bench --only hostile shows an endless one.)
    Answer endlessHead = hostile(Answer::EndlessHead, QByteArray(), 128 * 1024);
    endlessHead.holdOpen = true;
    QTest::newRow("header that never ends")
        << endlessHead << none << error << -105 << "Request timed out" << QString() << 250;
    // The same header, then the server closes: the close ends it (Qt tries
    // the request again a few times first).
    QTest::newRow("header cut off by the server")
        << hostile(Answer::EndlessHead, QByteArray(), 128 * 1024) << none << error
        << int(QNetworkReply::RemoteHostClosedError) << "*" << QString() << 10000;
    // The connection is closed at once without an answer.
    Answer closed;
    closed.closeAtOnce = true;
    QTest::newRow("closed without a word")
        << closed << none << error << int(QNetworkReply::RemoteHostClosedError) << "*" << QString() << 10000;
}

void tst_HttpComunicator::hostileAnswersEndInOneReport()
{
    QFETCH(HostileServer::Answer, answer);
    QFETCH(HostileServer::Answer, image);
    QFETCH(int, status);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    QFETCH(int, timeoutMs);
    // The same rule as in failures: a row's warning must be announced before the request.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

    // A server of its own per row, so the 500 MiB rows cannot disturb the demo server.
    HostileServer hostileServer;
    QVERIFY(hostileServer.listen());
    hostileServer.setAnswer(QStringLiteral("/ad"), answer);
    hostileServer.setAnswer(QStringLiteral("/image"), image);
    // The row's time-out; settle gets 10 s more so a stuck request shows as a failure and not a
    // hang.
    comunicator->setReplyTimeout(timeoutMs);
    AdResponse *response = send(hostileServer.baseUrl().resolved(QUrl(QStringLiteral("/ad"))));
    QVERIFY(settle({ response }, timeoutMs + 10000));
    const Outcome outcome = outcomes.value(response);
    printOutcome(outcome);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.code, code);
    if (text == QLatin1String("*"))
        QVERIFY(!outcome.text.isEmpty());
    else
        QCOMPARE(outcome.text, text);
    QVERIFY2(!outcome.text.trimmed().endsWith(QLatin1Char(':')), qPrintable(outcome.text));
    // Only image ads are checked here; a finished TXT ad carries no content.
    if (status == AdResponse::Finished && outcome.ads.first().type != QLatin1String("TXT"))
        QVERIFY(
            outcome.ads.first().content == animatedBanner() || outcome.ads.first().content == pngBanner());
    // The client stopped taking what it did not want: loopback and socket
    // buffers hold a few MiB, nothing near the 500 MiB on offer.
    QVERIFY2(hostileServer.bytesProduced() < 64 * 1024 * 1024,
        qPrintable(QString::number(hostileServer.bytesProduced())));
}

void tst_HttpComunicator::adRequestWithForeignSchemeFailsLater()
{
    // The exact warning text is expected.
    QTest::ignoreMessage(QtWarningMsg, "refusing ad request with scheme \"file\"");
    AdResponse *response = send(QUrl(QStringLiteral("file:///etc/passwd")));
    // The caller holds the pointer before anything is reported.
    QCOMPARE(outcomes.value(response).reports, 0);
    QCOMPARE(response->status(), AdResponse::ReceiveAdHeader);
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.code, -102);
    QVERIFY(outcome.ads.isEmpty());
}

void tst_HttpComunicator::abortedReplyEndsCanceled()
{
    server->setRoute(QStringLiteral("/never"), hanging());
    QSignalSpy arrived(server.get(), &DemoAdServer::requestReceived);
    QVERIFY(arrived.isValid());
    AdResponse *response = send(url(QStringLiteral("/never")));
    // Waits until the request has reached the server, so one open reply exists to abort.
    QVERIFY(arrived.wait(20000));
    const QList<QNetworkReply *> replies = comunicator->findChildren<QNetworkReply *>();
    QCOMPARE(replies.size(), 1);
    // Aborting from outside must end the response as Canceled with one report.
    replies.first()->abort();
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Canceled));
}

void tst_HttpComunicator::cancelledResponseIsDroppedSilently()
{
    // A 200 ms delay, so the answer is still pending when cancel() runs.
    server->setRoute(QStringLiteral("/late"), delayed(reply(textAd("too late")), 200));
    AdResponse *response = send(url(QStringLiteral("/late")));
    QSignalSpy own(response, &AdResponse::finished);
    QVERIFY(own.isValid());
    response->cancel();
    // cancel() emits the response's own finished signal at once, before any event loop runs.
    QCOMPARE(own.count(), 1);
    // Released once its reply has ended, without a report.
    QVERIFY(settle({ response }));
    QCOMPARE(server->requestCount(), 1);
    // The transport never reports a cancelled response.
    QCOMPARE(outcomes.value(response).reports, 0);
}

void tst_HttpComunicator::twoRequestsInFlightAreIndependent()
{
    // Far longer than the fast one's round trip takes on a busy machine.
    server->setRoute(QStringLiteral("/slow"), delayed(reply(textAd("slow")), 1500));
    server->setRoute(QStringLiteral("/fast"), reply(textAd("fast")));
    QList<AdResponse *> order;
    // Connected after init's handler, so it sees the responses in report order.
    connect(comunicator.get(), qOverload<AdResponse *>(&HttpComunicator::finished), this,
        [&](AdResponse *response) { order << response; });
    AdResponse *slow = send(url(QStringLiteral("/slow")));
    AdResponse *fast = send(url(QStringLiteral("/fast")));
    QVERIFY(slow != fast);
    QVERIFY(settle({ slow, fast }));
    // The fast one must be reported first although it was sent second.
    QCOMPARE(order, QList<AdResponse *>({ fast, slow }));
    QCOMPARE(outcomes.value(slow).ads.first().adText, QStringLiteral("slow"));
    QCOMPARE(outcomes.value(fast).ads.first().adText, QStringLiteral("fast"));
    QCOMPARE(outcomes.value(slow).reports, 1);
    QCOMPARE(outcomes.value(fast).reports, 1);
}

void tst_HttpComunicator::everyHopHasItsOwnTimeout()
{
    // Each hop answers at a little more than half the time-out: 1.4 s of room
    // under it, and the two hops together take longer than one time-out. The
    // server keeps its time on its own thread.
    comunicator->setReplyTimeout(3000);
    const int hopMs = 1600;
    server->setRoute(QStringLiteral("/silent"), hanging());
    server->setRoute(QStringLiteral("/redirect-to-silence"), reply("", 302, "/silent"));
    server->setRoute(QStringLiteral("/silent-image-ad"), reply(imageAd("/silent")));
    server->setRoute(QStringLiteral("/hop-a"), delayed(reply("", 302, "/hop-b"), hopMs));
    server->setRoute(QStringLiteral("/hop-b"), delayed(reply(textAd("patience")), hopMs));
    const QUrl base = server->baseUrl();
    // The server moves to its own thread and the member is left empty, so base is read before the
    // handover.
    const ServerThread serverThread(server.release());

    QElapsedTimer clock;
    clock.start();
    qint64 patientReportedAfter = -1;
    AdResponse *patient = nullptr;
    connect(comunicator.get(), qOverload<AdResponse *>(&HttpComunicator::finished), this,
        [&](AdResponse *response) {
            if (response == patient)
                patientReportedAfter = clock.elapsed();
        });
    // Three ways to stall one hop: a silent header, a redirect to silence, and an ad whose image
    // is silent.
    AdResponse *header = send(base.resolved(QUrl(QStringLiteral("/silent"))));
    AdResponse *redirected = send(base.resolved(QUrl(QStringLiteral("/redirect-to-silence"))));
    AdResponse *image = send(base.resolved(QUrl(QStringLiteral("/silent-image-ad"))));
    patient = send(base.resolved(QUrl(QStringLiteral("/hop-a"))));
    // 30 s of room for 3 s time-outs and two 1.6 s hops.
    QVERIFY(settle({ header, redirected, image, patient }, 30000));

    for (AdResponse *response : { header, redirected, image }) {
        const Outcome outcome = outcomes.value(response);
        QCOMPARE(outcome.reports, 1); // the abort adds no second report
        QCOMPARE(outcome.status, int(AdResponse::Error));
        QCOMPARE(outcome.code, -105);
        QCOMPARE(outcome.text, QStringLiteral("Request timed out"));
    }
    QCOMPARE(outcomes.value(patient).reports, 1);
    QCOMPARE(outcomes.value(patient).status, int(AdResponse::Finished));
    QCOMPARE(outcomes.value(patient).ads.first().adText, QStringLiteral("patience"));
    // The whole request outlived one time-out: the time-out is per hop.
    QVERIFY2(patientReportedAfter > comunicator->replyTimeout(),
        qPrintable(QString::number(patientReportedAfter)));
}

void tst_HttpComunicator::answerJustBeforeTheTimeoutIsTaken()
{
    // The default time-out, which the 4000 ms delay is measured against.
    QCOMPARE(comunicator->replyTimeout(), 5000);
    // At four fifths of the real time-out, from a server on its own thread:
    // late in the wait, with a second of room however busy this thread is.
    server->setRoute(QStringLiteral("/late"), delayed(reply(textAd("just in time")), 4000));
    const QUrl late = url(QStringLiteral("/late"));
    // On its own thread the server's delay is kept however busy this thread gets.
    const ServerThread serverThread(server.release());
    AdResponse *response = send(late);
    QVERIFY(settle({ response }, 30000));
    QCOMPARE(outcomes.value(response).status, int(AdResponse::Finished));
    QCOMPARE(outcomes.value(response).ads.first().adText, QStringLiteral("just in time"));
}

void tst_HttpComunicator::timeoutIsPreciseAndNeverEarly()
{
    comunicator->setReplyTimeout(300);
    server->setRoute(QStringLiteral("/silent"), hanging());
    QElapsedTimer clock;
    clock.start();
    AdResponse *response = send(url(QStringLiteral("/silent")));
    // A coarse timer may fire up to 5 % early.
    // The reply's own time-out, among Qt's internal timers of the reply.
    QList<QTimer *> timers;
    // Direct QTimer children of each reply with the 300 ms interval; exactly one is expected.
    for (QNetworkReply *reply : comunicator->findChildren<QNetworkReply *>())
        for (QTimer *timer : reply->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
            if (timer->interval() == 300)
                timers += timer;
    QCOMPARE(timers.size(), 1);
    // A PreciseTimer may not fire early, as a coarse one may.
    QCOMPARE(timers.first()->timerType(), Qt::PreciseTimer);
    qint64 reportedAfter = -1;
    connect(comunicator.get(), qOverload<AdResponse *>(&HttpComunicator::finished), this,
        [&](AdResponse *) { reportedAfter = clock.elapsed(); });
    QVERIFY(settle({ response }));
    QCOMPARE(outcomes.value(response).code, -105);
    // Only a lower bound: a loaded machine may report late, never early.
    QVERIFY2(reportedAfter >= 300, qPrintable(QString::number(reportedAfter)));
}

void tst_HttpComunicator::destroyedWithRequestsInFlight()
{
    server->setRoute(QStringLiteral("/never"), hanging());
    server->setRoute(QStringLiteral("/silent-image-ad"), reply(imageAd("/never")));
    QSignalSpy arrived(server.get(), &DemoAdServer::requestReceived);
    QVERIFY(arrived.isValid());
    const QPointer<AdResponse> header = send(url(QStringLiteral("/never")));
    const QPointer<AdResponse> image = send(url(QStringLiteral("/silent-image-ad")));
    // Three requests: /never, the image ad, and its image hop to /never.
    QTRY_COMPARE(arrived.count(), 3);
    // The image ad is waiting on its image hop.
    QCOMPARE(image->status(), AdResponse::ReceiveAdContent);
    // Pending responses go with the transport, without a report or a crash.
    comunicator.reset();
    QVERIFY(header.isNull());
    QVERIFY(image.isNull());
    // Not one report is made during destruction.
    QVERIFY(outcomes.isEmpty());
}

void tst_HttpComunicator::httpsNeverLeadsToHttp_data()
{
    QTest::addColumn<QString>("path"); // on the https server
    QTest::addColumn<QString>("text");
    QTest::addRow("redirect to http") << "/redirect-to-http"
                                      << "Redirect from https to http refused";
    QTest::addRow("image link over http") << "/ad-with-http-image"
                                          << "Image over http refused for an https ad";
    QTest::addRow("image redirected to http") << "/ad-with-https-image"
                                              << "Redirect from https to http refused";
}

void tst_HttpComunicator::httpsNeverLeadsToHttp()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    // Anchored at the start, so any warning beginning with "refusing" is accepted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^refusing")));
    const ThrowawayTls tls;
    QVERIFY2(tls.isValid(), qPrintable(tls.error()));
    HostileServer secure;
    QVERIFY(secure.listen(tls.serverConfiguration()));
    HostileServer plain;
    // A plain-http server that must never see a request.
    QVERIFY(plain.listen());
    using Answer = HostileServer::Answer;
    // Builds an absolute URL on either server.
    const auto at = [](const HostileServer &server, const char *where) {
        return server.baseUrl().resolved(QUrl(QString::fromLatin1(where)));
    };
    plain.setAnswer(QStringLiteral("/ad"), hostile(Answer::ContentLength, textAd("in the clear")));
    plain.setAnswer(QStringLiteral("/image"), hostile(Answer::ContentLength, animatedBanner()));
    secure.setAnswer(QStringLiteral("/redirect-to-http"), redirectTo(at(plain, "/ad")));
    secure.setAnswer(QStringLiteral("/ad-with-http-image"),
        hostile(Answer::ContentLength, imageAd(at(plain, "/image").toEncoded())));
    secure.setAnswer(QStringLiteral("/ad-with-https-image"),
        hostile(Answer::ContentLength, imageAd(at(secure, "/image-to-http").toEncoded())));
    secure.setAnswer(QStringLiteral("/image-to-http"), redirectTo(at(plain, "/image")));

    // The query carries an identifier that would leak over plain http.
    QNetworkRequest request(secure.baseUrl().resolved(QUrl(path + QStringLiteral("?ownid=0123secret"))));
    request.setRawHeader("User-Agent", Agent);
    request.setSslConfiguration(tls.clientConfiguration());
    AdResponse *response = comunicator->sendRequest(request);
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    printOutcome(outcome);
    qInfo() << "requests over plain http:" << plain.requestCount();
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Error));
    QCOMPARE(outcome.code, -102);
    QCOMPARE(outcome.text, text);
    // Refusals must come before any connection to the plain server.
    QCOMPARE(plain.requestCount(), 0);
}

void tst_HttpComunicator::httpsAdLoadsItsHopsOverHttps()
{
    const ThrowawayTls tls;
    QVERIFY2(tls.isValid(), qPrintable(tls.error()));
    HostileServer secure;
    QVERIFY(secure.listen(tls.serverConfiguration()));
    using Answer = HostileServer::Answer;
    const QUrl image = secure.baseUrl().resolved(QUrl(QStringLiteral("/image")));
    secure.setAnswer(
        QStringLiteral("/moved"), redirectTo(secure.baseUrl().resolved(QUrl(QStringLiteral("/ad")))));
    secure.setAnswer(QStringLiteral("/ad"), hostile(Answer::ContentLength, imageAd(image.toEncoded())));
    secure.setAnswer(QStringLiteral("/image"), hostile(Answer::ContentLength, animatedBanner()));

    // The app's trust in the ad server holds for the redirect and the image.
    QNetworkRequest request(secure.baseUrl().resolved(QUrl(QStringLiteral("/moved"))));
    request.setRawHeader("User-Agent", Agent);
    request.setSslConfiguration(tls.clientConfiguration());
    AdResponse *response = comunicator->sendRequest(request);
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Finished));
    QCOMPARE(outcome.ads.first().content, animatedBanner());
    // Three requests: /moved, /ad and /image.
    QCOMPARE(secure.requestCount(), 3);

    // Without that trust the same server is refused with Qt's own TLS error
    // (a transport of its own: Qt keeps connections per host, trust and all).
    HttpComunicator stranger;
    int code = 0;
    connect(&stranger, qOverload<AdResponse *>(&HttpComunicator::finished), this,
        [&code](AdResponse *untrusted) { code = untrusted->errorCode(); });
    QNetworkRequest plainRequest(secure.baseUrl().resolved(QUrl(QStringLiteral("/ad"))));
    plainRequest.setRawHeader("User-Agent", Agent);
    QSignalSpy reported(&stranger, qOverload<AdResponse *>(&HttpComunicator::finished));
    stranger.sendRequest(plainRequest);
    // Waits for the stranger's report, which carries Qt's TLS error code.
    QVERIFY(reported.wait());
    QCOMPARE(code, int(QNetworkReply::SslHandshakeFailedError));
}

QTEST_MAIN(tst_HttpComunicator)
#include "tst_httpcomunicator.moc"
