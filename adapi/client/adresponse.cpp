// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adresponse.h"

#include "adcontainer.h"

namespace AdAPI {

// Holds the parsed ad records of one server answer and signals its end: setStatus() emits
// finished() for Finished, Canceled or Error, and setError() stores the code and text before that,
// so handlers can read them.
AdResponse::AdResponse(QObject *parent)
    : QObject(parent)
{
}

// Owns its records: every non-null one passed to addAd() is deleted here.
AdResponse::~AdResponse() { qDeleteAll(m_ads); }

void AdResponse::setStatus(Status status)
{
    m_status = status;
    if (status == Finished || status == Canceled || status == Error)
        emit finished();
}

void AdResponse::setError(int code, const QString &text)
{
    m_errorCode = code;
    m_errorString = text;
    setStatus(Error);
}

void AdResponse::cancel() { setStatus(Canceled); }

void AdResponse::addAd(AdRecord *ad)
{
    if (ad)
        m_ads.append(ad);
}

AdContainer *AdResponse::createAdContainer(int width, int height) const
{
    if (m_ads.isEmpty())
        return nullptr;
    // Only the first record is shown; the new container has no parent, so the caller owns it.
    return new AdContainer(*m_ads.first(), width, height);
}

} // namespace AdAPI
