// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace AdAPI {

/// One "ad" element of a server answer. Created by the parser, owned by the
/// AdResponse that holds it. `content` is filled only for the first ad of an
/// image answer, with the downloaded image file.
struct AdRecord
{
    int id = 0; ///< Attribute "id" of the ad element (0 when absent or not a number).
    QString type; ///< Attribute "type": "TXT" marks a text ad, anything else an image ad.
    bool caching = false; ///< Attribute "caching" equals "true", ignoring case.
    int priority = 0; ///< Attribute "priority".
    QString logId; ///< Text of the "log-id" element.
    int validStart = 0; ///< Attribute "start" of the "valid" element.
    int validEnd = 0; ///< Attribute "end" of the "valid" element.
    int validMax = 0; ///< Attribute "max" of the "valid" element.
    int refresh = 0; ///< Attribute "refresh".
    QString link; ///< Text of the "link" element: the URL of the ad's image.
    QString actionType; ///< Attribute "type" of the "action" element.
    QString actionTarget; ///< Attribute "target" of the "action" element: where a click leads.
    QString actionAcc; ///< Attribute "acc" of the "action" element.
    QString adText; ///< Text of the "adtext" element: the text of a text ad.
    QStringList beacons; ///< The texts of the "beacon" elements, in document order.
    QByteArray content; ///< The downloaded image file (first ad of an image answer only).
};

} // namespace AdAPI
