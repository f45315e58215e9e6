// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "addownloader.h"

#include "adapilogging.h"
#include "aduserdata.h"
#include "httpcomunicator.h"
#include "systemdeviceinfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QGeoPositionInfoSource>
#include <QRandomGenerator>
#include <QStringList>

#include <utility>

#ifndef ADAPI_SERVER_URL
#define ADAPI_SERVER_URL "http://127.0.0.1:8642"
#endif

namespace AdAPI {

namespace {

AdDownloader *theInstance = nullptr;

const char RequestPath[] = "/oapi/reqAd.jsp";
const char UserAgentText[] = "Mozilla/5.0 (X11; U; Linux armv7l; de-DE; rv:1.9.2a1pre) Gecko/20091127 "
                             "Firefox/3.5 Maemo Browser 1.5.6 RX-51 N900";

QString sha1Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Every value fully percent-encoded as UTF-8, '+' included (a server reads a
// bare '+' as a space); only the comma stays literal, as in "gps". The keys
// are plain letters, which encoding leaves as they are.
void appendPair(QByteArray &query, const char *key, const QString &value)
{
    if (!query.isEmpty())
        query += '&';
    query += key;
    query += '=';
    query += QUrl::toPercentEncoding(value, ",");
}

void appendPair(QByteArray &query, const char *key, int value)
{
    if (!query.isEmpty())
        query += '&';
    query += key;
    query += '=';
    query += QByteArray::number(value);
}

QString coordinate(double value) { return QString::fromLatin1("%1").arg(value, 0, 'g', -1); }

} // namespace

AdDownloader *AdDownloader::instance()
{
    if (!theInstance)
        theInstance = new AdDownloader;
    return theInstance;
}

AdDownloader::AdDownloader(QObject *parent)
    : QObject(parent)
    , m_deviceInfo(std::make_unique<SystemDeviceInfo>())
{
    setServerUrl(QUrl(QStringLiteral(ADAPI_SERVER_URL)));
    m_comunicator = new HttpComunicator(this);
    connect(
        m_comunicator, qOverload<AdResponse *>(&HttpComunicator::finished), this, &AdDownloader::finished);
    computeIdentifiers();
    m_userAgent = QString::fromLatin1(UserAgentText);
    m_comunicator->setUserAgent(m_userAgent);
}

AdDownloader::~AdDownloader()
{
    if (theInstance == this)
        theInstance = nullptr;
}

void AdDownloader::computeIdentifiers()
{
    const QString imei = m_deviceInfo->imei();
    m_ownId = sha1Hex(imei);
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = now.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    if (!imei.isEmpty()) {
        m_sessionId = sha1Hex(imei + stamp);
        return;
    }
    // A generator of our own: the host's random sequence (a game's, say) is
    // neither reseeded nor consumed by this draw.
    const quint32 seeds[] = { quint32(now.toSecsSinceEpoch()), quint32(now.toMSecsSinceEpoch() % 1000),
        quint32(QCoreApplication::applicationPid()) };
    QRandomGenerator generator(seeds, seeds + 3);
    const int draw = int(generator.generate() & 0x7fffffffu);
    m_sessionId = sha1Hex(QString::number(draw) + stamp);
}

void AdDownloader::setServerUrl(const QUrl &url)
{
    const bool changed = url != m_serverUrl;
    m_serverUrl = url;
    // Made once here rather than for every request.
    m_endpoint = url;
    QString path = m_endpoint.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    m_endpoint.setPath(path + QLatin1String(RequestPath));
    m_endpoint.setQuery(QString());
    m_endpoint.setFragment(QString());
    m_lastQuery.clear();
    m_lastUrl.clear();
    m_lastRequest = QNetworkRequest();
    if (changed)
        emit serverUrlChanged(m_serverUrl);
}

QUrl AdDownloader::endpoint() const { return m_endpoint; }

void AdDownloader::setDeviceInfo(DeviceInfo *deviceInfo)
{
    if (deviceInfo)
        m_deviceInfo.reset(deviceInfo);
    else
        m_deviceInfo = std::make_unique<SystemDeviceInfo>();
    computeIdentifiers();
}

void AdDownloader::setPositionSource(QGeoPositionInfoSource *source)
{
    m_positionSourceChosen = true;
    if (m_positionSource == source)
        return;
    if (m_positionSource && m_positionSource->parent() == this)
        delete m_positionSource;
    m_positionSource = source;
    m_latitude = 0.0;
    m_longitude = 0.0;
    if (!source)
        return;
    source->setParent(this);
    source->setUpdateInterval(60000);
    source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
    connect(source, &QGeoPositionInfoSource::positionUpdated, this, &AdDownloader::positionUpdated);
    if (tracksPosition()) {
        source->startUpdates();
        source->requestUpdate(0);
    }
}

void AdDownloader::setAutoGPS(bool on)
{
    if (on == m_autoGPS)
        return;
    const bool wasTracking = tracksPosition();
    m_autoGPS = on;
    updatePositionTracking(wasTracking);
    emit autoGPSChanged(on);
}

void AdDownloader::setPersonalizedAds(bool on)
{
    if (on == m_personalizedAds)
        return;
    const bool wasTracking = tracksPosition();
    m_personalizedAds = on;
    if (!on) {
        // A fix taken with consent must not leave with a request made without it.
        m_latitude = 0.0;
        m_longitude = 0.0;
    }
    updatePositionTracking(wasTracking);
    emit personalizedAdsChanged(on);
}

void AdDownloader::updatePositionTracking(bool wasTracking)
{
    const bool tracking = tracksPosition();
    if (tracking && !m_positionSourceChosen) {
        // Null on a machine without positioning: then there is simply no fix.
        // A new source starts tracking itself.
        setPositionSource(QGeoPositionInfoSource::createDefaultSource(this));
        return;
    }
    if (tracking == wasTracking || !m_positionSource)
        return;
    if (tracking) {
        m_positionSource->startUpdates();
        m_positionSource->requestUpdate(0);
    } else {
        m_positionSource->stopUpdates();
        m_latitude = 0.0;
        m_longitude = 0.0;
    }
}

void AdDownloader::positionUpdated(const QGeoPositionInfo &update)
{
    // An invalid fix has NaN coordinates, which would go out as "nan,nan".
    if (!update.coordinate().isValid() || !m_personalizedAds)
        return;
    m_latitude = update.coordinate().latitude();
    m_longitude = update.coordinate().longitude();
}

QUrl AdDownloader::buildRequestUrl(AdUserData *userData) const
{
    QUrl url = m_endpoint;
    if (!userData) {
        addDeviceInfo(url);
        return url;
    }
    const AdUserData &data = *userData;
    // The whole query is put together as encoded bytes and handed to the URL
    // once: each setQuery() parses and checks all of it again.
    QByteArray query;
    query.reserve(512);
    appendPair(query, "adspace", data.adSpaceId());
    appendPair(query, "pub", data.publisherId());
    query += "&response=XML&adcount=1&beacon=true";
    if (m_personalizedAds)
        appendPair(query, "ownid", m_ownId);
    query += "&client=qtapi110";
    appendPair(query, "session", m_sessionId);
    const QString format = AdUserData::adTypeToken(data.adType());
    if (!format.isNull())
        appendPair(query, "format", format);
    if (data.age() > 0 && m_personalizedAds)
        appendPair(query, "age", data.age());

    // Without consent only the contextual keys (keywords, search string) go out.
    const auto personal = [this](const QString &value) { return m_personalizedAds ? value : QString(); };
    const std::pair<const char *, QString> tokens[] = {
        { "gender", personal(data.gender() ? AdUserData::genderToken(data.gender()) : QString()) },
        { "gendersought",
            personal(data.genderSought() ? AdUserData::genderSoughtToken(data.genderSought()) : QString()) },
        { "ethnicity",
            personal(data.ethnicity() ? AdUserData::ethnicityToken(data.ethnicity()) : QString()) },
        { "income", personal(data.income() ? AdUserData::incomeToken(data.income()) : QString()) },
        { "maritalstatus",
            personal(
                data.maritalStatus() ? AdUserData::maritalStatusToken(data.maritalStatus()) : QString()) },
        { "education",
            personal(data.education() ? AdUserData::educationToken(data.education()) : QString()) },
        { "keywords", data.keywords() },
        { "searchString", data.searchString() },
        { "city", personal(data.city()) },
        { "country", personal(data.country()) },
        { "countrycode", personal(data.countryCode()) },
        { "zip", personal(data.zip()) },
        { "dateofbirth",
            data.dateOfBirth().isNull() || !m_personalizedAds
                ? QString()
                : data.dateOfBirth().toString(QStringLiteral("yyyyMMdd")) },
        { "state", personal(data.state()) },
    };
    // An enum value outside its list has an empty but non-null token: the
    // key still goes out, as "key=".
    for (const auto &token : tokens) {
        const bool isEnum = &token < tokens + 6;
        if (isEnum ? !token.second.isNull() : !token.second.isEmpty())
            appendPair(query, token.first, token.second);
    }

    if (m_personalizedAds) {
        if (m_latitude != 0.0 && m_longitude != 0.0)
            appendPair(query, "gps", coordinate(m_latitude) + QLatin1Char(',') + coordinate(m_longitude));
        else if (data.latitude() != 0.0 && data.longitude() != 0.0)
            appendPair(
                query, "gps", coordinate(data.latitude()) + QLatin1Char(',') + coordinate(data.longitude()));
    }

    appendDeviceInfo(query);
    // A banner asks again and again with the same data: the URL parsed for
    // the last query serves as long as the query stays the same.
    if (query != m_lastQuery) {
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
        m_lastQuery = query;
        m_lastUrl = url;
        m_lastRequest = QNetworkRequest();
    }
    return m_lastUrl;
}

void AdDownloader::addDeviceInfo(QUrl &url) const
{
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    appendDeviceInfo(query);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
}

void AdDownloader::appendDeviceInfo(QByteArray &query) const
{
    const DeviceInfo &device = *m_deviceInfo;
    const QString make = device.manufacturer();
    if (!make.isEmpty())
        appendPair(query, "devicemake", make);
    const QString model = device.model();
    if (!model.isEmpty())
        appendPair(query, "model", model);
    const QString country = device.mobileCountryCode();
    const QString network = device.mobileNetworkCode();
    if (!country.isEmpty() && !network.isEmpty())
        appendPair(query, "carriercode", country + network);
    switch (device.networkMode()) {
    case DeviceInfo::UnknownMode:
        break;
    case DeviceInfo::WlanMode:
    case DeviceInfo::EthernetMode:
    case DeviceInfo::BluetoothMode:
        query += query.isEmpty() ? "connection=wifi" : "&connection=wifi";
        break;
    default:
        query += query.isEmpty() ? "connection=3g" : "&connection=3g";
        break;
    }
    const int area = device.locationAreaCode();
    if (area > 0 && m_personalizedAds)
        appendPair(query, "areacode", area);
}

QNetworkRequest AdDownloader::buildRequest(AdUserData *userData) const
{
    const QUrl url = buildRequestUrl(userData);
    // With user data the URL is the last one made (see above), and so is its request.
    if (userData && !m_lastRequest.url().isEmpty())
        return m_lastRequest;
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", m_userAgent.toLatin1());
    if (userData)
        m_lastRequest = request;
    return request;
}

QNetworkRequest AdDownloader::previewRequest(AdUserData *userData) const { return buildRequest(userData); }

AdResponse *AdDownloader::requestAd(AdUserData *userData)
{
    return m_comunicator->sendRequest(buildRequest(userData));
}

} // namespace AdAPI
