/*
 * Fetches ads over HTTP in two rounds: sendRequest() issues the ad request, and handleAnswer()
 * parses the answer into the AdResponse. Unless the first ad is text, it then follows that ad's
 * link and stores the fetched content in it. Each reply is tracked in three maps keyed by the
 * reply: its response, its redirect hops and its timer. Every path that ends a reply first takes
 * it out of those maps, so a later finished() for the same reply finds nothing and only disposes
 * of it. A response ends either with a finished() signal and deletion, or is deleted silently once
 * its status is Canceled.
 */
#include "httpcomunicator.h"
#include "adapilogging.h"
#include "adresponse.h"
#include "adresponseparser.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalMapper>
#include <QTimer>

namespace AdAPI {

namespace {

// Ads of this type need nothing more than the answer itself, so no content fetch follows for them.
const QString TextAdType = QStringLiteral("TXT");

// Anything else (file:, data:, ftp:, ...) would let a server make us read
// local files or talk to places no banner belongs.
bool isFetchable(const QUrl &url)
{
    // The scheme is lowercased before comparing, so "HTTP" or "Https" is accepted as well.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

// The mapper hands each fired reply timer to timeout() with the reply as argument, and every reply
// of the manager ends in finished(QNetworkReply *).
HttpComunicator::HttpComunicator(QObject *parent)
    : QObject(parent)
    , parser(new AdResponseParser)
{
    signalMapper = new QSignalMapper(this);
    connect(signalMapper, &QSignalMapper::mappedObject, this, &HttpComunicator::timeout);
    manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this,
        qOverload<QNetworkReply *>(&HttpComunicator::finished));
}

// The disconnects come before the manager is deleted, so nothing emitted during teardown reaches
// slots that read the maps or the parser.
HttpComunicator::~HttpComunicator()
{
    // Replies still open must not call back into a half-destroyed object.
    disconnect(manager, nullptr, this, nullptr);
    const QList<QNetworkReply *> open = responses.keys();
    for (QNetworkReply *reply : open)
        disconnect(reply, nullptr, this, nullptr);
    delete manager;
    delete parser;
}

void HttpComunicator::setUserAgent(const QString &userAgent) { m_userAgent = userAgent; }

// Returns at once with the response the caller should keep; the outcome arrives later through
// finished(response). A refused scheme is still reported, only from the event loop.
AdResponse *HttpComunicator::sendRequest(const QNetworkRequest &request)
{
    auto *response = new AdResponse(this);
    if (!isFetchable(request.url())) {
        // Reported from the event loop so the caller holds the pointer first.
        const QPointer<AdResponse> guard(response);
        const QString scheme = request.url().scheme();
        // The QPointer tells whether the caller deleted the response in the meantime; a response
        // the caller marked Canceled is disposed of without a signal.
        QTimer::singleShot(0, this, [this, guard, scheme] {
            if (!guard)
                return;
            if (guard->status() == AdResponse::Canceled) {
                guard->deleteLater();
                return;
            }
            qCWarning(lcAdApi) << "refusing ad request with scheme" << scheme;
            fail(guard, -102, tr("Unsupported link"));
        });
        return response;
    }
    // The caller's request goes out with its own headers; only hops built in follow() get
    // m_userAgent.
    QNetworkRequest ownRequest(request);
    get(ownRequest, response, 0);
    return response;
}

// The reply is registered in responses and redirectHops before any of its signals can arrive. hops
// counts the redirects already taken in the current round.
QNetworkReply *HttpComunicator::get(const QNetworkRequest &request, AdResponse *response, int hops)
{
    QNetworkRequest ownRequest(request);
    // We follow redirects ourselves, so each hop gets its own time-out and checks.
    ownRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager->get(ownRequest);
    responses.insert(reply, response);
    redirectHops.insert(reply, hops);
    // total is -1 while the length is unknown, so qMax takes the larger value. A reply announcing
    // a length above the cap is stopped on its first progress signal, before those bytes arrive.
    connect(reply, &QNetworkReply::downloadProgress, this,
        [this, reply](qint64 received, qint64 total) { checkSize(reply, qMax(received, total)); });
    startTimer(reply);
    return reply;
}

// On false the response has already been failed and reported, so the caller must not touch it
// again.
bool HttpComunicator::follow(const QUrl &url, AdResponse *response, int hops)
{
    if (!isFetchable(url)) {
        qCWarning(lcAdApi) << "refusing to fetch" << url.scheme() << "link";
        fail(response, -102, tr("Unsupported link"));
        return false;
    }
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", m_userAgent.toLatin1());
    get(request, response, hops);
    return true;
}

// The timer is a child of the reply, so it goes with the reply even if stopTimer() never runs for
// it.
void HttpComunicator::startTimer(QNetworkReply *reply)
{
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(ReplyTimeoutMs);
    signalMapper->setMapping(timer, reply);
    connect(timer, &QTimer::timeout, signalMapper, qOverload<>(&QSignalMapper::map));
    timers.insert(reply, timer);
    timer->start();
}

// Does nothing for a reply whose timer was already taken, so every ending path can call it.
void HttpComunicator::stopTimer(QNetworkReply *reply)
{
    QTimer *timer = timers.take(reply);
    if (!timer)
        return;
    timer->stop();
    signalMapper->removeMappings(timer);
    timer->deleteLater();
}

// During the emit receivers still get a live response; afterwards it is queued for deletion and
// must not be used.
void HttpComunicator::report(AdResponse *response)
{
    emit finished(response);
    response->deleteLater();
}

void HttpComunicator::fail(AdResponse *response, int code, const QString &text)
{
    response->setError(code, text);
    report(response);
}

// The cap depends on the round: MaxImageBytes while fetching content, MaxAnswerBytes for the ad
// answer and its redirects.
void HttpComunicator::checkSize(QNetworkReply *reply, qint64 received)
{
    const auto it = responses.find(reply);
    if (it == responses.end())
        return;
    AdResponse *response = it.value();
    const qint64 cap = response->status() == AdResponse::ReceiveAdContent ? MaxImageBytes : MaxAnswerBytes;
    if (received <= cap)
        return;
    responses.erase(it);
    redirectHops.remove(reply);
    stopTimer(reply);
    if (response->status() == AdResponse::Canceled) {
        response->deleteLater();
    } else {
        qCWarning(lcAdApi) << "server answer of" << received << "bytes exceeds" << cap;
        fail(response, -102, tr("Server response too large"));
    }
    // The finished() this causes finds no response any more and only disposes of the reply.
    reply->abort();
}

// The maps are emptied and the reply queued for deletion before anything else, so whichever way
// this returns, the reply is finished with.
void HttpComunicator::finished(QNetworkReply *reply)
{
    stopTimer(reply);
    const int hops = redirectHops.take(reply);
    AdResponse *response = responses.take(reply);
    reply->deleteLater();
    if (!response)
        return;
    if (response->status() == AdResponse::Canceled) {
        response->deleteLater();
        return;
    }

    // Because redirects are manual, a redirect reply arrives here with its target attribute set
    // instead of being followed by Qt.
    const QVariant redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (redirect.isValid()) {
        // A relative Location is relative to the reply that carried it.
        const QUrl target = reply->url().resolved(redirect.toUrl());
        // A target equal to the current URL is rejected at once. Otherwise at most MaxRedirects
        // redirects are followed per round: the reply after the Nth redirect carries hops N.
        if (target == reply->url())
            fail(response, -102, tr("Bad server response"));
        else if (hops >= MaxRedirects)
            fail(response, -102, tr("Too many redirects"));
        else
            follow(target, response, hops + 1);
        return;
    }

    if (reply->error() != QNetworkReply::NoError) {
        // checkSize() and timeout() unregister their replies before aborting, so only an abort
        // from elsewhere gets here with a response; that response is reported as Canceled.
        if (reply->error() == QNetworkReply::OperationCanceledError) {
            response->setStatus(AdResponse::Canceled);
            report(response);
        } else {
            fail(response, reply->error(), reply->errorString());
        }
        return;
    }

    // This check precedes the status switch, so an empty ad answer and an empty content body both
    // fail with -100.
    if (reply->bytesAvailable() <= 0) {
        fail(response, -100, tr("No content in server response."));
        return;
    }

    switch (response->status()) {
    case AdResponse::ReceiveAdHeader:
        handleAnswer(reply, response);
        break;
    case AdResponse::ReceiveAdContent:
        // ads() is not empty here, because handleAnswer() moves to ReceiveAdContent only after
        // checking that.
        response->ads().first()->content = reply->readAll();
        response->setStatus(AdResponse::Finished);
        report(response);
        break;
    default:
        break;
    }
}

void HttpComunicator::handleAnswer(QNetworkReply *reply, AdResponse *response)
{
    // The body is cut at its first zero byte, so "<ads/>\0xyz" reaches the parser as "<ads/>".
    QByteArray body = reply->readAll();
    const qsizetype zero = body.indexOf('\0');
    if (zero >= 0)
        body.truncate(zero);

    if (!parser->parse(body, response)) {
        fail(response, parser->errorCode(), parser->errorString());
        return;
    }
    if (response->ads().isEmpty()) {
        fail(response, -102, tr("No ads received"));
        return;
    }
    // Only the first ad decides whether content is fetched and which link is followed.
    const AdRecord *first = response->ads().first();
    if (first->type == TextAdType) {
        response->setStatus(AdResponse::Finished);
        report(response);
        return;
    }
    response->setStatus(AdResponse::ReceiveAdContent);
    const QUrl link = first->link.isEmpty() ? QUrl() : reply->url().resolved(QUrl(first->link));
    // hops restart at 0, so the content fetch has its own redirect budget.
    follow(link, response, 0);
}

void HttpComunicator::timeout(QObject *object)
{
    // The cast ignores any mapped object that is not a reply.
    auto *reply = qobject_cast<QNetworkReply *>(object);
    if (!reply)
        return;
    stopTimer(reply);
    redirectHops.remove(reply);
    // The reply leaves every map before abort(), so the finished() the abort causes only disposes
    // of the reply.
    AdResponse *response = responses.take(reply);
    if (response) {
        if (response->status() == AdResponse::Canceled)
            response->deleteLater();
        else
            fail(response, -105, tr("Request timed out"));
    }
    reply->abort();
    reply->deleteLater();
}

} // namespace AdAPI
