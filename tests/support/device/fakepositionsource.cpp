// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "fakepositionsource.h"

#include <QDateTime>

FakePositionSource::FakePositionSource(QObject *parent)
    : QGeoPositionInfoSource(parent)
{
}

// The satellite-only flag is ignored. Returns the last fix given to deliver(), which stays invalid
// until the first call.
QGeoPositionInfo FakePositionSource::lastKnownPosition(bool) const { return last; }

QGeoPositionInfoSource::PositioningMethods FakePositionSource::supportedPositioningMethods() const
{
    return AllPositioningMethods;
}

// A minimum of 0 lets the client request updates at any rate.
int FakePositionSource::minimumUpdateInterval() const { return 0; }

QGeoPositionInfoSource::Error FakePositionSource::error() const { return NoError; }

// Stored before the signal is emitted, so slots that call lastKnownPosition() see the new fix.
void FakePositionSource::deliver(double latitude, double longitude)
{
    last = QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc());
    emit positionUpdated(last);
}

// Leaves the stored last fix unchanged.
void FakePositionSource::deliverInvalid() { emit positionUpdated(QGeoPositionInfo()); }

// Only counts calls: no updates follow unless the test calls deliver().
void FakePositionSource::startUpdates() { ++starts; }

void FakePositionSource::stopUpdates() { ++stops; }

void FakePositionSource::requestUpdate(int timeout)
{
    ++requests;
    lastRequestTimeout = timeout;
}
