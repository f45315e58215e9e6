// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "demoadserver.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstdio>

// Serves the house ads on 127.0.0.1, by default on the port the game's build
// setting points at. The banners are drawn with fonts, hence a GUI
// application; it needs no display.
int main(int argc, char *argv[])
{
    // The platform plugin is picked when QGuiApplication is constructed, so the offscreen default
    // has to be in the environment before that line. A platform the caller already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-ad-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves house ads for the ad library on 127.0.0.1."));
    parser.addHelpOption();
    // The default is given as text and goes through the same parse and range check below as a
    // value from the command line.
    const QCommandLineOption portOption(QStringList { QStringLiteral("p"), QStringLiteral("port") },
        QStringLiteral("Port to listen on (default 8642)."), QStringLiteral("port"), QStringLiteral("8642"));
    // The help text lists every name that DemoAdServer::modeNames() returns, so the list stays in
    // step with the modes the server knows.
    const QCommandLineOption modeOption(QStringList { QStringLiteral("m"), QStringLiteral("mode") },
        QStringLiteral("Misbehave for every request: %1.")
            .arg(DemoAdServer::modeNames().join(QStringLiteral(", "))),
        QStringLiteral("mode"), QStringLiteral("normal"));
    const QCommandLineOption quietOption(
        QStringList { QStringLiteral("q"), QStringLiteral("quiet") }, QStringLiteral("Do not log requests."));
    parser.addOption(portOption);
    parser.addOption(modeOption);
    parser.addOption(quietOption);
    parser.process(app);

    bool ok = false;
    // toUInt rejects signs and non-digits, and the bound stops quint16 from wrapping: 70000 would
    // otherwise become 4464. Bad options exit with 2 and a failed listen with 1.
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "demo-ad-server: bad port %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    DemoAdServer::Mode mode = DemoAdServer::Normal;
    if (!DemoAdServer::modeFromName(parser.value(modeOption), &mode)) {
        std::fprintf(stderr, "demo-ad-server: unknown mode %s\n", qPrintable(parser.value(modeOption)));
        return 2;
    }

    DemoAdServer server;
    server.setMode(mode);
    server.setLogging(!parser.isSet(quietOption));
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "demo-ad-server: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("demo-ad-server: serving house ads on %s\n", qPrintable(server.baseUrl().toString()));
    // When stdout is a pipe it is fully buffered, so without the flush a process that waits for
    // this line would not see it.
    std::fflush(stdout);
    return app.exec();
}
