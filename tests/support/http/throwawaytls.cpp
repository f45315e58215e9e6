// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "throwawaytls.h"

#include <QFile>
#include <QProcess>

namespace {

// Returns an empty array when the file cannot be opened, so the null checks after the reads catch
// it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ThrowawayTls::ThrowawayTls()
{
    // Each early return leaves m_error set, so isValid() reports false.
    if (!dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return;
    }
    const QString ecKey = QStringLiteral("ec");
    // Both keys are EC keys on the P-256 curve, since both requests pass these options after
    // -newkey ec.
    const QStringList curve = { QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256") };
    QFile extensions(dir.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly)
        || extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                            "extendedKeyUsage=serverAuth\n")
            < 0) {
        m_error = QStringLiteral("cannot write the extensions file");
        return;
    }
    // Closed so that its contents are on disk before openssl reads it.
    extensions.close();
    // Valid from now for two days: long enough for any run, useless after.
    const bool made = openssl(QStringList { QStringLiteral("req"), QStringLiteral("-x509"),
                                  QStringLiteral("-newkey"), ecKey }
                          + curve
                          + QStringList { QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                              QStringLiteral("ca.key"), QStringLiteral("-out"), QStringLiteral("ca.pem"),
                              QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                              QStringLiteral("/CN=Throwaway test authority"), QStringLiteral("-addext"),
                              QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                              QStringLiteral("keyUsage=critical,keyCertSign") })
        && openssl(QStringList { QStringLiteral("req"), QStringLiteral("-newkey"), ecKey } + curve
            + QStringList { QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("server.key"),
                QStringLiteral("-out"), QStringLiteral("server.csr"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1") })
        && openssl({ QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
            QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
            QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
            QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
            QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext") });
    // The && chain stops at the first failing step, and openssl() has already put that step's
    // message in m_error.
    if (!made)
        return;
    authority = QSslCertificate(readAll(dir.filePath(QStringLiteral("ca.pem"))));
    certificate = QSslCertificate(readAll(dir.filePath(QStringLiteral("server.pem"))));
    // Read as an EC key, the kind the requests above generate.
    key = QSslKey(readAll(dir.filePath(QStringLiteral("server.key"))), QSsl::Ec);
    if (authority.isNull() || certificate.isNull() || key.isNull())
        m_error = QStringLiteral("OpenSSL's files could not be read");
}

// Runs in the temporary directory, so the bare file names in the arguments are read and written
// there. A time-out after 30 seconds, a crash or a non-zero exit counts as failure. The message
// then holds the subcommand, Qt's error string and openssl's standard error.
bool ThrowawayTls::openssl(const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1 failed: %2 %3")
                      .arg(arguments.first(), process.errorString(),
                          QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

// The chain sends the server certificate and then the authority. VerifyNone means the server asks
// the client for no certificate.
QSslConfiguration ThrowawayTls::serverConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain({ certificate, authority });
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

// setCaCertificates replaces the default list of authorities, so this authority is the only one
// trusted.
QSslConfiguration ThrowawayTls::clientConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({ authority });
    return configuration;
}
