// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QGeoPositionInfoSource>

// A position source a test drives by hand; it counts what the downloader asks of it.
class FakePositionSource : public QGeoPositionInfoSource
{
    Q_OBJECT

public:
    explicit FakePositionSource(QObject *parent = nullptr);

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override;
    int minimumUpdateInterval() const override;
    Error error() const override;

    // Delivers a fix as the platform would.
    void deliver(double latitude, double longitude);
    // Delivers a fix without a valid coordinate.
    void deliverInvalid();

    int starts = 0;
    int stops = 0;
    int requests = 0;
    int lastRequestTimeout = -1;

public slots:
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout = 0) override;

private:
    QGeoPositionInfo last;
};
