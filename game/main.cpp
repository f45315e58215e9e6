#include "mainwindow.h"

#include "config.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plaguetrade"));
    QApplication::setApplicationVersion(QStringLiteral(PLAGUETRADE_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/plaguetrade.svg")));
    // Where the window manager takes the icon from the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("plaguetrade"));

    MainWindow window;
    window.setOrientation(2);
    window.showExpanded();
    return app.exec();
}
