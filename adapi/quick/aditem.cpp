// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "aditem.h"

#include "adbannercore.h"
#include "addownloader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>

namespace AdAPI {

// The core gets this item, the property it animates ("height") and a getter for the current size.
// Its signals are forwarded one-to-one, while autoGPSChanged comes from the shared AdDownloader,
// so a switch made on any banner reaches this one too.
AdItem::AdItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , core(new AdBannerCore(this, "height", [this] { return size(); }))
{
    setFlag(ItemHasContents, true);
    // Quick items accept no mouse buttons by default; without this line neither presses nor the
    // releases after them would arrive here.
    setAcceptedMouseButtons(Qt::LeftButton);
    connect(core, &AdBannerCore::comunicationError, this, &AdItem::comunicationError);
    connect(core, &AdBannerCore::newAdAvailable, this, &AdItem::newAdAvailable);
    connect(core, &AdBannerCore::adClicked, this, &AdItem::adClicked);
    connect(core, &AdBannerCore::reloadIntervalChanged, this, &AdItem::reloadIntervalChanged);
    connect(core, &AdBannerCore::factorChanged, this, &AdItem::factorChanged);
    connect(core, &AdBannerCore::animationTypeChanged, this, &AdItem::animationTypeChanged);
    connect(core, &AdBannerCore::userDataChanged, this, &AdItem::userDataChanged);
    connect(core, &AdBannerCore::autoReloadAdsChanged, this, &AdItem::autoReloadAdsChanged);
    connect(core, &AdBannerCore::autoShowNewAdsChanged, this, &AdItem::autoShowNewAdsChanged);
    connect(AdDownloader::instance(), &AdDownloader::autoGPSChanged, this, &AdItem::autoGPSChanged);
    // repaintNeeded only schedules a repaint through update(); the drawing itself happens in
    // paint().
    connect(core, &AdBannerCore::repaintNeeded, this, &AdItem::updateItem);
}

AdItem::~AdItem()
{
    // The core animates this item's properties: it goes while they still exist.
    delete core;
}

double AdItem::factor() const { return core->factor(); }

void AdItem::setFactor(double value) { core->setFactor(value); }

AdConstants::AnimationType AdItem::animationType() const { return core->animationType(); }

void AdItem::setAnimationType(AdConstants::AnimationType type) { core->setAnimationType(type); }

AdUserData *AdItem::userData() const { return core->userData(); }

void AdItem::setUserData(AdUserData *data) { core->setUserData(data); }

bool AdItem::autoGPS() const { return AdDownloader::instance()->autoGPS(); }

void AdItem::setAutoGPS(bool on) { AdDownloader::instance()->setAutoGPS(on); }

bool AdItem::autoReloadAds() const { return core->autoReloadAds(); }

void AdItem::setAutoReloadAds(bool on) { core->setAutoReloadAds(on); }

// Reads true whenever the core's interval is not zero; the matching setter ignores its argument.
bool AdItem::autoReloadInterval() const { return core->reloadInterval() != 0; }

void AdItem::setAutoReloadInterval(bool) { }

bool AdItem::autoShowNewAds() const { return core->autoShowNewAds(); }

void AdItem::setAutoShowNewAds(bool on) { core->setAutoShowNewAds(on); }

int AdItem::reloadInterval() const { return core->reloadInterval(); }

void AdItem::setReloadInterval(int milliseconds) { core->setReloadInterval(milliseconds); }

QString AdItem::errorString() const { return core->errorString(); }

bool AdItem::hasCachedAd() const { return core->hasCachedAd(); }

void AdItem::loadNewAd() { core->loadNewAd(); }

void AdItem::displayCachedAd() { core->displayCachedAd(); }

void AdItem::openLandingPage() { core->openLandingPage(); }

void AdItem::updateItem() { update(); }

// The core draws into the item's current size, so a running height animation shows frame by frame.
void AdItem::paint(QPainter *painter) { core->paint(painter, size()); }

void AdItem::mousePressEvent(QMouseEvent *event)
{
    // Accepted so that the release comes to us.
    event->accept();
}

void AdItem::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button is accepted on press, so only a left click leads here.
    openLandingPage();
    QQuickPaintedItem::mouseReleaseEvent(event);
}

// On a scene change the old window's visibility signal is dropped before the new window is
// watched, so a window the item has left can no longer toggle it.
void AdItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        if (watchedWindow)
            disconnect(watchedWindow, nullptr, this, nullptr);
        watchedWindow = value.window;
        if (watchedWindow)
            connect(watchedWindow, &QWindow::visibleChanged, this, &AdItem::updateShown);
    }
    QQuickPaintedItem::itemChange(change, value);
    // Both a scene change and a change of the item's own visibility re-evaluate whether the banner
    // can be seen.
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        updateShown();
}

// True only when the item is visible and sits in a window that is itself visible; an item without
// a window, or in a hidden one, is reported to the core as not shown.
void AdItem::updateShown() { core->setShown(isVisible() && watchedWindow && watchedWindow->isVisible()); }

} // namespace AdAPI
