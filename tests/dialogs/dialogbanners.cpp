#include "offlineads.h"

#include "addownloader.h"

#include <QTcpServer>
#include <QUrl>

namespace OfflineAds {

void pointAtClosedPort()
{
    // A port the system just handed out and took back is free for the run.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("cannot find a free loopback port");
    const quint16 port = probe.serverPort();
    probe.close();
    AdAPI::AdDownloader::instance()->setServerUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
}

} // namespace OfflineAds
