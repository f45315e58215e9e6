// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adwidget.h"

#include "adbannercore.h"
#include "adcontainer.h"
#include "addownloader.h"

#include <QPainter>

#include <algorithm>

namespace AdAPI {

// The wiring matches the Quick item, except that the core animates "minimumHeight", which layouts
// obey and sizeHint() reads. The size getter converts the integer widget size to QSizeF.
AdWidget::AdWidget(QWidget *parent)
    : QWidget(parent)
    , core(new AdBannerCore(this, "minimumHeight", [this] { return QSizeF(size()); }))
{
    connect(core, &AdBannerCore::comunicationError, this, &AdWidget::comunicationError);
    connect(core, &AdBannerCore::newAdAvailable, this, &AdWidget::newAdAvailable);
    connect(core, &AdBannerCore::adClicked, this, &AdWidget::adClicked);
    connect(core, &AdBannerCore::reloadIntervalChanged, this, &AdWidget::reloadIntervalChanged);
    connect(core, &AdBannerCore::factorChanged, this, &AdWidget::factorChanged);
    connect(core, &AdBannerCore::animationTypeChanged, this, &AdWidget::animationTypeChanged);
    connect(core, &AdBannerCore::userDataChanged, this, &AdWidget::userDataChanged);
    connect(core, &AdBannerCore::autoReloadAdsChanged, this, &AdWidget::autoReloadAdsChanged);
    connect(core, &AdBannerCore::autoShowNewAdsChanged, this, &AdWidget::autoShowNewAdsChanged);
    connect(AdDownloader::instance(), &AdDownloader::autoGPSChanged, this, &AdWidget::autoGPSChanged);
    // qOverload picks the parameterless update(), which schedules a repaint of the whole widget.
    connect(core, &AdBannerCore::repaintNeeded, this, qOverload<>(&QWidget::update));
    // A fixed vertical policy keeps the height at sizeHint(), so the strip neither stretches nor
    // shrinks with the dialog.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(tr("Advertisement"));
}

QSize AdWidget::sizeHint() const
{
    // While minimumHeight stays below AdContainer::DefaultHeight the hint is the default strip.
    // Once the core animates minimumHeight to, say, 90, the hint becomes DefaultWidth x 90.
    return QSize(AdContainer::DefaultWidth, std::max(AdContainer::DefaultHeight, minimumHeight()));
}

AdWidget::~AdWidget()
{
    // The core animates this widget's properties: it goes while they still exist.
    delete core;
}

double AdWidget::factor() const { return core->factor(); }

void AdWidget::setFactor(double value) { core->setFactor(value); }

AdConstants::AnimationType AdWidget::animationType() const { return core->animationType(); }

void AdWidget::setAnimationType(AdConstants::AnimationType type) { core->setAnimationType(type); }

AdUserData *AdWidget::userData() const { return core->userData(); }

void AdWidget::setUserData(AdUserData *data) { core->setUserData(data); }

bool AdWidget::autoGPS() const { return AdDownloader::instance()->autoGPS(); }

void AdWidget::setAutoGPS(bool on) { AdDownloader::instance()->setAutoGPS(on); }

bool AdWidget::autoReloadAds() const { return core->autoReloadAds(); }

void AdWidget::setAutoReloadAds(bool on) { core->setAutoReloadAds(on); }

// Reads true whenever the core's interval is not zero; the matching setter ignores its argument.
bool AdWidget::autoReloadInterval() const { return core->reloadInterval() != 0; }

void AdWidget::setAutoReloadInterval(bool) { }

bool AdWidget::autoShowNewAds() const { return core->autoShowNewAds(); }

void AdWidget::setAutoShowNewAds(bool on) { core->setAutoShowNewAds(on); }

int AdWidget::reloadInterval() const { return core->reloadInterval(); }

void AdWidget::setReloadInterval(int milliseconds) { core->setReloadInterval(milliseconds); }

QString AdWidget::errorString() const { return core->errorString(); }

void AdWidget::loadNewAd() { core->loadNewAd(); }

void AdWidget::displayCachedAd() { core->displayCachedAd(); }

void AdWidget::openLandingPage() { core->openLandingPage(); }

void AdWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any mouse button opens the landing page; no press handler is needed for the
    // release to arrive.
    openLandingPage();
    QWidget::mouseReleaseEvent(event);
}

void AdWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // paint() reports whether it drew anything; when it did not, the base class paints as for a
    // plain widget.
    if (!core->paint(&painter, size()))
        QWidget::paintEvent(event);
}

void AdWidget::showEvent(QShowEvent *event)
{
    // Showing and hiding only tell the core whether the banner can be seen; the core uses this to
    // pause and resume reloads.
    core->setShown(true);
    QWidget::showEvent(event);
}

void AdWidget::hideEvent(QHideEvent *event)
{
    core->setShown(false);
    QWidget::hideEvent(event);
}

} // namespace AdAPI
