// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "systemdeviceinfo.h"

#include <QFile>
#include <QNetworkInformation>

namespace AdAPI {

namespace {

QString readFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The device tree terminates its strings with a zero byte.
    QByteArray bytes = file.read(256);
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes).trimmed();
}

// Make and model never change while the program runs: read them once per
// process, not once per ad request.
struct DeviceFacts
{
    QString manufacturer;
    QString model;
};

const DeviceFacts &deviceFacts()
{
    static const DeviceFacts facts = [] {
        DeviceFacts read;
        read.manufacturer = readFirstLine(QStringLiteral("/sys/class/dmi/id/sys_vendor"));
        read.model = readFirstLine(QStringLiteral("/proc/device-tree/model"));
        if (read.model.isEmpty())
            read.model = readFirstLine(QStringLiteral("/sys/class/dmi/id/product_name"));
        return read;
    }();
    return facts;
}

} // namespace

QString SystemDeviceInfo::manufacturer() const { return deviceFacts().manufacturer; }

QString SystemDeviceInfo::model() const { return deviceFacts().model; }

// No modem access yet: a machine without one reports nothing here.
QString SystemDeviceInfo::imei() const { return QString(); }

QString SystemDeviceInfo::mobileCountryCode() const { return QString(); }

QString SystemDeviceInfo::mobileNetworkCode() const { return QString(); }

int SystemDeviceInfo::locationAreaCode() const { return 0; }

DeviceInfo::NetworkMode SystemDeviceInfo::networkMode() const
{
    // Loading a backend scans plugins; where none loads, once is enough to know.
    static bool triedLoading = false;
    if (!QNetworkInformation::instance() && !triedLoading) {
        triedLoading = true;
        QNetworkInformation::loadDefaultBackend();
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::TransportMedium))
        return UnknownMode;
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return EthernetMode;
    case QNetworkInformation::TransportMedium::WiFi:
        return WlanMode;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return BluetoothMode;
    case QNetworkInformation::TransportMedium::Cellular:
        return WcdmaMode;
    case QNetworkInformation::TransportMedium::Unknown:
        break;
    }
    return UnknownMode;
}

} // namespace AdAPI
