// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"

#include <QString>

namespace AdAPI {

/// The device and cellular facts an ad request carries. The downloader asks
/// afresh for every request; SystemDeviceInfo reads the real machine, tests
/// install a double that reports whatever they need.
class ADAPICLIENT_EXPORT DeviceInfo
{
public:
    /// Numbered like the mobile network modes the request rules were written
    /// for: Wlan, Ethernet and Bluetooth count as "wifi", everything else
    /// known as "3g".
    enum NetworkMode {
        UnknownMode = 0,
        GsmMode = 1,
        CdmaMode = 2,
        WcdmaMode = 3,
        WlanMode = 4,
        EthernetMode = 5,
        BluetoothMode = 6,
        WimaxMode = 7
    };

    /// Destroys the facts; the downloader that owns them does this.
    virtual ~DeviceInfo();

    ///@{
    /// The device's facts: manufacturer ("devicemake"), model ("model"), IMEI
    /// (hashed into "ownid"), mobile country and network codes ("carriercode"),
    /// location area code ("areacode") and network mode ("connection"). Each
    /// is empty (0 for the area code, UnknownMode for the mode) when unknown.
    virtual QString manufacturer() const = 0;
    virtual QString model() const = 0;
    virtual QString imei() const = 0;
    virtual QString mobileCountryCode() const = 0;
    virtual QString mobileNetworkCode() const = 0;
    virtual int locationAreaCode() const = 0;
    virtual NetworkMode networkMode() const = 0;
    ///@}
};

} // namespace AdAPI
