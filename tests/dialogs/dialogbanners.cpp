/*
 * Shared helpers for dialog tests point the ad downloader at a loopback port with no listener and
 * describe a dialog's banner as one line of text. settings reads the line from the dialog's
 * AdWidget, and expected builds the line a correctly set banner should give, so a test can compare
 * the two strings.
 */
#include "dialogbanners.h"

#include "addownloader.h"
#include "adwidget.h"
#include "config.h"

#include <QTcpServer>
#include <QUrl>
#include <QWidget>

namespace DialogBanners {

void pointAtClosedPort()
{
    // A port the system just handed out and took back is free for the run.
    QTcpServer probe;
    // Listening on port 0 of loopback lets the system pick an unused port.
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("cannot find a free loopback port");
    const quint16 port = probe.serverPort();
    probe.close();
    // Banner requests now go to a port nobody listens on.
    AdAPI::AdDownloader::instance()->setServerUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
}

namespace {
QString line(int adSpace, int publisher, int type, bool reload, bool autoShow)
{
    // Reload and auto show print as "on" or "off".
    return QStringLiteral("space %1, publisher %2, type %3, reload %4, auto show %5")
        .arg(adSpace)
        .arg(publisher)
        .arg(type)
        .arg(reload ? "on" : "off", autoShow ? "on" : "off");
}
} // namespace

QString settings(const QWidget *dialog)
{
    const auto *banner = dialog->findChild<AdAPI::AdWidget *>(QStringLiteral("adWidget"));
    // This text never equals what expected returns, so a missing banner fails the comparison.
    if (!banner)
        return QStringLiteral("no banner");
    const AdAPI::AdUserData *data = banner->userData();
    return line(data->adSpaceId(), data->publisherId(), data->adType(), banner->autoReloadAds(),
        banner->autoShowNewAds());
}

QString expected(AdAPI::AdUserData::AdType type)
{
    // A correct banner uses the configured space and publisher, reloads ads, and does not show new
    // ones automatically.
    return line(PLAGUETRADE_ADSPACE_ID, PLAGUETRADE_PUBLISHER_ID, type, true, false);
}

} // namespace DialogBanners
