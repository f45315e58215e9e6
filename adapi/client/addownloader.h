// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"
#include "adresponse.h"

#include <QByteArray>
#include <QGeoPositionInfo>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QGeoPositionInfoSource;

namespace AdAPI {

class AdUserData;
class DeviceInfo;
class HttpComunicator;

/// The one object through which the ad views fetch ads. It holds the
/// identifiers sent as "ownid" and "session", the User-Agent and the last
/// position fix, owns the transport, and relays every finished response to all
/// connected views (each view recognises its own by pointer).
class ADAPICLIENT_EXPORT AdDownloader : public QObject
{
    Q_OBJECT
    /// Position tracking (default false); see setAutoGPS().
    Q_PROPERTY(bool autoGPS READ autoGPS WRITE setAutoGPS NOTIFY autoGPSChanged)
    /// The privacy switch (default true); see setPersonalizedAds().
    Q_PROPERTY(
        bool personalizedAds READ personalizedAds WRITE setPersonalizedAds NOTIFY personalizedAdsChanged)
    /// The ad server (scheme, host and port); see setServerUrl().
    Q_PROPERTY(QUrl serverUrl READ serverUrl WRITE setServerUrl NOTIFY serverUrlChanged)

public:
    /// The process-wide instance, created on first use and never deleted.
    static AdDownloader *instance();

    /// Public so that a test or tool can have a downloader of its own (a
    /// "second run": same ownid, new session). The views use instance().
    explicit AdDownloader(QObject *parent = nullptr);
    /// Deletes the transport and with it every response still pending.
    ~AdDownloader() override;

    /// Builds the request from `userData` and hands it to the transport. The
    /// returned response is not owned by the caller; its outcome arrives
    /// through finished().
    AdResponse *requestAd(AdUserData *userData);

    /// The endpoint with the whole query for `userData`: account, targeting,
    /// identifiers, position and (through addDeviceInfo()) the device facts.
    QUrl buildRequestUrl(AdUserData *userData) const;
    /// Appends the device and network keys ("devicemake", "model",
    /// "carriercode", "connection", "areacode") that the device reports.
    void addDeviceInfo(QUrl &url) const;
    /// The request for `userData`: buildRequestUrl() and the User-Agent header.
    QNetworkRequest buildRequest(AdUserData *userData) const;

    /// Exactly the request requestAd() would send for `userData` now (URL and
    /// headers), built by the same code, without sending anything.
    QNetworkRequest previewRequest(AdUserData *userData) const;

    ///@{
    /// The privacy switch, on by default. Off, when the app has no consent for
    /// personalised ads, requests carry no location ("gps", "areacode", and
    /// the city, country, country code, state and zip of the user data), no
    /// device identifier ("ownid") and none of the demographic targeting (age,
    /// gender, gender sought, ethnicity, income, marital status, education,
    /// date of birth); the position source is stopped, the last fix dropped,
    /// and not started again while the switch stays off. The rest of the
    /// request is unchanged.
    bool personalizedAds() const { return m_personalizedAds; }
    void setPersonalizedAds(bool on);
    ///@}

    ///@{
    /// Position tracking, off by default. On, the position source delivers a
    /// fix a minute (network-based) and the last one is sent as "gps"; off, the
    /// source stops and the fix is dropped, so the user data's coordinates
    /// apply. Without a position source only the flag changes.
    bool autoGPS() const { return m_autoGPS; }
    void setAutoGPS(bool on);
    ///@}

    /// Scheme, host and port of the ad server (a path prefix is kept); the
    /// request path is appended. Defaults to the build setting ADAPI_SERVER_URL.
    ///@{
    void setServerUrl(const QUrl &url);
    QUrl serverUrl() const { return m_serverUrl; }
    ///@}
    /// The endpoint every ad request goes to.
    QUrl endpoint() const;

    /// Replaces the device facts (the downloader takes ownership); null puts
    /// back the real machine. The identifiers are derived anew from the new
    /// device's IMEI.
    ///@{
    void setDeviceInfo(DeviceInfo *deviceInfo);
    DeviceInfo *deviceInfo() const { return m_deviceInfo.get(); }
    ///@}

    /// Replaces the position source (the downloader takes ownership, null
    /// means none). It is configured like the platform's default source and
    /// started when autoGPS is on. The last fix is cleared. Without a call,
    /// the platform's default source is created the first time tracking is
    /// switched on (autoGPS with personalised ads), never at construction:
    /// loading a positioning plugin is not paid by a program that never asks
    /// for a position.
    ///@{
    void setPositionSource(QGeoPositionInfoSource *source);
    QGeoPositionInfoSource *positionSource() const { return m_positionSource; }
    ///@}

    /// The device identifier sent as "ownid": the SHA-1 of the IMEI, in hex.
    QString ownId() const { return m_ownId; }
    /// The run identifier sent as "session", new for every run of the program.
    QString sessionId() const { return m_sessionId; }
    /// The User-Agent every request of the library carries.
    QString userAgent() const { return m_userAgent; }
    /// The transport, owned by the downloader.
    HttpComunicator *comunicator() const { return m_comunicator; }

signals:
    /// A response reached Finished, Error or Canceled. Every connected view
    /// receives every response and acts on its own only; the response is
    /// deleted once the emission returns.
    void finished(AdAPI::AdResponse *response);
    /// Position tracking was switched to @p on.
    void autoGPSChanged(bool on);
    /// The privacy switch was set to @p on.
    void personalizedAdsChanged(bool on);
    /// Requests go to the ad server at @p url from now on.
    void serverUrlChanged(const QUrl &url);

private slots:
    void positionUpdated(const QGeoPositionInfo &update);

private:
    void computeIdentifiers();
    // The device keys of addDeviceInfo(), appended to an encoded query.
    void appendDeviceInfo(QByteArray &query) const;
    bool tracksPosition() const { return m_autoGPS && m_personalizedAds; }
    void updatePositionTracking(bool wasTracking);

    HttpComunicator *m_comunicator = nullptr;
    QGeoPositionInfoSource *m_positionSource = nullptr;
    bool m_positionSourceChosen = false; // by setPositionSource or the default, once
    std::unique_ptr<DeviceInfo> m_deviceInfo;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    QString m_ownId;
    QString m_sessionId;
    QString m_userAgent;
    QUrl m_serverUrl;
    QUrl m_endpoint;
    mutable QByteArray m_lastQuery; // the last request's query, encoded
    mutable QUrl m_lastUrl; // and the URL made of it
    mutable QNetworkRequest m_lastRequest; // and the request for that URL, once made
    bool m_autoGPS = false;
    bool m_personalizedAds = true;
};

} // namespace AdAPI
