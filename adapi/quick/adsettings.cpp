// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adsettings.h"

#include "addownloader.h"

namespace AdAPI {

// The downloader's change signals are forwarded, so QML bindings on this singleton update even
// when C++ code changes a setting directly on AdDownloader.
AdSettings::AdSettings(QObject *parent)
    : QObject(parent)
{
    AdDownloader *downloader = AdDownloader::instance();
    connect(downloader, &AdDownloader::serverUrlChanged, this, &AdSettings::serverUrlChanged);
    connect(downloader, &AdDownloader::personalizedAdsChanged, this, &AdSettings::personalizedAdsChanged);
    connect(downloader, &AdDownloader::autoGPSChanged, this, &AdSettings::autoGPSChanged);
}

AdSettings::~AdSettings() = default;

// Each accessor reads or writes the shared downloader directly; this object stores none of the
// settings itself.
QUrl AdSettings::serverUrl() const { return AdDownloader::instance()->serverUrl(); }

void AdSettings::setServerUrl(const QUrl &url) { AdDownloader::instance()->setServerUrl(url); }

bool AdSettings::personalizedAds() const { return AdDownloader::instance()->personalizedAds(); }

void AdSettings::setPersonalizedAds(bool on) { AdDownloader::instance()->setPersonalizedAds(on); }

bool AdSettings::autoGPS() const { return AdDownloader::instance()->autoGPS(); }

void AdSettings::setAutoGPS(bool on) { AdDownloader::instance()->setAutoGPS(on); }

} // namespace AdAPI
