// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

// A certificate authority made for one test run, and a server certificate for
// 127.0.0.1 signed by it (OpenSSL's command line makes both). Nothing is
// trusted system-wide: a client trusts the authority only through the
// configuration clientConfiguration() returns.
class ThrowawayTls
{
public:
    ThrowawayTls();

    // False, with the reason in error(), when the files could not be made.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // For HostileServer::listen: the server certificate, its chain and key.
    QSslConfiguration serverConfiguration() const;
    // The default configuration trusting this authority and nothing else.
    QSslConfiguration clientConfiguration() const;

private:
    bool openssl(const QStringList &arguments);

    QTemporaryDir dir;
    QString m_error;
    QSslCertificate authority;
    QSslCertificate certificate;
    QSslKey key;
};
