// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adbannercore.h"

#include "adapilogging.h"
#include "adcontainer.h"
#include "addownloader.h"
#include "adresponse.h"
#include "aduserdata.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

namespace AdAPI {

// The core is parented to `view` and dies with it. Its own user data is parented to the view
// rather than to the core, and the reload timer is the core's child.
AdBannerCore::AdBannerCore(QObject *view, const QByteArray &heightProperty, std::function<QSizeF()> viewSize)
    : QObject(view)
    , m_view(view)
    , m_heightProperty(heightProperty)
    , m_viewSize(std::move(viewSize))
    , m_downloader(AdDownloader::instance())
    , m_ownUserData(new AdUserData(view))
    , m_reloadTimer(new QTimer(this))
{
    connect(m_downloader, &AdDownloader::finished, this, &AdBannerCore::finished);
    // An empty Clock makes setClock install the steady default, so `m_clock` is never empty.
    setClock(Clock());
    m_reloadTimer->setObjectName(QStringLiteral("reloadTimer"));
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(m_policy.interval());
    connect(m_reloadTimer, &QTimer::timeout, this, &AdBannerCore::automaticReload);
    // Auto show starts on, so this wiring matches the initial `m_autoShowNewAds`;
    // setAutoShowNewAds removes exactly this connection.
    m_autoShowConnection = connect(this, &AdBannerCore::newAdAvailable, this, &AdBannerCore::displayCachedAd);
}

AdBannerCore::~AdBannerCore()
{
    // Stopped before the slots go, so nothing animates a half-destroyed view.
    delete m_factorAnimation;
    // Containers are deleted directly here instead of through release(), because a deleteLater may
    // never run once no event loop is left.
    delete m_slotA;
    delete m_slotB;
}

AdUserData *AdBannerCore::userData() const
{
    // `m_externalUserData` is a QPointer, so it reads null once that object is destroyed, and the
    // banner's own data is used.
    return m_externalUserData ? m_externalUserData.data() : m_ownUserData;
}

void AdBannerCore::setUserData(AdUserData *data)
{
    AdUserData *before = userData();
    disconnect(m_externalUserDataGone);
    // Passing the banner's own data or nullptr both leave no external data. Requests then read
    // `m_ownUserData`.
    m_externalUserData = data == m_ownUserData ? nullptr : data;
    if (m_externalUserData) {
        // A binding on userData must learn that requests read the banner's own again.
        m_externalUserDataGone = connect(data, &QObject::destroyed, this, [this] {
            m_externalUserData = nullptr;
            emit userDataChanged(m_ownUserData);
        });
    }
    // Emits only when the effective object differs. Setting the same external data twice emits
    // nothing.
    if (userData() != before)
        emit userDataChanged(userData());
}

void AdBannerCore::setFactor(double value)
{
    // Only the running transition's QPropertyAnimation, which drives the view's "factor" property,
    // may move the position.
    if (!m_animating)
        return;
    const bool changed = value != m_factor;
    m_factor = value;
    // Repaints even when the value is unchanged; factorChanged is kept for real changes.
    emit repaintNeeded();
    if (changed)
        emit factorChanged(value);
}

void AdBannerCore::setAnimationType(AdConstants::AnimationType type)
{
    if (type == m_animationType)
        return;
    m_animationType = type;
    emit animationTypeChanged(type);
}

void AdBannerCore::setAutoReloadAds(bool on)
{
    if (on == m_autoReloadAds)
        return;
    m_autoReloadAds = on;
    updateReloadTimer();
    emit autoReloadAdsChanged(on);
}

void AdBannerCore::setAutoShowNewAds(bool on)
{
    if (on == m_autoShowNewAds)
        return;
    m_autoShowNewAds = on;
    if (on) {
        // Rewired each time auto show is switched on. Because hasCachedAd() is false while this
        // flag is on, a waiting ad no longer blocks loadNewAd().
        m_autoShowConnection
            = connect(this, &AdBannerCore::newAdAvailable, this, &AdBannerCore::displayCachedAd);
        displayCachedAd();
    } else {
        disconnect(m_autoShowConnection);
    }
    emit autoShowNewAdsChanged(on);
}

bool AdBannerCore::isReloadTimerActive() const { return m_reloadTimer->isActive(); }

void AdBannerCore::setReloadInterval(int milliseconds)
{
    const int before = m_policy.interval();
    m_policy.setInterval(milliseconds);
    // The policy may clamp the value. Comparing the clamped result means a request that clamps
    // back to the current interval emits nothing.
    if (m_policy.interval() == before)
        return;
    // A wait already running was chosen for the old interval.
    if (m_reloadTimer->isActive())
        scheduleReload();
    emit reloadIntervalChanged(m_policy.interval());
}

void AdBannerCore::setClock(Clock clock)
{
    if (!clock) {
        clock = [] {
            // The static is shared by every core that uses the default clock and starts on the
            // first call, so readings are never negative and stay apart from the -1 "no request
            // yet" mark.
            static const QElapsedTimer started = [] {
                QElapsedTimer t;
                t.start();
                return t;
            }();
            return started.elapsed();
        };
    }
    m_clock = std::move(clock);
}

bool AdBannerCore::hasCachedAd() const { return !m_autoShowNewAds && slot(m_nextSlot); }

// Slots are 0 (A) and 1 (B). With `m_nextSlot` 0, the ad on screen is in slot B.
AdContainer *AdBannerCore::adOnScreen() const { return slot(1 - m_nextSlot); }

void AdBannerCore::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    for (AdContainer *container : { m_slotA, m_slotB }) {
        if (container)
            container->setPlaying(shown);
    }
    updateReloadTimer();
    // The banner missed its reloads while hidden: the ad on screen may be
    // stale. A server that has been failing is still given its back-off.
    if (shown && m_autoReloadAds && m_lastRequestAt >= 0
        && m_clock() - m_lastRequestAt >= m_policy.baseDelay())
        loadNewAd();
}

void AdBannerCore::updateReloadTimer()
{
    if (m_autoReloadAds && m_shown) {
        // A running timer keeps its remaining wait instead of restarting.
        if (!m_reloadTimer->isActive())
            scheduleReload();
    } else {
        m_reloadTimer->stop();
    }
}

void AdBannerCore::scheduleReload()
{
    if (!m_autoReloadAds || !m_shown)
        return;
    m_reloadTimer->start(m_policy.nextDelay());
}

void AdBannerCore::automaticReload()
{
    loadNewAd();
    // No request went out (one is under way, or an ad waits to be shown):
    // look again after another wait.
    if (!m_reloadTimer->isActive())
        scheduleReload();
}

void AdBannerCore::loadNewAd()
{
    if (hasCachedAd() || m_pendingResponse)
        return;
    // The request time is taken before asking, and setShown() measures staleness from it.
    m_lastRequestAt = m_clock();
    m_pendingResponse = m_downloader->requestAd(userData());
    // Should the response vanish unreported, this wait still brings the next request.
    scheduleReload();
}

void AdBannerCore::finished(AdResponse *response)
{
    // The downloader is shared, so every banner hears every response. Only the one this core asked
    // for is handled.
    if (!response || response != m_pendingResponse)
        return;
    switch (response->status()) {
    case AdResponse::Finished: {
        // Cleared before newAdAvailable is emitted, so a handler may call loadNewAd() at once.
        m_pendingResponse = nullptr;
        m_policy.recordSuccess();
        scheduleReload();
        // An ad that overtakes a running transition would land in the slot
        // being shown: let that transition end first.
        if (m_animating)
            completeTransition();
        const QSizeF size = m_viewSize();
        // The view's size is truncated to whole pixels. Any container already in that slot is
        // released by setSlot().
        setSlot(m_nextSlot,
            response->createAdContainer(static_cast<int>(size.width()), static_cast<int>(size.height())));
        emit newAdAvailable();
        break;
    }
    case AdResponse::Error:
        m_pendingResponse = nullptr;
        m_policy.recordFailure();
        scheduleReload();
        m_lastError = response->errorString();
        emit comunicationError(response->errorCode());
        break;
    case AdResponse::Canceled:
        // Nothing to show and nothing failed; the next request may go out.
        m_pendingResponse = nullptr;
        scheduleReload();
        qCDebug(lcAdApi) << "ad request was cancelled";
        break;
    // Any other status leaves the request pending.
    default:
        break;
    }
}

void AdBannerCore::setSlot(int index, AdContainer *container)
{
    release(slot(index));
    if (container) {
        // Reparenting makes the core own the container and delete it with itself.
        container->setParent(this);
        container->setPlaying(m_shown);
    }
    (index == 0 ? m_slotA : m_slotB) = container;
}

void AdBannerCore::release(AdContainer *container)
{
    if (!container)
        return;
    // Drops the pixmapChanged→repaintNeeded wiring made in displayCachedAd, so a dying container
    // requests no repaints.
    disconnect(container, nullptr, this, nullptr);
    // Stays our child until the deferred delete runs, so it cannot outlive us.
    container->setPlaying(false);
    container->deleteLater();
}

void AdBannerCore::displayCachedAd()
{
    AdContainer *incoming = slot(m_nextSlot);
    if (!incoming)
        return;
    if (m_animating) {
        emit repaintNeeded();
        return;
    }

    auto *animation = new QPropertyAnimation(m_view, "factor", this);
    connect(animation, &QPropertyAnimation::finished, this, &AdBannerCore::animationFinished);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(m_transitionDuration);
    animation->setEasingCurve(QEasingCurve::InOutCubic);

    // Random draws 1 to 3, which gives Fade, HSwitch or VSwitch anew for each transition.
    m_currentTransition = m_animationType != AdConstants::Random ? int(m_animationType)
                                                                 : QRandomGenerator::global()->bounded(3) + 1;

    connect(incoming, &AdContainer::pixmapChanged, this, &AdBannerCore::repaintNeeded, Qt::UniqueConnection);
    // paint() shows slot A alone at factor 0 and slot B alone at factor 1. An ad entering B
    // therefore runs the factor 0→1, and one entering A runs it 1→0.
    animation->setDirection(m_nextSlot == 1 ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);

    const int incomingHeight = incoming->pixmap().height();
    if (qreal(incomingHeight) != m_viewSize().height()) {
        // With only an end value, the animation starts from the property's current height. It
        // deletes itself when it ends and is not stopped by completeTransition().
        auto *resize = new QPropertyAnimation(m_view, m_heightProperty, this);
        resize->setEndValue(incomingHeight);
        resize->setDuration(m_transitionDuration);
        resize->setEasingCurve(QEasingCurve::OutCubic);
        resize->start(QAbstractAnimation::DeleteWhenStopped);
    }

    // Set before start(), because start() writes the first value at once and setFactor() ignores
    // writes while `m_animating` is false.
    m_animating = true;
    m_factorAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    emit repaintNeeded();
}

void AdBannerCore::completeTransition()
{
    // A QPointer, so it is null once the self-deleting animation has ended.
    if (m_factorAnimation) {
        QPropertyAnimation *animation = m_factorAnimation;
        // Disconnected first so that stop() cannot call animationFinished() a second time.
        disconnect(animation, nullptr, this, nullptr);
        animation->stop();
        // A stopped animation never writes its end value: put it in place.
        setFactor(m_nextSlot == 1 ? 1.0 : 0.0);
    }
    animationFinished();
}

void AdBannerCore::animationFinished()
{
    // The slot just shown stays, and the other one is emptied to take the next ad. With
    // `m_nextSlot` 1, B stays, A is cleared and the next ad goes into A.
    if (m_nextSlot == 1) {
        setSlot(0, nullptr);
        m_nextSlot = 0;
    } else {
        setSlot(1, nullptr);
        m_nextSlot = 1;
    }
    m_animating = false;
}

void AdBannerCore::openLandingPage()
{
    const AdContainer *onScreen = adOnScreen();
    if (!onScreen)
        return;
    // StrictMode makes a malformed target invalid instead of being repaired.
    const QUrl target(onScreen->actionTarget(), QUrl::StrictMode);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || target.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcAdApi) << "refused to open the ad's click target" << onScreen->actionTarget()
                           << "(only http and https links are opened)";
        return;
    }
    QDesktopServices::openUrl(target);
    emit adClicked();
}

bool AdBannerCore::paint(QPainter *painter, const QSizeF &size) const
{
    const QPixmap a = m_slotA ? m_slotA->pixmap() : QPixmap();
    const QPixmap b = m_slotB ? m_slotB->pixmap() : QPixmap();
    if (a.isNull() && b.isNull())
        return false;

    const qreal w = size.width();
    const qreal h = size.height();
    const qreal fullOpacity = painter->opacity();
    // `slide` moves a banner off centre by that share of the view (left or up),
    // `fade` is its share of the opacity in a cross-fade.
    const auto draw = [&](const QPixmap &p, qreal slide, qreal fade) {
        // Centres the pixmap, so a banner smaller than the view gets equal margins on each side.
        QPointF corner((w - p.width()) / 2, (h - p.height()) / 2);
        switch (m_currentTransition) {
        case AdConstants::HSwitch:
            corner.rx() -= w * slide;
            break;
        case AdConstants::VSwitch:
            corner.ry() -= h * slide;
            break;
        // Fade, and any value that is not a switch, cross-fades relative to the caller's opacity.
        default:
            painter->setOpacity(fullOpacity * fade);
        }
        painter->drawPixmap(corner, p);
    };

    painter->save();
    // Near the ends the fading-out pixmap is skipped. For example, at factor 0.3 with HSwitch, A
    // is drawn 0.3·w left of centre and B 0.7·w left of centre; with Fade, A is drawn at 70% and B
    // at 30% opacity.
    if (!a.isNull() && m_factor < 0.99)
        draw(a, m_factor, 1 - m_factor);
    if (!b.isNull() && m_factor > 0.01)
        draw(b, 1 - m_factor, m_factor);
    // Restores the painter's opacity changed by the fade.
    painter->restore();
    return true;
}

} // namespace AdAPI
