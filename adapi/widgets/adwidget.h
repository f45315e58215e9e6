// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiwidgets_export.h"
#include "adconstants.h"
#include "aduserdata.h"

#include <QWidget>

namespace AdAPI {

class AdBannerCore;
class AdResponse;

/// The banner widget the host's forms place (promoted from a QWidget, header
/// "adwidget.h"). It asks the shared AdDownloader for an ad on loadNewAd(),
/// keeps a received ad until displayCachedAd() brings it on screen with a
/// transition, reloads every reloadInterval() while autoReloadAds is set and the banner can
/// be seen, and opens the ad's http(s) target when clicked.
///
/// Signals: newAdAvailable() once per received ad (also for an answer without
/// ad); comunicationError(code) for a failed request, the ad on screen stays;
/// adClicked() after a click-through was handed to the system.
class ADAPIWIDGETS_EXPORT AdWidget : public QWidget
{
    Q_OBJECT
    /// Transition position between the two ad slots (0 to 1); moved by the running transition only.
    Q_PROPERTY(double factor READ factor WRITE setFactor NOTIFY factorChanged)
    /// How the next ad replaces the one on screen (default AdConstants::Random).
    Q_PROPERTY(AdAPI::AdConstants::AnimationType animationType READ animationType WRITE setAnimationType
            NOTIFY animationTypeChanged)
    /// The targeting and account data sent with each request.
    Q_PROPERTY(AdAPI::AdUserData *userData READ userData WRITE setUserData NOTIFY userDataChanged)
    /// Position tracking of the shared AdDownloader; switching it on any banner switches it for all.
    Q_PROPERTY(bool autoGPS READ autoGPS WRITE setAutoGPS NOTIFY autoGPSChanged)
    /// Whether the banner reloads on its own while it can be seen (default false).
    Q_PROPERTY(bool autoReloadAds READ autoReloadAds WRITE setAutoReloadAds NOTIFY autoReloadAdsChanged)
    /// Always true: reads whether there is a reload interval; writing it changes nothing (see
    /// reloadInterval).
    Q_PROPERTY(bool autoReloadInterval READ autoReloadInterval WRITE setAutoReloadInterval NOTIFY
            reloadIntervalChanged)
    /// Whether each received ad is shown at once (default true) or waits for displayCachedAd().
    Q_PROPERTY(bool autoShowNewAds READ autoShowNewAds WRITE setAutoShowNewAds NOTIFY autoShowNewAdsChanged)
    /// Milliseconds between automatic reloads (default 30000), held within 15000 and 3600000.
    Q_PROPERTY(int reloadInterval READ reloadInterval WRITE setReloadInterval NOTIFY reloadIntervalChanged)

public:
    /// A banner without ad that makes no request until loadNewAd() is called.
    /// It takes the process-wide AdDownloader and owns a fresh AdUserData.
    explicit AdWidget(QWidget *parent = nullptr);
    /// Releases the ads it holds; a request under way is left to the transport.
    ~AdWidget() override;

    ///@{
    /// Transition position: 0 shows the first slot, 1 the second. Written by
    /// the running transition; ignored at any other time.
    double factor() const;
    void setFactor(double value);
    ///@}

    ///@{
    /// How the next ad replaces the one on screen (default AdConstants::Random).
    AdConstants::AnimationType animationType() const;
    void setAnimationType(AdConstants::AnimationType type);
    ///@}

    ///@{
    /// The targeting data sent with each request. A user data set from outside
    /// is not owned; once it is deleted the banner falls back to its own.
    AdUserData *userData() const;
    void setUserData(AdUserData *data);
    ///@}

    ///@{
    /// Position tracking of the shared downloader, for every banner at once.
    bool autoGPS() const;
    void setAutoGPS(bool on);
    ///@}

    ///@{
    /// The wish to reload on its own. The timer itself runs only while the
    /// banner is shown; hiding pauses it and showing resumes it.
    bool autoReloadAds() const;
    void setAutoReloadAds(bool on);
    ///@}

    ///@{
    /// True while there is a reload interval; writing it changes nothing.
    bool autoReloadInterval() const;
    void setAutoReloadInterval(bool on);
    ///@}

    ///@{
    /// On: every received ad is shown at once. Off: it waits for displayCachedAd().
    bool autoShowNewAds() const;
    void setAutoShowNewAds(bool on);
    ///@}

    ///@{
    /// Milliseconds between automatic reloads (default 30000), held within
    /// 15 s and 1 hour. After failed requests the wait doubles, up to 10
    /// minutes; every wait is spread by up to 10 %. loadNewAd() is never delayed.
    int reloadInterval() const;
    void setReloadInterval(int milliseconds);
    ///@}

    /// The text of the last failed request; kept after later successes.
    QString errorString() const;

    /// A banner is a strip: 320 x 50 until an ad's own height (animated through
    /// minimumHeight, at most the container's image cap) takes over. Layouts
    /// give the rest of a dialog's room to the other widgets.
    QSize sizeHint() const override;

public slots:
    /// Asks the shared AdDownloader for a new ad at once (never delayed by
    /// back-off). Does nothing while a request is under way or while an ad
    /// waits unseen with autoShowNewAds off.
    void loadNewAd();
    /// Brings the received ad on screen with a transition; does nothing
    /// without one.
    void displayCachedAd();
    /// Opens the http(s) click target of the ad on screen with
    /// QDesktopServices::openUrl() and emits adClicked(); does nothing without
    /// an ad or for any other scheme.
    void openLandingPage();

signals:
    /// A request failed with @p errorCode (negative: the library's own codes
    /// -100, -102, -105; positive: network, XML or server codes). The ad on
    /// screen stays; errorString() holds the text.
    void comunicationError(int errorCode);
    /// A requested ad has arrived (also an answer without ad, which shows nothing).
    void newAdAvailable();
    /// A click-through has been handed to the system's URL handler.
    void adClicked();
    /// The reload interval changed to @p milliseconds.
    void reloadIntervalChanged(int milliseconds);
    /// The transition position moved to @p value.
    void factorChanged(double value);
    /// The kind of the next transition changed to @p type.
    void animationTypeChanged(AdAPI::AdConstants::AnimationType type);
    /// Requests now read @p data (also when a user data set from outside was
    /// deleted and the banner fell back to its own).
    void userDataChanged(AdAPI::AdUserData *data);
    /// Position tracking of the shared AdDownloader was switched to @p on (on any banner or on the
    /// downloader).
    void autoGPSChanged(bool on);
    /// The wish to reload on its own changed to @p on.
    void autoReloadAdsChanged(bool on);
    /// Showing each new ad at once was switched to @p on.
    void autoShowNewAdsChanged(bool on);

protected:
    ///@{
    /// A click (any button) opens the ad on screen; painting draws the two ad
    /// slots; hiding pauses reloads and animated images, showing resumes them.
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    ///@}

private:
    AdBannerCore *core;
};

} // namespace AdAPI
