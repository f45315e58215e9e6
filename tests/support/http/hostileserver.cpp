// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "hostileserver.h"

#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

// How much of a body is in the socket's buffer at a time: the server itself
// must stay small while it sends hundreds of megabytes.
const qint64 PieceBytes = 64 * 1024;
// pump() stops once 256 KiB are waiting in the socket. bytesWritten then calls pump() again, so
// the body is produced only as fast as the client reads it.
const qint64 MaxQueuedBytes = 4 * PieceBytes;
// A head that is still unfinished past 64 KiB aborts the connection without an answer.
const qsizetype MaxRequestBytes = 64 * 1024;

} // namespace

// Per-socket progress through one answer: the body is sent first (bodyOffset), then the generated
// fill (filled). done stops further pumping. drip is parented to the socket.
struct HostileServer::Connection
{
    QByteArray request;
    bool answering = false;
    Answer answer;
    qint64 bodyOffset = 0; // into answer.body
    qint64 filled = 0; // of answer.fillBytes
    bool done = false;
    QTimer *drip = nullptr;
};

HostileServer::HostileServer(QObject *parent)
    : QObject(parent)
    , server(new QTcpServer(this))
{
    connect(server, &QTcpServer::newConnection, this, &HostileServer::onNewConnection);
}

HostileServer::~HostileServer() { qDeleteAll(connections); }

bool HostileServer::listen() { return server->listen(QHostAddress::LocalHost, 0); }

// The plain server made by the constructor is deleted and replaced, so only the SSL server accepts
// connections from now on.
bool HostileServer::listen(const QSslConfiguration &tls)
{
    auto *sslServer = new QSslServer(this);
    sslServer->setSslConfiguration(tls);
    // A connection is handed over once its handshake is done.
    connect(sslServer, &QTcpServer::pendingConnectionAvailable, this, &HostileServer::onNewConnection);
    delete server;
    server = sslServer;
    m_tls = true;
    return server->listen(QHostAddress::LocalHost, 0);
}

QUrl HostileServer::baseUrl() const
{
    QUrl url;
    url.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(server->serverPort());
    return url;
}

void HostileServer::setAnswer(const QString &path, const Answer &answer) { answers.insert(path, answer); }

void HostileServer::onNewConnection()
{
    // Drains every queued connection. Each one gets its own state, which is deleted when it
    // disconnects.
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        connections.insert(socket, new Connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { pump(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            delete connections.take(socket);
            socket->deleteLater();
        });
    }
}

void HostileServer::onReadyRead(QTcpSocket *socket)
{
    Connection *connection = connections.value(socket);
    if (!connection)
        return;
    // Once a request has been taken, any further bytes are read and discarded, so each connection
    // answers only its first request.
    if (connection->answering) {
        socket->readAll();
        return;
    }
    connection->request += socket->readAll();
    const qsizetype end = connection->request.indexOf("\r\n\r\n");
    if (end < 0) {
        if (connection->request.size() > MaxRequestBytes)
            socket->abort();
        return;
    }
    // The path is kept percent-encoded and any request body is ignored. setAnswer keys must match
    // the path exactly as sent.
    const QList<QByteArray> requestLine
        = connection->request.left(connection->request.indexOf("\r\n")).split(' ');
    QByteArray target = requestLine.value(1);
    const qsizetype mark = target.indexOf('?');
    const QString path = QString::fromLatin1(mark < 0 ? target : target.left(mark));
    ++m_requests;
    emit requestReceived(path);

    // Set before the silent check, so a silent connection also swallows everything the client
    // sends afterwards.
    connection->answering = true;
    const auto found = answers.constFind(path);
    // An unknown path gets 404 with the default reason "Status".
    if (found == answers.constEnd()) {
        connection->answer.status = 404;
        connection->answer.contentType = "text/plain";
        connection->answer.body = "not found\n";
    } else {
        connection->answer = found.value();
    }
    if (connection->answer.silent)
        return;
    if (connection->answer.delayMs > 0)
        QTimer::singleShot(
            connection->answer.delayMs, Qt::PreciseTimer, socket, [this, socket] { start(socket); });
    else
        start(socket);
}

void HostileServer::start(QTcpSocket *socket)
{
    Connection *connection = connections.value(socket);
    if (!connection)
        return;
    const Answer &answer = connection->answer;
    // No status line at all: the client sees the connection end at once.
    if (answer.closeAtOnce) {
        socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + answer.reason + "\r\n";
    // The header line is left open, and the body and fill pumped afterwards become its
    // never-ending value.
    if (answer.framing == Answer::EndlessHead) {
        head += "X-Filler: ";
    } else {
        head += "Content-Type: " + answer.contentType + "\r\n";
        head += "Connection: close\r\n";
        if (answer.framing == Answer::ContentLength) {
            // declaredLength can misstate the length. For example, a 10-byte body declared as 100
            // leaves the client waiting for 90 more bytes.
            const qint64 length
                = answer.declaredLength >= 0 ? answer.declaredLength : answer.body.size() + answer.fillBytes;
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        } else if (answer.framing == Answer::Chunked) {
            head += "Transfer-Encoding: chunked\r\n";
        }
        for (const auto &header : answer.headers)
            head += header.first + ": " + header.second + "\r\n";
        head += "\r\n";
    }
    socket->write(head);
    // With dripping, only the timer drives pump(). bytesWritten calls are filtered out in pump().
    if (answer.dripMs > 0) {
        connection->drip = new QTimer(socket);
        connect(connection->drip, &QTimer::timeout, this, [this, socket] { pump(socket); });
        connection->drip->start(answer.dripMs);
        return;
    }
    pump(socket);
}

void HostileServer::pump(QTcpSocket *socket)
{
    Connection *connection = connections.value(socket);
    if (!connection || !connection->answering || connection->done)
        return;
    const Answer &answer = connection->answer;
    const bool dripping = answer.dripMs > 0;
    // Dripping sends one byte per tick; otherwise only what the client takes.
    if (dripping && sender() != connection->drip)
        return;
    while (socket->bytesToWrite() < MaxQueuedBytes) {
        const qint64 wanted = dripping ? 1 : PieceBytes;
        QByteArray piece;
        if (connection->bodyOffset < answer.body.size()) {
            piece = answer.body.mid(connection->bodyOffset, wanted);
            connection->bodyOffset += piece.size();
        } else if (connection->filled < answer.fillBytes) {
            const qint64 size = std::min(wanted, answer.fillBytes - connection->filled);
            piece.reserve(size);
            // The fill pattern is repeated and cut to size: a fill of "ab" for 5 bytes gives
            // "ababa".
            while (piece.size() < size)
                piece += answer.fill.left(size - piece.size());
            connection->filled += size;
        } else {
            finish(socket);
            return;
        }
        // Counts payload bytes only, before chunk framing is added.
        m_produced += piece.size();
        if (answer.framing == Answer::Chunked)
            piece = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        socket->write(piece);
        if (dripping)
            return;
    }
}

// done keeps later bytesWritten signals and drip ticks from pumping again. Chunked answers get
// their terminating zero chunk here.
void HostileServer::finish(QTcpSocket *socket)
{
    Connection *connection = connections.value(socket);
    connection->done = true;
    if (connection->drip)
        connection->drip->stop();
    if (connection->answer.framing == Answer::Chunked)
        socket->write("0\r\n\r\n");
    // With holdOpen, the last byte is sent but the socket stays open until the client closes it.
    if (!connection->answer.holdOpen)
        socket->disconnectFromHost();
}
