// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <utility>

class QSslConfiguration;
class QTcpServer;
class QTcpSocket;

// An HTTP server on 127.0.0.1 that answers the way a broken or hostile ad
// server might: bodies of any size and framing produced as the client reads
// them (so a 500 MiB answer costs the server nothing), answers that drip, stall,
// never come or never end their header. It serves only what it is given: no
// file is ever read. Every connection answers one request and then closes,
// unless its answer holds it open.
class HostileServer : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        enum Framing {
            ContentLength, // Content-Length: declaredLength, or the true length
            Chunked, // Transfer-Encoding: chunked
            CloseDelimited, // neither: the body ends when the connection closes
            EndlessHead // the status line, then a header line that never ends
        };
        int status = 200;
        QByteArray reason = "Status"; // may be empty, as HTTP/2 always has it
        QByteArray contentType = "text/xml";
        QList<std::pair<QByteArray, QByteArray>> headers;
        Framing framing = ContentLength;
        QByteArray body; // sent first
        qint64 fillBytes = 0; // then this many bytes of `fill`, made as the client reads
        QByteArray fill = "x";
        qint64 declaredLength = -1;
        int delayMs = 0; // before anything is sent
        int dripMs = 0; // > 0: one byte every dripMs instead of as fast as the client reads
        bool silent = false; // reads the request and never answers
        bool closeAtOnce = false; // closes the connection without a byte
        // After its last byte, keeps the connection open until the client
        // closes it: only the client's time-out can end such an answer.
        bool holdOpen = false;
    };

    explicit HostileServer(QObject *parent = nullptr);
    ~HostileServer() override;

    // On an ephemeral port of the loopback interface.
    Q_INVOKABLE bool listen();
    // The same over TLS with the given certificate and key: an https server.
    bool listen(const QSslConfiguration &tls);
    QUrl baseUrl() const;
    // The answer for an exact path (the query is ignored); other paths get 404.
    void setAnswer(const QString &path, const Answer &answer);
    int requestCount() const { return m_requests; }
    // Body bytes handed to the sockets so far: how much of an endless answer
    // the client actually took.
    qint64 bytesProduced() const { return m_produced; }

signals:
    void requestReceived(const QString &path);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void start(QTcpSocket *socket);
    void pump(QTcpSocket *socket);
    void finish(QTcpSocket *socket);

    QTcpServer *server;
    QHash<QString, Answer> answers;
    QHash<QTcpSocket *, Connection *> connections;
    bool m_tls = false;
    int m_requests = 0;
    qint64 m_produced = 0;
};
