// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "dialogbanners.h"

#include "addownloader.h"
#include "adwidget.h"
#include "config.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QWidget>

namespace DialogBanners {

// The server is a child of the application, so it lives until the application ends. Every HTTP
// request it gets is answered with 503 and an empty body, and the connection is then closed.
void pointAtUnavailableServer()
{
    auto *server = new QTcpServer(QCoreApplication::instance());
    // qFatal ends the process, so the tests never run against an unset server URL.
    if (!server->listen(QHostAddress::LocalHost))
        qFatal("cannot listen on the loopback interface");
    QObject::connect(server, &QTcpServer::newConnection, server, [server] {
        // One newConnection signal can stand for several queued connections, so the loop takes
        // them all.
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            // Each socket deletes itself once the peer has disconnected.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Answer once the request head is in, so the client never sees
            // its request cut off.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                // peek does not consume, so a partial head stays buffered until a later readyRead
                // brings the blank line that ends it.
                if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                    return;
                // The request is discarded; only the fact that it was received matters.
                socket->readAll();
                socket->write(
                    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        }
    });
    // listen() was given no port, so the system picked one; serverPort() returns it.
    AdAPI::AdDownloader::instance()->setServerUrl(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server->serverPort())));
}

namespace {
// Turns the settings into one line of text, so a test compares a single string and a mismatch
// shows every field.
QString line(int adSpace, int publisher, int type, bool reload, bool autoShow)
{
    return QStringLiteral("space %1, publisher %2, type %3, reload %4, auto show %5")
        .arg(adSpace)
        .arg(publisher)
        .arg(type)
        .arg(reload ? QStringLiteral("on") : QStringLiteral("off"),
            autoShow ? QStringLiteral("on") : QStringLiteral("off"));
}
} // namespace

// Reads the settings of the dialog's child widget named "adWidget", or returns "no banner" if
// there is no such child.
QString settings(const QWidget *dialog)
{
    const auto *banner = dialog->findChild<AdAPI::AdWidget *>(QStringLiteral("adWidget"));
    if (!banner)
        return QStringLiteral("no banner");
    const AdAPI::AdUserData *data = banner->userData();
    return line(data->adSpaceId(), data->publisherId(), data->adType(), banner->autoReloadAds(),
        banner->autoShowNewAds());
}

// The line a correctly set up dialog banner should produce: the configured ad space and publisher,
// reload on and auto show off.
QString expected(AdAPI::AdUserData::AdType type)
{
    return line(PLAGUETRADE_ADSPACE_ID, PLAGUETRADE_PUBLISHER_ID, type, true, false);
}

} // namespace DialogBanners
