/*
 * Tests a transport that turns one ad request into an AdResponse, running it against a local
 * DemoAdServer whose routes, delays and hangs each case sets up. Every case sends through send(),
 * which adds the user-agent header, and then waits in settle() until each watched response has
 * been released and the transport holds no open QNetworkReply. The transport's
 * finished(AdResponse*) signal is caught in init() and copied into outcomes, keyed by the response
 * pointer, so checks can still run after the response object is gone. init() builds a fresh server
 * and transport for each case, and cleanup() destroys the transport before the server.
 */
#include "adresponse.h"
#include "demoadserver.h"
#include "httpcomunicator.h"

#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <memory>

using AdAPI::AdRecord;
using AdAPI::AdResponse;
using AdAPI::HttpComunicator;

namespace {

// Set both on the transport and on every request, so that cases can check the image and redirect
// hops carry it as well.
const QByteArray Agent = "TestAgent/1.0";

// The text goes in raw, so any markup in it becomes XML elements; the child-in-text failure row
// depends on this.
QByteArray textAd(const QByteArray &text)
{
    return "<response><status>success</status><ads><ad id=\"9\" type=\"TXT\"><adtext>" + text
        + "</adtext></ad></ads></response>";
}

// Unlike textAd this has no status element, and the link goes in raw: an empty link gives an empty
// link element, and a relative link such as empty.png reaches the server's /empty.png route, as
// the two-request rows show.
QByteArray imageAd(const QByteArray &link)
{
    return "<response><ads><ad id=\"8\" type=\"PNG\"><link>" + link + "</link></ad></ads></response>";
}

// A Location header is added only for a non-empty location, so reply(body) gives a plain 200
// answer and reply("", 302, "x") gives a redirect to x.
DemoAdServer::Reply reply(const QByteArray &body, int status = 200, const QByteArray &location = QByteArray())
{
    DemoAdServer::Reply reply;
    reply.status = status;
    reply.body = body;
    if (!location.isEmpty())
        reply.headers.append({ "Location", location });
    return reply;
}

// Takes the reply by value and returns the changed copy, so calls can be nested as
// delayed(reply(...), ms).
DemoAdServer::Reply delayed(DemoAdServer::Reply reply, int ms)
{
    reply.delayMs = ms;
    return reply;
}

// The request reaches the server but no answer comes back; the abort, time-out and destruction
// cases use this.
DemoAdServer::Reply hanging()
{
    DemoAdServer::Reply reply;
    reply.hang = true;
    return reply;
}

// What a receiver of the transport's report can keep: copies.
struct Outcome
{
    // Counts the transport's finished signals for one response, so a case can demand exactly one
    // report, or none.
    int reports = 0;
    // outcomes.value() also returns these defaults for a response that was never reported, so
    // reports == 0 is how that case shows.
    int status = -1;
    int code = 0;
    QString text;
    // Copies, because the response and its records are released once settle() returns.
    QList<AdRecord> ads;
};

} // namespace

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
    void hostNotFound();
    void connectionRefused();
    void adRequestWithForeignSchemeFailsLater();
    void abortedReplyEndsCanceled();
    void cancelledResponseIsDroppedSilently();
    void twoRequestsInFlightAreIndependent();
    void everyHopHasItsOwnTimeout();
    void destroyedWithRequestsInFlight();

private:
    QUrl url(const QString &pathAndQuery) const;
    AdResponse *send(const QUrl &url);
    // Waits until the responses are released and no reply is left open.
    // Guards are taken at the call, so call it before the event loop runs.
    bool settle(const QList<QPointer<AdResponse>> &responses, int timeoutMs = 4000);

    // Destroyed in reverse order in cleanup(): the transport first, so its pending work goes while
    // the server still exists.
    std::unique_ptr<DemoAdServer> server;
    std::unique_ptr<HttpComunicator> comunicator;
    // Filled only by the slot connected in init(); a case reads it after settle().
    QHash<AdResponse *, Outcome> outcomes;
};

void tst_HttpComunicator::init()
{
    // A fresh server per case, so requestCount() and requests() count only this case's traffic.
    server = std::make_unique<DemoAdServer>();
    QVERIFY(server->listen());
    comunicator = std::make_unique<HttpComunicator>();
    comunicator->setUserAgent(QString::fromLatin1(Agent));
    outcomes.clear();
    // Connected before any request, so no report can be missed; every report increments reports
    // and overwrites the rest.
    connect(comunicator.get(), qOverload<AdResponse *>(&HttpComunicator::finished), this,
        [this](AdResponse *response) {
            // operator[] inserts a default Outcome on the first report of this response.
            Outcome &outcome = outcomes[response];
            ++outcome.reports;
            outcome.status = response->status();
            outcome.code = response->errorCode();
            outcome.text = response->errorString();
            // Cleared before refilling, so a second report for the same response would replace the
            // list instead of appending to it.
            outcome.ads.clear();
            for (const AdRecord *ad : response->ads())
                outcome.ads.append(*ad);
        });
}

void tst_HttpComunicator::cleanup()
{
    comunicator.reset();
    server.reset();
}

QUrl tst_HttpComunicator::url(const QString &pathAndQuery) const
{
    // resolved() keeps the base's scheme, host and port; an absolute path like /oapi/reqAd.jsp
    // replaces the base path together with its query.
    return server->baseUrl().resolved(QUrl(pathAndQuery));
}

AdResponse *tst_HttpComunicator::send(const QUrl &target)
{
    QNetworkRequest request(target);
    request.setRawHeader("User-Agent", Agent);
    // Returns the response at once, while it is still in ReceiveAdHeader and before any report, as
    // textAdTakesOneGet and adRequestWithForeignSchemeFailsLater check.
    return comunicator->sendRequest(request);
}

bool tst_HttpComunicator::settle(const QList<QPointer<AdResponse>> &responses, int timeoutMs)
{
    // True only when every guard is null and the transport has no QNetworkReply child left, so a
    // response released while its reply is still open does not yet count as settled.
    const auto settled = [&] {
        for (const QPointer<AdResponse> &guard : responses)
            if (!guard.isNull())
                return false;
        return comunicator->findChildren<QNetworkReply *>().isEmpty();
    };
    // Event driven rather than polled, so each case costs its round trips only.
    QTimer deadline;
    deadline.setSingleShot(true);
    // Single-shot: once it fires, isActive() turns false and the loop stops.
    deadline.start(timeoutMs);
    while (!settled() && deadline.isActive()) {
        // Blocks until some event arrives; the deadline's own timeout is one, so the loop can't
        // wait past timeoutMs.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents() does not run deferred deletions at this level, so they are sent
        // explicitly; otherwise a response freed with deleteLater would keep its guard set until
        // the deadline.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Checked once more after the loop, so a timeout returns false and the caller's QVERIFY fails.
    return settled();
}

void tst_HttpComunicator::textAdTakesOneGet()
{
    AdResponse *response = send(url(QStringLiteral("/oapi/reqAd.jsp?format=TXT")));
    // Just after sending, nothing has been received yet.
    QCOMPARE(response->status(), AdResponse::ReceiveAdHeader);
    // The transport owns the response, which is why destroying the transport takes pending
    // responses with it.
    QCOMPARE(response->parent(), comunicator.get());
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Finished));
    QCOMPARE(outcome.ads.size(), 1);
    QCOMPARE(outcome.ads.first().type, QStringLiteral("TXT"));
    QVERIFY(!outcome.ads.first().adText.isEmpty());
    // Only image ads get a content fetch; a text ad's content stays empty.
    QVERIFY(outcome.ads.first().content.isEmpty());
    // A text ad needs no second GET.
    QCOMPARE(server->requestCount(), 1);
}

void tst_HttpComunicator::imageAdTakesTwoGets_data()
{
    // format goes into the query string; magic is the byte prefix the fetched image content must
    // start with.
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
    // The ad answer first, then the image GET.
    QCOMPARE(server->requestCount(), 2);
    const DemoAdServer::Request imageRequest = server->requests().at(1);
    QVERIFY(imageRequest.path().startsWith(QLatin1String("/images/")));
    QCOMPARE(imageRequest.header("User-Agent"), Agent);
    const QByteArray content = outcome.ads.first().content;
    QVERIFY(content.startsWith(magic));
    // mid(8) removes the eight characters of "/images/", leaving the image name, which the house
    // ads table maps to the bytes the server sent.
    QCOMPARE(content, server->houseAds().image(imageRequest.path().mid(8)));
}

void tst_HttpComunicator::redirectIsFollowedWithTheSameResponse()
{
    // The query holds an encoded plus; the followed hop's raw query is compared byte for byte, so
    // decoding or re-encoding %2B anywhere on the way would fail the case.
    AdResponse *response = send(url(QStringLiteral("/mode/redirect/oapi/reqAd.jsp?format=TXT&k=a%2Bb")));
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    // The same response object is carried across the hop and reported once, at the end.
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Finished));
    QCOMPARE(server->requestCount(), 2);
    const DemoAdServer::Request followed = server->requests().at(1);
    // The /mode/redirect prefix selects the server's redirect mode; the followed request has the
    // plain ad path.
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
    // Locations "2" to "10" are relative, so resolving "2" against /hop/1 replaces the last
    // segment and gives /hop/2; only the last hop uses the absolute "/ad".
    AdResponse *response = send(url(QStringLiteral("/hop/1")));
    QVERIFY(settle({ response }));
    QCOMPARE(outcomes.value(response).status, int(AdResponse::Finished));
    // 11 requests are the ten redirects plus the final answer; the "redirect chain is capped" row
    // also makes 11 requests but fails, so the cap lies just past ten.
    QCOMPARE(server->requestCount(), 11);
}

void tst_HttpComunicator::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // "*" for any non-empty text
    QTest::addColumn<int>("requests");

    // Our own codes.
    QTest::newRow("answer of zero bytes")
        << "/mode/nocontent/oapi/reqAd.jsp" << -100 << "No content in server response." << 1;
    // The ad answer is the first request and the empty image the second; an empty body fails at
    // either step.
    QTest::newRow("image of zero bytes") << "/imageless" << -100 << "No content in server response." << 2;
    QTest::newRow("no ad in the answer")
        << "/mode/emptylist/oapi/reqAd.jsp" << -102 << "No ads received" << 1;
    QTest::newRow("redirect to the same URL")
        << "/mode/redirectself/oapi/reqAd.jsp?a=1" << -102 << "Bad server response" << 1;
    // "self" resolved against /loop/self is /loop/self again, so a relative redirect back to the
    // same URL is caught after a single request.
    QTest::newRow("relative redirect to the same URL") << "/loop/self" << -102 << "Bad server response" << 1;
    // Ends after 11 requests with its own text, unlike the plain loop to the same URL.
    QTest::newRow("redirect chain is capped")
        << "/mode/redirectloop/oapi/reqAd.jsp" << -102 << "Too many redirects" << 11;
    // One request only: a link that isn't allowed is refused before anything is fetched, and an
    // empty link in the no-link row counts the same way.
    QTest::newRow("redirect to a local file") << "/to-file" << -102 << "Unsupported link" << 1;
    QTest::newRow("image link to a local file") << "/file-image" << -102 << "Unsupported link" << 1;
    QTest::newRow("image link as data URL") << "/data-image" << -102 << "Unsupported link" << 1;
    QTest::newRow("image ad without link") << "/no-link" << -102 << "Unsupported link" << 1;
    // Both sizes are set in failures() at the limit plus 1024 bytes; the image row fails on the
    // second request.
    QTest::newRow("answer too large") << "/huge-answer" << -102 << "Server response too large" << 1;
    QTest::newRow("image too large") << "/huge-image-ad" << -102 << "Server response too large" << 2;

    // The reader's codes.
    QTest::newRow("malformed XML") << "/mode/malformed/oapi/reqAd.jsp"
                                   << int(QXmlStreamReader::PrematureEndOfDocumentError)
                                   << "Premature end of document." << 1;
    // textAd inserts "<b>now</b>" inside adtext, so the reader meets an element where it expects
    // character data.
    QTest::newRow("text element holding an element")
        << "/child-in-text" << int(QXmlStreamReader::UnexpectedElementError) << "Expected character data."
        << 1;
    // The server's codes.
    QTest::newRow("server reports failure")
        << "/mode/failure/oapi/reqAd.jsp" << 7 << "No ad available for this ad space" << 1;
    // The network layer's codes, as Qt numbers them.
    QTest::newRow("500 answer") << "/mode/servererror/oapi/reqAd.jsp"
                                << int(QNetworkReply::InternalServerError) << "*" << 1;
    // For HTTP error statuses only the code is pinned; the text comes from Qt's network layer, so
    // "*" asks just for some text.
    QTest::newRow("404 answer") << "/mode/notfound/oapi/reqAd.jsp" << int(QNetworkReply::ContentNotFoundError)
                                << "*" << 1;
    // A 404 on the image GET fails the whole response after both requests.
    QTest::newRow("image 404") << "/missing-image" << int(QNetworkReply::ContentNotFoundError) << "*" << 2;
}

void tst_HttpComunicator::failures()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, requests);

    // Routes for every row are set in every run, and only the row's path is requested; the /mode/
    // paths rely on the server's built-in modes instead.
    server->setRoute(QStringLiteral("/imageless"), reply(imageAd("empty.png")));
    server->setRoute(QStringLiteral("/empty.png"), reply(QByteArray()));
    // Relative "self" resolves to /loop/self itself.
    server->setRoute(QStringLiteral("/loop/self"), reply("", 302, "self"));
    server->setRoute(QStringLiteral("/to-file"), reply("", 302, "file:///etc/passwd"));
    server->setRoute(QStringLiteral("/file-image"), reply(imageAd("file:///etc/hostname")));
    server->setRoute(QStringLiteral("/data-image"), reply(imageAd("data:image/png;base64,iVBORw0KGgo=")));
    server->setRoute(QStringLiteral("/no-link"), reply(imageAd("")));
    // 1024 bytes past MaxAnswerBytes in the ad text alone, so the answer exceeds the limit
    // whatever the wrapper adds.
    server->setRoute(QStringLiteral("/huge-answer"),
        reply(textAd(QByteArray(HttpComunicator::MaxAnswerBytes + 1024, 'z'))));
    server->setRoute(QStringLiteral("/huge-image-ad"), reply(imageAd("/huge.png")));
    // The image body alone exceeds MaxImageBytes by 1024 bytes.
    server->setRoute(
        QStringLiteral("/huge.png"), reply(QByteArray(HttpComunicator::MaxImageBytes + 1024, 'x')));
    server->setRoute(QStringLiteral("/child-in-text"), reply(textAd("Brains <b>now</b>")));
    // No route serves this path, so the image GET gets the server's 404.
    server->setRoute(QStringLiteral("/missing-image"), reply(imageAd("/images/nothing-here.png")));

    AdResponse *response = send(url(path));
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Error));
    QCOMPARE(outcome.code, code);
    // "*" in the text column accepts any non-empty text.
    if (text == QLatin1String("*"))
        QVERIFY(!outcome.text.isEmpty());
    else
        QCOMPARE(outcome.text, text);
    // The request count shows at which hop the chain stopped.
    QCOMPARE(server->requestCount(), requests);
}

void tst_HttpComunicator::textIsDecodedByDeclaredEncoding_data()
{
    QTest::addColumn<QByteArray>("body");
    // Non-ASCII letters, so a wrong decoding changes the compared text.
    const QString text = QStringLiteral("Café Cadavre: brains à la crème");
    // No declaration: the UTF-8 bytes must be read as UTF-8.
    QTest::newRow("UTF-8 without declaration") << textAd(text.toUtf8());
    // The same text as Latin-1 bytes; it only comes back unchanged if decoding follows the
    // declared encoding.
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
    // Starts with a zero byte, so the clean document should end just before the garbage; sizeof -
    // 1 drops the literal's own terminator but keeps the embedded zero.
    static const char tailBytes[] = "\0<<garbage";
    // The zero inside adtext cuts the document before its closing tags.
    static const char middleBytes[] = "<response><ad type=\"TXT\"><adtext>cut\0</adtext></ad></response>";
    server->setRoute(
        QStringLiteral("/tail"), reply(textAd("clean") + QByteArray(tailBytes, sizeof(tailBytes) - 1)));
    // The explicit length keeps everything after the zero byte; constructing from the char pointer
    // alone would stop at it.
    server->setRoute(QStringLiteral("/middle"), reply(QByteArray(middleBytes, sizeof(middleBytes) - 1)));
    AdResponse *tail = send(url(QStringLiteral("/tail")));
    AdResponse *middle = send(url(QStringLiteral("/middle")));
    QVERIFY(settle({ tail, middle }));
    QCOMPARE(outcomes.value(tail).status, int(AdResponse::Finished));
    QCOMPARE(outcomes.value(tail).ads.first().adText, QStringLiteral("clean"));
    QCOMPARE(outcomes.value(middle).status, int(AdResponse::Error));
    // Cut at the zero, the second document ends early and fails as XML, whereas the first still
    // finishes.
    QCOMPARE(outcomes.value(middle).code, int(QXmlStreamReader::PrematureEndOfDocumentError));
}

void tst_HttpComunicator::hostNotFound()
{
    // The .invalid domain is reserved and never resolves.
    AdResponse *response = send(QUrl(QStringLiteral("http://no-such-host.invalid/oapi/reqAd.jsp")));
    // Allows 6 s rather than the default 4 s for the failed lookup.
    QVERIFY(settle({ response }, 6000));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.status, int(AdResponse::Error));
    QCOMPARE(outcome.code, int(QNetworkReply::HostNotFoundError));
    // The error text names the host that could not be found.
    QVERIFY(outcome.text.contains(QLatin1String("no-such-host.invalid")));
}

void tst_HttpComunicator::connectionRefused()
{
    QTcpServer closed;
    // Listening only to obtain a free local port; closing it straight away leaves a port that
    // refuses connections.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    QUrl target = server->baseUrl();
    target.setPort(closed.serverPort());
    closed.close();
    AdResponse *response = send(target);
    QVERIFY(settle({ response }));
    QCOMPARE(outcomes.value(response).code, int(QNetworkReply::ConnectionRefusedError));
}

void tst_HttpComunicator::adRequestWithForeignSchemeFailsLater()
{
    AdResponse *response = send(QUrl(QStringLiteral("file:///etc/passwd")));
    // The caller holds the pointer before anything is reported.
    QCOMPARE(outcomes.value(response).reports, 0);
    QCOMPARE(response->status(), AdResponse::ReceiveAdHeader);
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    // The same code as the "Unsupported link" rows.
    QCOMPARE(outcome.code, -102);
    QVERIFY(outcome.ads.isEmpty());
}

void tst_HttpComunicator::abortedReplyEndsCanceled()
{
    server->setRoute(QStringLiteral("/never"), hanging());
    // Waiting for the server to see the request ensures a reply exists that can be aborted.
    QSignalSpy arrived(server.get(), &DemoAdServer::requestReceived);
    QVERIFY(arrived.isValid());
    AdResponse *response = send(url(QStringLiteral("/never")));
    QVERIFY(arrived.wait(3000));
    const QList<QNetworkReply *> replies = comunicator->findChildren<QNetworkReply *>();
    // Exactly one reply is open, the one for this response.
    QCOMPARE(replies.size(), 1);
    replies.first()->abort();
    QVERIFY(settle({ response }));
    const Outcome outcome = outcomes.value(response);
    QCOMPARE(outcome.reports, 1);
    // An abort from outside is reported once, as Canceled, not as an error.
    QCOMPARE(outcome.status, int(AdResponse::Canceled));
}

void tst_HttpComunicator::cancelledResponseIsDroppedSilently()
{
    // Delayed by 200 ms, so the response is still in flight when it is canceled.
    server->setRoute(QStringLiteral("/late"), delayed(reply(textAd("too late")), 200));
    AdResponse *response = send(url(QStringLiteral("/late")));
    QSignalSpy own(response, &AdResponse::finished);
    QVERIFY(own.isValid());
    // cancel() emits the response's own finished at once, which is why the count is already 1, but
    // the transport never reports it.
    response->cancel();
    QCOMPARE(own.count(), 1);
    // Released once its reply has ended, without a report.
    QVERIFY(settle({ response }));
    // The request had already gone out; canceling does not stop it, it only drops the result.
    QCOMPARE(server->requestCount(), 1);
    QCOMPARE(outcomes.value(response).reports, 0);
}

void tst_HttpComunicator::twoRequestsInFlightAreIndependent()
{
    server->setRoute(QStringLiteral("/slow"), delayed(reply(textAd("slow")), 300));
    server->setRoute(QStringLiteral("/fast"), reply(textAd("fast")));
    QList<AdResponse *> order;
    // A second connection recording only the order of reports, next to the one from init().
    connect(comunicator.get(), qOverload<AdResponse *>(&HttpComunicator::finished), this,
        [&](AdResponse *response) { order << response; });
    AdResponse *slow = send(url(QStringLiteral("/slow")));
    AdResponse *fast = send(url(QStringLiteral("/fast")));
    QVERIFY(slow != fast);
    QVERIFY(settle({ slow, fast }));
    // fast is reported first though sent second, so a slow reply does not hold up another one.
    QCOMPARE(order, QList<AdResponse *>({ fast, slow }));
    QCOMPARE(outcomes.value(slow).ads.first().adText, QStringLiteral("slow"));
    QCOMPARE(outcomes.value(fast).ads.first().adText, QStringLiteral("fast"));
    QCOMPARE(outcomes.value(slow).reports, 1);
    QCOMPARE(outcomes.value(fast).reports, 1);
}

void tst_HttpComunicator::everyHopHasItsOwnTimeout()
{
    // The only slow case: all time-outs run side by side.
    server->setRoute(QStringLiteral("/silent"), hanging());
    // Here the time-out strikes on the redirected hop, and in the next route on the image hop.
    server->setRoute(QStringLiteral("/redirect-to-silence"), reply("", 302, "/silent"));
    server->setRoute(QStringLiteral("/silent-image-ad"), reply(imageAd("/silent")));
    // 3 s + 3 s: longer than one time-out in all, but no single hop is.
    server->setRoute(QStringLiteral("/hop-a"), delayed(reply("", 302, "/hop-b"), 3000));
    server->setRoute(QStringLiteral("/hop-b"), delayed(reply(textAd("patience")), 3000));

    AdResponse *header = send(url(QStringLiteral("/silent")));
    AdResponse *redirected = send(url(QStringLiteral("/redirect-to-silence")));
    AdResponse *image = send(url(QStringLiteral("/silent-image-ad")));
    AdResponse *patient = send(url(QStringLiteral("/hop-a")));
    // 12 s covers both 3 s hops of the patient request and the time-outs, which run in parallel.
    QVERIFY(settle({ header, redirected, image, patient }, 12000));

    for (AdResponse *response : { header, redirected, image }) {
        const Outcome outcome = outcomes.value(response);
        QCOMPARE(outcome.reports, 1); // the abort adds no second report
        QCOMPARE(outcome.status, int(AdResponse::Error));
        // The code the transport uses for a time-out, with its fixed text.
        QCOMPARE(outcome.code, -105);
        QCOMPARE(outcome.text, QStringLiteral("Request timed out"));
    }
    // Succeeds though its hops take 6 s in total, so the time-out restarts on each hop.
    QCOMPARE(outcomes.value(patient).reports, 1);
    QCOMPARE(outcomes.value(patient).status, int(AdResponse::Finished));
    QCOMPARE(outcomes.value(patient).ads.first().adText, QStringLiteral("patience"));
}

void tst_HttpComunicator::destroyedWithRequestsInFlight()
{
    server->setRoute(QStringLiteral("/never"), hanging());
    server->setRoute(QStringLiteral("/silent-image-ad"), reply(imageAd("/never")));
    QSignalSpy arrived(server.get(), &DemoAdServer::requestReceived);
    QVERIFY(arrived.isValid());
    const QPointer<AdResponse> header = send(url(QStringLiteral("/never")));
    const QPointer<AdResponse> image = send(url(QStringLiteral("/silent-image-ad")));
    // Three arrivals: /never for the header request, the ad answer for the image request, then
    // /never for its image.
    QTRY_COMPARE(arrived.count(), 3);
    // The image request is stuck on its content fetch at the moment the transport goes.
    QCOMPARE(image->status(), AdResponse::ReceiveAdContent);
    // Pending responses go with the transport, without a report or a crash.
    comunicator.reset();
    QVERIFY(header.isNull());
    QVERIFY(image.isNull());
    // Not even the destruction produced a report.
    QVERIFY(outcomes.isEmpty());
}

QTEST_MAIN(tst_HttpComunicator)
#include "tst_httpcomunicator.moc"
