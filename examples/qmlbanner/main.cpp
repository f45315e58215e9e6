#include "addownloader.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(AdAPIPlugin)

// Shows Main.qml: one AdItem fed by the ad server the build points at, or by
// the one given with --server (for instance a demo-ad-server on another port).
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qmlexample"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("One ad banner in a QML scene."));
    parser.addHelpOption();
    const QCommandLineOption serverOption(QStringLiteral("server"),
        QStringLiteral("Ad server base URL, e.g. http://127.0.0.1:8642."), QStringLiteral("url"));
    parser.addOption(serverOption);
    parser.process(app);
    if (parser.isSet(serverOption))
        AdAPI::AdDownloader::instance()->setServerUrl(QUrl(parser.value(serverOption)));

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/BannerExample/Main.qml")));
    return app.exec();
}
