// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "httpcomunicator.h"

#include "adapilogging.h"
#include "adcontainer.h"
#include "adresponse.h"
#include "adresponseparser.h"
#include "gzipdecoder.h"
#include "imageintegrity.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalMapper>
#include <QTimer>

namespace AdAPI {

namespace {

const QString TextAdType = QStringLiteral("TXT");

// Anything else (file:, data:, ftp:, ...) would let a server make us read
// local files or talk to places no banner belongs.
bool isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Once a hop went over https nothing after it goes over plain http: the next
// request would carry the query (device and session identifiers, targeting)
// in the clear, and whoever sits on the path could swap the banner.
bool leavesHttps(const QUrl &from, const QUrl &to)
{
    return from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
}

// The encodings Qt asks for and decodes itself; it leaves any other encoded.
bool isDecodedByQt(const QByteArray &encoding)
{
    return encoding == "gzip" || encoding == "deflate" || encoding == "br" || encoding == "zstd";
}

QByteArray contentEncoding(const QNetworkReply *reply)
{
    return reply->rawHeader("Content-Encoding").trimmed().toLower();
}

// An encoding name as an error text may show it: printable and short.
QString shownEncoding(const QByteArray &encoding)
{
    QString shown;
    for (const char c : encoding.left(40))
        shown += (c >= 0x20 && c < 0x7f) ? QLatin1Char(c) : QLatin1Char('?');
    return shown;
}

// Qt ends some texts with a colon before a detail it does not have (an
// HTTP/2 answer has no reason phrase): the colon goes with the detail.
QString withoutEmptyDetail(QString text)
{
    while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// Network error texts quote the whole URL, and an ad request's query carries
// the device's and the session's identifiers; error texts end up in logs and
// crash reports, so they keep the host and path only.
QString withoutQuery(QString text, const QUrl &url)
{
    const QUrl::FormattingOptions hidden = QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo;
    const QString shown = url.toString(hidden);
    for (const QString &form : { url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString() }) {
        if (!form.isEmpty())
            text.replace(form, shown);
    }
    return text;
}

} // namespace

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

AdResponse *HttpComunicator::sendRequest(const QNetworkRequest &request)
{
    auto *response = new AdResponse(this);
    if (!isFetchable(request.url())) {
        // Reported from the event loop so the caller holds the pointer first.
        const QPointer<AdResponse> guard(response);
        const QString scheme = request.url().scheme();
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
    QNetworkRequest ownRequest(request);
    get(ownRequest, response, 0);
    return response;
}

QNetworkReply *HttpComunicator::get(const QNetworkRequest &request, AdResponse *response, int hops)
{
    QNetworkRequest ownRequest(request);
    // We follow redirects ourselves, so each hop gets its own time-out and checks.
    ownRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt inflates a compressed body on this thread, as fast as it arrives: a
    // few KiB can inflate to gigabytes. Its bomb check (a ratio beyond what
    // real content reaches) starts early rather than after 10 MiB.
    ownRequest.setDecompressedSafetyCheckThreshold(DecompressionCheckBytes);
    QNetworkReply *reply = manager->get(ownRequest);
    // Without a bound Qt's network thread reads a fast body whole before the
    // GUI thread sees any of it; bounded, it waits for us, and we take the
    // body as it comes and stop at the cap.
    reply->setReadBufferSize(ReadAheadBytes);
    responses.insert(reply, response);
    redirectHops.insert(reply, hops);
    bodies.insert(reply, QByteArray());
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { checkDeclaredLength(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { takeBody(reply); });
    startTimer(reply);
    return reply;
}

bool HttpComunicator::follow(const QUrl &url, AdResponse *response, int hops, const QNetworkRequest &previous)
{
    if (!isFetchable(url)) {
        qCWarning(lcAdApi) << "refusing to fetch" << url.scheme() << "link";
        fail(response, -102, tr("Unsupported link"));
        return false;
    }
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", m_userAgent.toLatin1());
    // The trust the app gave the ad request holds for the hops it leads to.
    request.setSslConfiguration(previous.sslConfiguration());
    get(request, response, hops);
    return true;
}

void HttpComunicator::startTimer(QNetworkReply *reply)
{
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    // A coarse timer may fire 5 % early and throw away an answer in time.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(m_replyTimeout);
    deadlines.insert(reply, QDeadlineTimer(m_replyTimeout, Qt::PreciseTimer));
    signalMapper->setMapping(timer, reply);
    connect(timer, &QTimer::timeout, signalMapper, qOverload<>(&QSignalMapper::map));
    timers.insert(reply, timer);
    timer->start();
}

void HttpComunicator::stopTimer(QNetworkReply *reply)
{
    deadlines.remove(reply);
    QTimer *timer = timers.take(reply);
    if (!timer)
        return;
    timer->stop();
    signalMapper->removeMappings(timer);
    timer->deleteLater();
}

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

void HttpComunicator::setReplyTimeout(int ms) { m_replyTimeout = std::max(0, ms); }

qint64 HttpComunicator::capFor(const AdResponse *response) const
{
    return response->status() == AdResponse::ReceiveAdContent ? MaxImageBytes : MaxAnswerBytes;
}

void HttpComunicator::refuseTooLarge(QNetworkReply *reply, qint64 size)
{
    AdResponse *response = responses.take(reply);
    if (!response)
        return;
    const qint64 cap = capFor(response);
    redirectHops.remove(reply);
    bodies.remove(reply);
    stopTimer(reply);
    if (response->status() == AdResponse::Canceled) {
        response->deleteLater();
    } else {
        qCWarning(lcAdApi) << "server answer of" << size << "bytes exceeds" << cap;
        fail(response, -102, tr("Server response too large"));
    }
    // The finished() this causes finds no response any more and only disposes of the reply.
    reply->abort();
}

void HttpComunicator::checkDeclaredLength(QNetworkReply *reply)
{
    const AdResponse *response = responses.value(reply);
    if (!response)
        return;
    bool known = false;
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && declared > capFor(response))
        refuseTooLarge(reply, declared);
}

void HttpComunicator::takeBody(QNetworkReply *reply)
{
    const AdResponse *response = responses.value(reply);
    if (!response) {
        reply->readAll();
        return;
    }
    QByteArray &body = bodies[reply];
    if (body.isEmpty()) {
        // Most answers arrive in one piece: taken as it is, without a copy.
        body = reply->readAll();
    } else {
        // Room for the cap at once: growing by copies would briefly hold the
        // body twice and stall on each copy. Pages never written cost no memory.
        const qint64 room = capFor(response) + ReadAheadBytes;
        if (body.capacity() < room)
            body.reserve(room);
        body += reply->readAll();
    }
    if (body.size() > capFor(response))
        refuseTooLarge(reply, body.size());
}

void HttpComunicator::finished(QNetworkReply *reply)
{
    stopTimer(reply);
    const int hops = redirectHops.take(reply);
    QByteArray body = bodies.take(reply);
    AdResponse *response = responses.take(reply);
    reply->deleteLater();
    if (!response)
        return;
    if (response->status() == AdResponse::Canceled) {
        response->deleteLater();
        return;
    }

    const QVariant redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (redirect.isValid()) {
        // A relative Location is relative to the reply that carried it.
        const QUrl target = reply->url().resolved(redirect.toUrl());
        if (target == reply->url()) {
            fail(response, -102, tr("Bad server response"));
        } else if (hops >= MaxRedirects) {
            fail(response, -102, tr("Too many redirects"));
        } else if (leavesHttps(reply->url(), target)) {
            qCWarning(lcAdApi) << "refusing redirect from https to" << target.scheme();
            fail(response, -102, tr("Redirect from https to http refused"));
        } else {
            follow(target, response, hops + 1, reply->request());
        }
        return;
    }

    if (reply->error() != QNetworkReply::NoError) {
        if (reply->error() == QNetworkReply::OperationCanceledError) {
            response->setStatus(AdResponse::Canceled);
            report(response);
        } else if (isInflationRefused(reply)) {
            qCWarning(lcAdApi) << "compressed server answer inflates past" << DecompressionCheckBytes
                               << "bytes";
            fail(response, -102, tr("Server response too large"));
        } else {
            QString text = withoutQuery(reply->errorString(), reply->url());
            if (reply->request().url() != reply->url())
                text = withoutQuery(text, reply->request().url());
            fail(response, reply->error(), withoutEmptyDetail(text));
        }
        return;
    }

    body += reply->readAll();
    if (!decodeBody(reply, &body, response))
        return;
    if (body.isEmpty()) {
        fail(response, -100, tr("No content in server response."));
        return;
    }
    if (body.size() > capFor(response)) {
        qCWarning(lcAdApi) << "server answer of" << body.size() << "bytes exceeds" << capFor(response);
        fail(response, -102, tr("Server response too large"));
        return;
    }

    switch (response->status()) {
    case AdResponse::ReceiveAdHeader:
        handleAnswer(reply, body, response);
        break;
    case AdResponse::ReceiveAdContent:
        handleImage(body, response);
        break;
    default:
        break;
    }
}

bool HttpComunicator::isInflationRefused(const QNetworkReply *reply) const
{
    // Qt stops inflating a body whose ratio passes what real content reaches
    // once it has inflated more than the check threshold (the answer's cap),
    // and says only "Decompression failed: ". That body is too large for us.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::UnknownContentError && status >= 200 && status < 300
        && isDecodedByQt(contentEncoding(reply));
}

bool HttpComunicator::decodeBody(const QNetworkReply *reply, QByteArray *body, AdResponse *response)
{
    const QByteArray encoding = contentEncoding(reply);
    if (encoding.isEmpty() || encoding == "identity" || isDecodedByQt(encoding))
        return true;
    if (encoding != "x-gzip") {
        qCWarning(lcAdApi) << "server answer in unsupported encoding" << encoding;
        fail(response, -102, tr("Unsupported content encoding %1").arg(shownEncoding(encoding)));
        return false;
    }
    QByteArray decoded;
    switch (GzipDecoder::decode(*body, capFor(response), &decoded)) {
    case GzipDecoder::Complete:
        *body = decoded;
        return true;
    case GzipDecoder::TooLarge:
        qCWarning(lcAdApi) << "compressed server answer inflates past" << capFor(response) << "bytes";
        fail(response, -102, tr("Server response too large"));
        return false;
    case GzipDecoder::Incomplete:
        fail(response, -102, tr("Server response incomplete"));
        return false;
    case GzipDecoder::Damaged:
        break;
    }
    fail(response, -102, tr("Server response damaged"));
    return false;
}

void HttpComunicator::handleImage(const QByteArray &body, AdResponse *response)
{
    // Checked by the size its header declares, before anything is decoded: a
    // few bytes can declare a canvas that takes the GUI thread seconds and
    // gigabytes to paint.
    const QSize declared = AdContainer::declaredImageSize(body);
    if (declared.isValid() && !AdContainer::isDecodableSize(declared)) {
        qCWarning(lcAdApi) << "refusing image of" << declared;
        fail(response, -102, tr("Image too large"));
        return;
    }
    // Decoders show what arrived of a file cut short: a first frame, an empty
    // canvas. However the body was framed, only a whole file is an ad.
    if (!isCompleteImage(body)) {
        fail(response, -102, tr("Image incomplete"));
        return;
    }
    response->ads().first()->content = body;
    response->setStatus(AdResponse::Finished);
    report(response);
}

void HttpComunicator::handleAnswer(QNetworkReply *reply, const QByteArray &body, AdResponse *response)
{
    if (!parser->parseAnswer(body, response)) {
        fail(response, parser->errorCode(), parser->errorString());
        return;
    }
    if (response->ads().isEmpty()) {
        fail(response, -102, tr("No ads received"));
        return;
    }
    const AdRecord *first = response->ads().first();
    if (first->type == TextAdType) {
        response->setStatus(AdResponse::Finished);
        report(response);
        return;
    }
    const QUrl link = first->link.isEmpty() ? QUrl() : reply->url().resolved(QUrl(first->link));
    if (leavesHttps(reply->url(), link)) {
        qCWarning(lcAdApi) << "refusing" << link.scheme() << "image of an ad fetched over https";
        fail(response, -102, tr("Image over http refused for an https ad"));
        return;
    }
    response->setStatus(AdResponse::ReceiveAdContent);
    follow(link, response, 0, reply->request());
}

void HttpComunicator::timeout(QObject *object)
{
    auto *reply = qobject_cast<QNetworkReply *>(object);
    if (!reply)
        return;
    // However the platform rounds timers, an answer in time is never thrown away.
    QTimer *timer = timers.value(reply);
    const auto deadline = deadlines.constFind(reply);
    if (timer && deadline != deadlines.constEnd() && !deadline->hasExpired()) {
        timer->start(int(std::max<qint64>(1, deadline->remainingTime())));
        return;
    }
    stopTimer(reply);
    redirectHops.remove(reply);
    bodies.remove(reply);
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
