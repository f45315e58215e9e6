#pragma once

#include "adapiquick_export.h"
#include "adconstants.h"
#include "aduserdata.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace AdAPI {

class AdBannerCore;

// The banner for QML scenes (`import AdAPI 1.0`, type AdItem), with the same
// properties, signals and slots as AdWidget plus errorString() and
// hasCachedAd() for scripts. Its height follows the ads it shows; a left click
// opens the ad's http(s) target. Like the widget, it reloads only while it can
// be seen: it, its parents and its window are visible.
class ADAPIQUICK_EXPORT AdItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double factor READ factor WRITE setFactor)
    Q_PROPERTY(AdAPI::AdConstants::AnimationType animationType READ animationType WRITE setAnimationType)
    Q_PROPERTY(AdAPI::AdUserData *userData READ userData WRITE setUserData)
    Q_PROPERTY(bool autoGPS READ autoGPS WRITE setAutoGPS)
    Q_PROPERTY(bool autoReloadAds READ autoReloadAds WRITE setAutoReloadAds)
    Q_PROPERTY(bool autoReloadInterval READ autoReloadInterval WRITE setAutoReloadInterval)
    Q_PROPERTY(bool autoShowNewAds READ autoShowNewAds WRITE setAutoShowNewAds)
    Q_PROPERTY(int reloadInterval READ reloadInterval WRITE setReloadInterval NOTIFY reloadIntervalChanged)
    Q_PROPERTY(bool personalizedAds READ personalizedAds WRITE setPersonalizedAds)
    Q_PROPERTY(QUrl serverUrl READ serverUrl WRITE setServerUrl)

public:
    explicit AdItem(QQuickItem *parent = nullptr);
    ~AdItem() override;

    double factor() const;
    void setFactor(double value);
    AdConstants::AnimationType animationType() const;
    void setAnimationType(AdConstants::AnimationType type);
    // Not owned; once a user data set from outside is deleted the item falls
    // back to its own.
    AdUserData *userData() const;
    void setUserData(AdUserData *data);
    bool autoGPS() const;
    void setAutoGPS(bool on);
    bool autoReloadAds() const;
    void setAutoReloadAds(bool on);
    bool autoReloadInterval() const;
    void setAutoReloadInterval(bool on);
    bool autoShowNewAds() const;
    void setAutoShowNewAds(bool on);
    int reloadInterval() const;
    void setReloadInterval(int milliseconds);
    bool personalizedAds() const;
    void setPersonalizedAds(bool on);
    // The shared downloader's ad server (scheme, host and port), so that a
    // scene without C++ of its own can choose it; shared by every banner.
    QUrl serverUrl() const;
    void setServerUrl(const QUrl &url);

    // The text of the last failed request; kept after later successes.
    Q_INVOKABLE QString errorString() const;
    // An ad received but not shown yet; always false while autoShowNewAds is on.
    Q_INVOKABLE bool hasCachedAd() const;

    void paint(QPainter *painter) override;

public slots:
    void loadNewAd();
    void displayCachedAd();
    void openLandingPage();

signals:
    void comunicationError(int errorCode);
    void newAdAvailable();
    void adClicked();
    void reloadIntervalChanged(int milliseconds);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private slots:
    void updateItem();
    void updateShown();

private:
    AdBannerCore *core;
    QPointer<QQuickWindow> watchedWindow;
};

// The enum of the transitions, readable from QML as AdConstants.Fade and so on.
namespace AdConstantsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(AdAPI::AdConstants)
QML_NAMED_ELEMENT(AdConstants)
} // namespace AdConstantsForeign

// The targeting data reached through the item's userData property; created by
// the item, not by QML.
struct AdUserDataForeign
{
    Q_GADGET
    QML_FOREIGN(AdAPI::AdUserData)
    QML_NAMED_ELEMENT(AdUserData)
    QML_UNCREATABLE("AdUserData belongs to its banner; use the banner's userData property.")
};

} // namespace AdAPI
