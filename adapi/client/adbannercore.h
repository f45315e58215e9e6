// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"
#include "adconstants.h"
#include "adreloadpolicy.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPropertyAnimation;
class QTimer;

namespace AdAPI {

class AdContainer;
class AdDownloader;
class AdResponse;
class AdUserData;

/// What the widget banner and the QML item share, and what a view of your own
/// (a QGraphicsItem, say) can build on: the request and caching flow, the two
/// container slots and the transitions between them, the reload timer with its
/// AdReloadPolicy, and the click-through. The view owns one core as its child,
/// forwards its properties and slots to it, repaints on repaintNeeded() and
/// paints by calling paint().
///
/// Ownership: the core owns the containers it holds (and deletes them with
/// itself, also when no event loop is left to run a deleteLater); it never owns
/// a response, it only recognises its own by pointer while the report runs.
class ADAPICLIENT_EXPORT AdBannerCore : public QObject
{
    Q_OBJECT

public:
    /// Length of a transition between two ads, in milliseconds.
    static constexpr int DefaultTransitionDuration = 1000;

    /// `view` carries the "factor" property and the size property named
    /// `heightProperty` that transitions animate; `viewSize` reports its size.
    AdBannerCore(QObject *view, const QByteArray &heightProperty, std::function<QSizeF()> viewSize);
    /// Stops a running transition and deletes the ads it holds.
    ~AdBannerCore() override;

    ///@{
    /// The user data set from outside while it lives, otherwise the banner's own.
    AdUserData *userData() const;
    void setUserData(AdUserData *data);
    ///@}

    ///@{
    /// Transition position between the two slots (0 to 1). Writing it is
    /// ignored unless a transition runs.
    double factor() const { return m_factor; }
    void setFactor(double value);
    ///@}

    ///@{
    /// How the next ad replaces the one on screen (default AdConstants::Random).
    AdConstants::AnimationType animationType() const { return m_animationType; }
    void setAnimationType(AdConstants::AnimationType type);
    ///@}
    /// The kind in force for painting, drawn when a transition starts.
    int currentTransition() const { return m_currentTransition; }
    /// Whether a transition runs.
    bool isAnimating() const { return m_animating; }

    ///@{
    /// The wish to reload; the timer runs only while the banner is also shown.
    bool autoReloadAds() const { return m_autoReloadAds; }
    void setAutoReloadAds(bool on);
    ///@}
    ///@{
    /// The reload interval in milliseconds, held within 15 s and 1 hour.
    int reloadInterval() const { return m_policy.interval(); }
    void setReloadInterval(int milliseconds);
    ///@}
    ///@{
    /// Chooses every automatic reload's wait: back-off after failures, jitter.
    AdReloadPolicy &reloadPolicy() { return m_policy; }
    const AdReloadPolicy &reloadPolicy() const { return m_policy; }
    ///@}
    /// The single-shot timer of the next automatic reload, started with the
    /// policy's wait after each request's outcome.
    bool isReloadTimerActive() const;
    /// Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;
    /// Replaces the clock that tells how long ago the last request went out (a
    /// test's or a simulation's); an empty one puts back the steady clock.
    void setClock(Clock clock);

    ///@{
    /// On: newAdAvailable() is wired to displayCachedAd() and a waiting ad is
    /// shown at once. Off: that wiring (only ours) is removed.
    bool autoShowNewAds() const { return m_autoShowNewAds; }
    void setAutoShowNewAds(bool on);
    ///@}

    /// The text of the last failed request; kept after later successes.
    QString errorString() const { return m_lastError; }
    /// An ad received but not shown yet while auto show is off.
    bool hasCachedAd() const;
    /// Whether a request is under way.
    bool isRequestPending() const { return !m_pendingResponse.isNull(); }
    /// The ad on screen (during a transition: the outgoing one), or null.
    AdContainer *adOnScreen() const;
    /// The ad received and waiting for (or in) its transition, or null.
    AdContainer *incomingAd() const { return slot(m_nextSlot); }

    /// Whether the view can be seen. Hidden, the banner neither reloads nor
    /// decodes animated images; shown again, it resumes both and fetches at once
    /// if the last request is older than the reload interval.
    void setShown(bool shown);
    /// See setShown().
    bool isShown() const { return m_shown; }

    /// Draws the two slots into a view of `size`, with the painter's opacity as
    /// the fade's full strength. Returns false (nothing drawn) when both are empty.
    bool paint(QPainter *painter, const QSizeF &size) const;

public slots:
    /// Asks the shared AdDownloader for an ad at once, unless a request is
    /// under way or an ad waits unseen with auto show off.
    void loadNewAd();
    /// Starts the transition to the waiting ad; only repaints while one runs.
    void displayCachedAd();
    /// Opens the click target of the ad on screen with the system's URL handler.
    /// Only http and https targets are handed over; anything else is refused and
    /// logged, and then adClicked() is not emitted.
    void openLandingPage();

signals:
    /// A request failed with @p errorCode; the ad on screen stays.
    void comunicationError(int errorCode);
    /// A requested ad has arrived (also an answer without ad).
    void newAdAvailable();
    /// A click-through has been handed to the system's URL handler.
    void adClicked();
    /// The view should repaint (a transition step or an animated image's frame).
    void repaintNeeded();
    /// The reload interval changed (through setReloadInterval()).
    void reloadIntervalChanged(int milliseconds);
    /// The transition position moved to @p value.
    void factorChanged(double value);
    /// The kind of the next transition changed to @p type.
    void animationTypeChanged(AdAPI::AdConstants::AnimationType type);
    /// Requests now read @p data (also when a user data set from outside was
    /// deleted and the banner fell back to its own).
    void userDataChanged(AdAPI::AdUserData *data);
    /// The wish to reload on its own changed to @p on.
    void autoReloadAdsChanged(bool on);
    /// Showing each new ad at once was switched to @p on.
    void autoShowNewAdsChanged(bool on);

private slots:
    void finished(AdAPI::AdResponse *response);
    void animationFinished();
    void automaticReload();

private:
    AdContainer *slot(int index) const { return index == 0 ? m_slotA : m_slotB; }
    void setSlot(int index, AdContainer *container);
    void release(AdContainer *container);
    void updateReloadTimer();
    void scheduleReload();
    void completeTransition();

    QObject *m_view;
    QByteArray m_heightProperty;
    std::function<QSizeF()> m_viewSize;

    AdContainer *m_slotA = nullptr;
    AdContainer *m_slotB = nullptr;
    AdDownloader *m_downloader;
    AdUserData *m_ownUserData;
    QPointer<AdUserData> m_externalUserData;
    QMetaObject::Connection m_externalUserDataGone;
    /// Guarded so that a response that vanished unreported cannot block requests.
    QPointer<AdResponse> m_pendingResponse;
    double m_factor = 1.0;
    int m_currentTransition = AdConstants::Fade;
    AdConstants::AnimationType m_animationType = AdConstants::Random;
    int m_transitionDuration = DefaultTransitionDuration;
    int m_nextSlot = 0;
    bool m_animating = false;
    QPointer<QPropertyAnimation> m_factorAnimation;
    QTimer *m_reloadTimer;
    bool m_autoReloadAds = false;
    bool m_shown = false;
    AdReloadPolicy m_policy;
    Clock m_clock;
    bool m_autoShowNewAds = true;
    QMetaObject::Connection m_autoShowConnection;
    QString m_lastError;
    qint64 m_lastRequestAt = -1;
};

} // namespace AdAPI
