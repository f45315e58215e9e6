// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

// Shows Main.qml. --server points the banner at another ad server (for
// instance a demo ad server on another port); --quit-when-shown exits 0 once
// a banner is on screen (1 if none comes within 30 s).
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qmlbanner"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("One ad banner in a QML scene."));
    parser.addHelpOption();
    const QCommandLineOption serverOption(QStringLiteral("server"),
        QStringLiteral("Ad server base URL, e.g. http://127.0.0.1:8642."), QStringLiteral("url"));
    const QCommandLineOption quitOption(
        QStringLiteral("quit-when-shown"), QStringLiteral("Exit once a banner is on screen."));
    parser.addOption(serverOption);
    parser.addOption(quitOption);
    parser.process(app);

    QQmlApplicationEngine engine;
    QVariantMap properties { { QStringLiteral("quitWhenShown"), parser.isSet(quitOption) } };
    if (parser.isSet(serverOption))
        properties.insert(QStringLiteral("serverUrl"), parser.value(serverOption));
    engine.setInitialProperties(properties);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/QmlBanner/Main.qml")));
    return app.exec();
}
