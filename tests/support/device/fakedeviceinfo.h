// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "deviceinfo.h"

// A device that reports exactly what the test sets; nothing by default.
class FakeDeviceInfo : public AdAPI::DeviceInfo
{
public:
    QString manufacturer() const override { return make; }
    QString model() const override { return modelName; }
    QString imei() const override { return imeiText; }
    QString mobileCountryCode() const override { return countryCode; }
    QString mobileNetworkCode() const override { return networkCode; }
    int locationAreaCode() const override { return areaCode; }
    NetworkMode networkMode() const override { return mode; }

    QString make;
    QString modelName;
    QString imeiText;
    QString countryCode;
    QString networkCode;
    int areaCode = 0;
    NetworkMode mode = UnknownMode;
};
