// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "demoadserver.h"

#include <QLoggingCategory>
#include <QMetaEnum>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QXmlStreamWriter>

Q_LOGGING_CATEGORY(lcDemoAdServer, "demoadserver")

namespace {

// Paths are compared after percent-decoding and without the query: AdPath must match exactly,
// while the three prefixes select image files, landing pages and per-request modes.
const QString AdPath = QStringLiteral("/oapi/reqAd.jsp");
const QString ImagePrefix = QStringLiteral("/images/");
const QString LandingPrefix = QStringLiteral("/landing/");
const QString ModePrefix = QStringLiteral("/mode/");
// A request head larger than this is not an ad client talking to us.
const qsizetype MaxHeadBytes = 64 * 1024;

// Any status not listed here, such as 418 or 503, gets the generic phrase "Status", so the status
// line is still well formed for replies installed with setRoute.
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Builds the error answer that the Failure mode and the "no matching ad" case send. Unlike
// adAnswer, it is not auto-formatted, so it comes out on one line.
QByteArray failureAnswer(int code, const QString &description)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("response"));
    writer.writeTextElement(QStringLiteral("status"), QStringLiteral("error"));
    writer.writeStartElement(QStringLiteral("error"));
    writer.writeTextElement(QStringLiteral("code"), QString::number(code));
    writer.writeTextElement(QStringLiteral("desc"), description);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

DemoAdServer::Reply makeReply(int status, const QByteArray &contentType, const QByteArray &body)
{
    DemoAdServer::Reply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    return reply;
}

// Keeps the Reply defaults: status 200 and the XML content type.
DemoAdServer::Reply xmlReply(const QByteArray &body)
{
    DemoAdServer::Reply reply;
    reply.body = body;
    return reply;
}

// The Location value is written as given, so it may be relative. The reply has an empty body, so
// it carries Content-Length 0.
DemoAdServer::Reply redirectTo(const QByteArray &location)
{
    DemoAdServer::Reply reply;
    reply.status = 302;
    reply.contentType = "text/plain";
    reply.headers.append({ "Location", location });
    return reply;
}

} // namespace

// Header names are matched case-insensitively and the first match wins. A missing header and a
// header with an empty value both give an empty array.
QByteArray DemoAdServer::Request::header(const QByteArray &name) const
{
    for (const auto &header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return QByteArray();
}

// Decoded, so "/images/a%20b.png" becomes "/images/a b.png". Route lookups and prefix checks in
// handle() and answer() all see this decoded form.
QString DemoAdServer::Request::path() const
{
    const qsizetype mark = target.indexOf('?');
    return QUrl::fromPercentEncoding(mark < 0 ? target : target.left(mark));
}

// Everything after the first '?', so "/x?a=1?b" gives "a=1?b" and "/x?" gives an empty query.
QByteArray DemoAdServer::Request::rawQuery() const
{
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

// Empty items are skipped, so "a&&b" yields two pairs. A key without '=' gets a null value. For
// example, "format=image%2Bgif&q=a+b" gives ("format", "image+gif") and ("q", "a b").
QList<std::pair<QString, QString>> DemoAdServer::Request::queryPairs() const
{
    QList<std::pair<QString, QString>> pairs;
    const QList<QByteArray> items = rawQuery().split('&');
    for (const QByteArray &item : items) {
        if (item.isEmpty())
            continue;
        const qsizetype equals = item.indexOf('=');
        // Decoded the way a server does: '+' is a space, "%2B" a plus.
        QByteArray key = equals < 0 ? item : item.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
        key.replace('+', ' ');
        value.replace('+', ' ');
        pairs.append(
            { QUrl::fromPercentEncoding(key), equals < 0 ? QString() : QUrl::fromPercentEncoding(value) });
    }
    return pairs;
}

// The TCP server is a child of this object, so it is deleted with it.
DemoAdServer::DemoAdServer(QObject *parent)
    : QObject(parent)
    , server(new QTcpServer(this))
{
    connect(server, &QTcpServer::newConnection, this, &DemoAdServer::onNewConnection);
}

DemoAdServer::~DemoAdServer() = default;

// Binds the IPv4 loopback only and returns false if the port cannot be bound.
bool DemoAdServer::listen(quint16 port) { return server->listen(QHostAddress::LocalHost, port); }

quint16 DemoAdServer::port() const { return server->serverPort(); }

// Uses the literal IPv4 address that listen() binds. The port is 0 until listen() succeeds.
QUrl DemoAdServer::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    return url;
}

// Matches names against the Q_ENUM keys case-insensitively, so "slow" and "SLOW" both give Slow.
// On no match, *mode is left untouched and false is returned. mode must point to valid storage.
bool DemoAdServer::modeFromName(const QString &name, Mode *mode)
{
    const QMetaEnum modes = QMetaEnum::fromType<Mode>();
    for (int i = 0; i < modes.keyCount(); ++i) {
        if (name.compare(QLatin1String(modes.key(i)), Qt::CaseInsensitive) == 0) {
            *mode = Mode(modes.value(i));
            return true;
        }
    }
    return false;
}

// Lower-case names in enum order. Each one is accepted back by modeFromName.
QStringList DemoAdServer::modeNames()
{
    QStringList names;
    const QMetaEnum modes = QMetaEnum::fromType<Mode>();
    for (int i = 0; i < modes.keyCount(); ++i)
        names.append(QString::fromLatin1(modes.key(i)).toLower());
    return names;
}

// A second call for the same path replaces the earlier reply. The path is compared with the
// decoded path, without the query.
void DemoAdServer::setRoute(const QString &path, const Reply &reply) { routes.insert(path, reply); }

// One signal may stand for several queued connections, so the loop drains them all. On disconnect,
// the partial head buffer is dropped and the socket is deleted later, because it is still inside
// its own signal.
void DemoAdServer::onNewConnection()
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending.remove(socket);
            socket->deleteLater();
        });
    }
}

// The buffer persists per socket across reads, and the loop answers every complete head in it, so
// pipelined requests are handled in order. Only heads are parsed: bytes after a head are treated
// as the start of the next request.
void DemoAdServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = pending[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        // Refuses a head whose end lies past the limit, or a buffer that has grown past the limit
        // with no end yet. For example, 70 KiB without a blank line gets a 400 and the connection
        // is closed.
        if (end > MaxHeadBytes || (end < 0 && buffer.size() > MaxHeadBytes)) {
            send(socket, makeReply(400, "text/plain", "request head too large\n"), true);
            buffer.clear();
            return;
        }
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        // Drops the head together with its four terminator bytes, so the next loop pass starts at
        // the following request.
        buffer.remove(0, end + 4);
        // Missing parts of a short request line come out empty through value() instead of failing.
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        // Lines were split on '\n' only, so trimming removes the '\r'. Lines without a colon, or
        // with a colon first, are skipped.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.append(
                    { lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed() });
        }
        handle(socket, request);
    }
}

void DemoAdServer::handle(QTcpSocket *socket, const Request &request)
{
    // Recorded and signalled before any routing, so requests that hang or get 404 are still
    // counted.
    recorded.append(request);
    if (m_logging)
        qCInfo(lcDemoAdServer).noquote() << request.method << request.target;
    emit requestReceived(request.target);

    // The connection is closed after the reply only when the client asked for it; otherwise it
    // stays keep-alive.
    const bool close = request.header("Connection").compare("close", Qt::CaseInsensitive) == 0;
    QString path = request.path();
    Reply reply;
    // An exact route takes priority over modes and prefixes. It is looked up with the full path,
    // including any "/mode/..." part.
    const auto route = routes.constFind(path);
    if (route != routes.constEnd()) {
        reply = route.value();
    } else {
        Mode mode = m_mode;
        // For example, "/mode/slow/oapi/reqAd.jsp" gives the name "slow" and the path
        // "/oapi/reqAd.jsp". "/mode/slow" leaves an empty path, which is answered 404. An unknown
        // name keeps the whole path, which is also 404.
        if (path.startsWith(ModePrefix)) {
            const qsizetype slash = path.indexOf(QLatin1Char('/'), ModePrefix.size());
            const QString name = path.mid(ModePrefix.size(), slash < 0 ? -1 : slash - ModePrefix.size());
            if (modeFromName(name, &mode))
                path = slash < 0 ? QString() : path.mid(slash);
        }
        reply = answer(request, mode, path);
    }

    if (reply.hang)
        return;
    // The reply and the close flag are copied into the lambda. The socket is the timer's context,
    // so a socket destroyed first cancels the send.
    if (reply.delayMs > 0) {
        // Precise: tests time answers against the client's time-out.
        QTimer::singleShot(reply.delayMs, Qt::PreciseTimer, socket,
            [this, socket, reply, close] { send(socket, reply, close); });
        return;
    }
    send(socket, reply, close);
}

DemoAdServer::Reply DemoAdServer::answer(const Request &request, Mode mode, const QString &path)
{
    // Links are built from the Host the client used, so they reach this server under the same
    // name. Without a Host header, they fall back to baseUrl().
    const QByteArray host = request.header("Host");
    const QString base
        = host.isEmpty() ? baseUrl().toString() : QLatin1String("http://") + QString::fromLatin1(host);

    // Images and landing pages ignore the mode: only AdPath misbehaves.
    if (path.startsWith(ImagePrefix)) {
        const QString name = path.mid(ImagePrefix.size());
        const QByteArray bytes = ads.image(name);
        if (bytes.isEmpty())
            return makeReply(404, "text/plain", "no such image\n");
        return makeReply(200, HouseAds::contentType(name), bytes);
    }
    if (path.startsWith(LandingPrefix)) {
        // A non-numeric id such as "/landing/abc" becomes 0.
        const int id = path.mid(LandingPrefix.size()).toInt();
        for (const HouseAds::Ad &ad : ads.ads()) {
            if (ad.id == id) {
                const QString page
                    = QStringLiteral("<html><body><h1>%1</h1><p>Thank you for surviving with us.</p>"
                                     "</body></html>")
                          .arg(ad.text.toHtmlEscaped());
                return makeReply(200, "text/html; charset=UTF-8", page.toUtf8());
            }
        }
        return makeReply(404, "text/plain", "no such page\n");
    }
    if (path != AdPath)
        return makeReply(404, "text/plain", "not found\n");

    switch (mode) {
    case Hang: {
        Reply reply;
        reply.hang = true;
        return reply;
    }
    case ServerError:
        return makeReply(500, "text/html", "<html><body>The server has been bitten.</body></html>");
    case NotFound:
        return makeReply(404, "text/plain", "not found\n");
    case Redirect:
        // Keeps the query but drops any "/mode/..." prefix, so the followed request uses the
        // server-wide mode. If that mode is Redirect as well, it redirects again.
        return redirectTo(AdPath.toLatin1() + '?' + request.rawQuery());
    case RedirectSelf:
        // The target as sent, prefix included, so the followed request gets the same mode and the
        // same redirect.
        return redirectTo(request.target);
    case RedirectLoop: {
        // Alternates between two distinct URLs, so only a hop limit ends it.
        const bool onA = request.rawQuery().endsWith("loop=a");
        return redirectTo(request.target.left(request.target.indexOf('?')) + (onA ? "?loop=b" : "?loop=a"));
    }
    case Malformed:
        return xmlReply("<?xml version=\"1.0\"?><response><status>success</status><ads>"
                        "<ad id=\"1\" type=\"TXT\"><adtext>Brains, half pri");
    case EmptyList:
        return xmlReply("<?xml version=\"1.0\"?><response><status>success</status><ads/></response>");
    case NoContent:
        // 200 rather than 204, with the XML content type and zero bytes.
        return makeReply(200, "text/xml", QByteArray());
    case Failure:
        return xmlReply(failureAnswer(7, QStringLiteral("No ad available for this ad space")));
    case Normal:
    case Slow:
        break;
    }

    // If "format" appears more than once, the last value wins. With no format at all, an empty
    // string is passed to next().
    QString format;
    for (const auto &pair : request.queryPairs())
        if (pair.first == QLatin1String("format"))
            format = pair.second;
    const HouseAds::Ad ad = ads.next(format);
    // An ad id of 0 stands for no ad matching the format, and gets a failure answer with code 1.
    Reply reply = xmlReply(ad.id ? adAnswer(ad, base) : failureAnswer(1, QStringLiteral("No matching ad")));
    // Only Slow is delayed; m_slowDelay defaults to 6000 ms.
    if (mode == Slow)
        reply.delayMs = m_slowDelay;
    return reply;
}

QByteArray DemoAdServer::adAnswer(const HouseAds::Ad &ad, const QString &base)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("response"));
    writer.writeTextElement(QStringLiteral("status"), QStringLiteral("success"));
    writer.writeStartElement(QStringLiteral("ads"));
    writer.writeStartElement(QStringLiteral("ad"));
    writer.writeAttribute(QStringLiteral("id"), QString::number(ad.id));
    writer.writeAttribute(QStringLiteral("type"), ad.type);
    writer.writeAttribute(QStringLiteral("refresh"), QStringLiteral("30"));
    writer.writeAttribute(QStringLiteral("caching"), QStringLiteral("false"));
    writer.writeAttribute(QStringLiteral("priority"), QStringLiteral("1"));
    writer.writeTextElement(QStringLiteral("log-id"), QStringLiteral("house-%1").arg(ad.id));
    // Attributes written right after writeEmptyElement belong to that empty element, so "valid"
    // and "action" each get their own attributes.
    writer.writeEmptyElement(QStringLiteral("valid"));
    writer.writeAttribute(QStringLiteral("start"), QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("end"), QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("max"), QStringLiteral("0"));
    // A text ad has no image, so no link element is written for it.
    if (!ad.image.isEmpty())
        writer.writeTextElement(QStringLiteral("link"), base + ImagePrefix + ad.image);
    writer.writeEmptyElement(QStringLiteral("action"));
    writer.writeAttribute(QStringLiteral("type"), QStringLiteral("url"));
    writer.writeAttribute(QStringLiteral("target"), base + ad.target);
    writer.writeAttribute(QStringLiteral("acc"), QStringLiteral("browser"));
    writer.writeTextElement(QStringLiteral("adtext"), ad.text);
    writer.writeStartElement(QStringLiteral("beacons"));
    writer.writeTextElement(QStringLiteral("beacon"), base + QStringLiteral("/beacon/house-%1").arg(ad.id));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

// Content-Length always comes from the body, so the client can find the end of each reply on a
// kept-alive connection. Extra reply headers follow the Connection header.
void DemoAdServer::send(QTcpSocket *socket, const Reply &reply, bool close)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    for (const auto &header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "\r\n";
    socket->write(head);
    socket->write(reply.body);
    // disconnectFromHost waits for the queued head and body to be written before it closes.
    if (close)
        socket->disconnectFromHost();
}
