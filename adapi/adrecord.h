#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace AdAPI {

// One "ad" element of a server answer. Created by the parser, owned by the
// AdResponse that holds it. `content` is filled only for the first ad of an
// image answer, with the downloaded image file.
struct AdRecord
{
    int id = 0;
    QString type;
    bool caching = false;
    int priority = 0;
    QString logId;
    int validStart = 0;
    int validEnd = 0;
    int validMax = 0;
    int refresh = 0;
    QString link;
    QString actionType;
    QString actionTarget;
    QString actionAcc;
    QString adText;
    QStringList beacons;
    QByteArray content;
};

} // namespace AdAPI
