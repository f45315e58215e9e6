// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiquick_export.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace AdAPI {

/// What holds for every banner of the process at once, for QML scenes: the
/// singleton `AdSettings` of `import AdAPI 1.0`. Each property reads and writes
/// the shared AdDownloader (a C++ app sets the same there), so a change made on
/// either side shows on both:
///
///     import AdAPI 1.0
///     AdItem { Component.onCompleted: { AdSettings.serverUrl = "http://ads.example.com"; loadNewAd() } }
class ADAPIQUICK_EXPORT AdSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The ad server every banner asks (scheme, host and port): AdDownloader::serverUrl().
    Q_PROPERTY(QUrl serverUrl READ serverUrl WRITE setServerUrl NOTIFY serverUrlChanged)
    /// The privacy switch (default true): AdDownloader::personalizedAds().
    Q_PROPERTY(
        bool personalizedAds READ personalizedAds WRITE setPersonalizedAds NOTIFY personalizedAdsChanged)
    /// Position tracking (default false): AdDownloader::autoGPS().
    Q_PROPERTY(bool autoGPS READ autoGPS WRITE setAutoGPS NOTIFY autoGPSChanged)

public:
    /// Settings that follow the shared AdDownloader (created here if it does not exist yet).
    explicit AdSettings(QObject *parent = nullptr);
    /// Leaves the shared AdDownloader and its settings as they are.
    ~AdSettings() override;

    ///@{
    /// The ad server every banner asks; see AdDownloader::setServerUrl().
    QUrl serverUrl() const;
    void setServerUrl(const QUrl &url);
    ///@}
    ///@{
    /// The privacy switch; see AdDownloader::setPersonalizedAds().
    bool personalizedAds() const;
    void setPersonalizedAds(bool on);
    ///@}
    ///@{
    /// Position tracking; see AdDownloader::setAutoGPS().
    bool autoGPS() const;
    void setAutoGPS(bool on);
    ///@}

signals:
    /// Requests go to the ad server at @p url from now on.
    void serverUrlChanged(const QUrl &url);
    /// The privacy switch was set to @p on.
    void personalizedAdsChanged(bool on);
    /// Position tracking was switched to @p on.
    void autoGPSChanged(bool on);
};

} // namespace AdAPI
