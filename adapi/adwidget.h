#pragma once

#include "adapiwidgets_export.h"
#include "adconstants.h"
#include "aduserdata.h"

#include <QWidget>

namespace AdAPI {

class AdBannerCore;
class AdResponse;

// The banner widget the host's forms place (promoted from a QWidget, header
// "adwidget.h"). It asks the shared AdDownloader for an ad on loadNewAd(),
// keeps a received ad until displayCachedAd() brings it on screen with a
// transition, reloads every 30 s while autoReloadAds is set and the banner can
// be seen, and opens the ad's http(s) target when clicked.
//
// Signals: newAdAvailable() once per received ad (also for an answer without
// ad); comunicationError(code) for a failed request, the ad on screen stays;
// adClicked() after a click-through was handed to the system.
class ADAPIWIDGETS_EXPORT AdWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double factor READ factor WRITE setFactor)
    Q_PROPERTY(AdAPI::AdConstants::AnimationType animationType READ animationType WRITE setAnimationType)
    Q_PROPERTY(AdAPI::AdUserData *userData READ userData WRITE setUserData)
    Q_PROPERTY(bool autoGPS READ autoGPS WRITE setAutoGPS)
    Q_PROPERTY(bool autoReloadAds READ autoReloadAds WRITE setAutoReloadAds)
    Q_PROPERTY(bool autoReloadInterval READ autoReloadInterval WRITE setAutoReloadInterval)
    Q_PROPERTY(bool autoShowNewAds READ autoShowNewAds WRITE setAutoShowNewAds)
    Q_PROPERTY(int reloadInterval READ reloadInterval WRITE setReloadInterval NOTIFY reloadIntervalChanged)
    Q_PROPERTY(bool personalizedAds READ personalizedAds WRITE setPersonalizedAds)

public:
    explicit AdWidget(QWidget *parent = nullptr);
    ~AdWidget() override;

    // Transition position: 0 shows the first slot, 1 the second. Written by
    // the running transition; ignored at any other time.
    double factor() const;
    void setFactor(double value);

    AdConstants::AnimationType animationType() const;
    void setAnimationType(AdConstants::AnimationType type);

    // The targeting data sent with each request. A user data set from outside
    // is not owned; once it is deleted the banner falls back to its own.
    AdUserData *userData() const;
    void setUserData(AdUserData *data);

    // Position tracking of the shared downloader, for every banner at once.
    bool autoGPS() const;
    void setAutoGPS(bool on);

    // The wish to reload every 30 s. The timer itself runs only while the
    // banner is shown; hiding pauses it and showing resumes it.
    bool autoReloadAds() const;
    void setAutoReloadAds(bool on);

    // True while there is a reload interval; writing it changes nothing.
    bool autoReloadInterval() const;
    void setAutoReloadInterval(bool on);

    // On: every received ad is shown at once. Off: it waits for displayCachedAd().
    bool autoShowNewAds() const;
    void setAutoShowNewAds(bool on);

    // Milliseconds between automatic reloads (default 30000), held within
    // 15 s and 1 hour. After failed requests the wait doubles, up to 10
    // minutes; every wait is spread by up to 10 %. loadNewAd() is never delayed.
    int reloadInterval() const;
    void setReloadInterval(int milliseconds);

    // The shared downloader's privacy switch, for every banner at once.
    bool personalizedAds() const;
    void setPersonalizedAds(bool on);

    // The text of the last failed request; kept after later successes.
    QString errorString() const;

    // A banner is a strip: 320 x 50 until an ad's own height (animated through
    // minimumHeight, at most the container's image cap) takes over. Layouts
    // give the rest of a dialog's room to the other widgets.
    QSize sizeHint() const override;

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
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    AdBannerCore *core;
};

} // namespace AdAPI
