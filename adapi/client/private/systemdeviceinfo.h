// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "deviceinfo.h"

namespace AdAPI {

// The real machine: make and model from the device tree or DMI, the network
// mode from QNetworkInformation where a backend loads. There is no modem
// access yet, so IMEI and the cellular codes are empty.
class SystemDeviceInfo : public DeviceInfo
{
public:
    QString manufacturer() const override;
    QString model() const override;
    QString imei() const override;
    QString mobileCountryCode() const override;
    QString mobileNetworkCode() const override;
    int locationAreaCode() const override;
    NetworkMode networkMode() const override;
};

} // namespace AdAPI
