// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"
#include "adrecord.h"

#include <QList>
#include <QObject>
#include <QString>

namespace AdAPI {

class AdContainer;

// The progress and outcome of one ad request. The transport creates it, keeps
// it as its child and deletes it (deleteLater) right after reporting it with
// HttpComunicator::finished / AdDownloader::finished: a receiver may read it
// only inside its slot and keeps results by copying them or by calling
// createAdContainer().
class ADAPICLIENT_EXPORT AdResponse : public QObject
{
    Q_OBJECT

public:
    enum Status { ReceiveAdHeader = 0, ReceiveAdContent = 1, Finished = 2, Canceled = 3, Error = 4 };
    Q_ENUM(Status)

    explicit AdResponse(QObject *parent = nullptr);
    ~AdResponse() override;

    Status status() const { return m_status; }
    int errorCode() const { return m_errorCode; }
    QString errorString() const { return m_errorString; }

    // The records in document order; the response owns them.
    const QList<AdRecord *> &ads() const { return m_ads; }

    // Finished, Canceled and Error emit finished(); the other states do not.
    void setStatus(Status status);
    // Stores code and text, sets Error and emits finished() once.
    void setError(int code, const QString &text);
    // Sets Canceled and emits finished(); the transport then drops the
    // request silently when its reply ends.
    void cancel();
    // Takes ownership of the record.
    void addAd(AdRecord *ad);

    // A new, parentless container for the first ad sized width x height, or
    // null when there is no ad. The caller owns it; it outlives the response.
    AdContainer *createAdContainer(int width, int height) const;

signals:
    void finished();

private:
    QList<AdRecord *> m_ads;
    Status m_status = ReceiveAdHeader;
    int m_errorCode = 0;
    QString m_errorString;
};

} // namespace AdAPI
