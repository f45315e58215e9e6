// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "houseads.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <utility>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 ad server on 127.0.0.1 only. "/oapi/reqAd.jsp" answers
// with the next house ad in the XML answer format (text or image, as the
// request's "format" asks), "/images/<file>" serves the banners.
//
// It can misbehave on purpose: either for every request (setMode) or for one
// request whose path starts with "/mode/<name>", e.g.
// "/mode/slow/oapi/reqAd.jsp". Tests can also install a fixed reply for an
// exact path with setRoute. Every request is logged and recorded.
class DemoAdServer : public QObject
{
    Q_OBJECT

public:
    enum Mode {
        Normal, // the next house ad
        Slow, // the next house ad, after slowDelay()
        Hang, // never answers
        ServerError, // 500
        NotFound, // 404
        Redirect, // 302 with a relative Location to the normal endpoint
        RedirectSelf, // 302 to the very same URL
        RedirectLoop, // 302s that alternate between two URLs forever
        Malformed, // XML cut off in the middle of an ad
        EmptyList, // a successful answer without any ad
        NoContent, // 200 with an empty body
        Failure // status "error" with a code and a description
    };
    Q_ENUM(Mode)

    struct Reply
    {
        int status = 200;
        QByteArray contentType = "text/xml; charset=UTF-8";
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        bool hang = false;
        int delayMs = 0;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query exactly as sent
        QList<std::pair<QByteArray, QByteArray>> headers;

        QByteArray header(const QByteArray &name) const;
        QString path() const;
        // The raw query, still percent-encoded.
        QByteArray rawQuery() const;
        // The pairs in order, keys and values decoded.
        QList<std::pair<QString, QString>> queryPairs() const;
    };

    explicit DemoAdServer(QObject *parent = nullptr);
    ~DemoAdServer() override;

    // Port 0 picks a free one. Only the loopback interface is used.
    bool listen(quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QUrl baseUrl() const;

    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }
    static bool modeFromName(const QString &name, Mode *mode);
    static QStringList modeNames();
    void setSlowDelay(int ms) { m_slowDelay = ms; }
    int slowDelay() const { return m_slowDelay; }
    void setLogging(bool on) { m_logging = on; }

    void setRoute(const QString &path, const Reply &reply);
    void clearRoutes() { routes.clear(); }

    QList<Request> requests() const { return recorded; }
    int requestCount() const { return int(recorded.size()); }
    void clearRequests() { recorded.clear(); }

    HouseAds &houseAds() { return ads; }
    // The XML answer for one ad, links made absolute against base.
    static QByteArray adAnswer(const HouseAds::Ad &ad, const QString &base);

signals:
    void requestReceived(const QByteArray &target);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void handle(QTcpSocket *socket, const Request &request);
    Reply answer(const Request &request, Mode mode, const QString &path);
    void send(QTcpSocket *socket, const Reply &reply, bool close);

    QTcpServer *server = nullptr;
    QHash<QTcpSocket *, QByteArray> pending;
    QHash<QString, Reply> routes;
    QList<Request> recorded;
    HouseAds ads;
    Mode m_mode = Normal;
    int m_slowDelay = 6000;
    bool m_logging = false;
};
