#include "mainwindow.h"

#include "config.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plaguetrade"));
    QApplication::setApplicationVersion(QStringLiteral(PLAGUETRADE_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/plaguetrade.svg")));

    MainWindow window;
    window.setOrientation(2);
    window.showExpanded();
    return app.exec();
}
