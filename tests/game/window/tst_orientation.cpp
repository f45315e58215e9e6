// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamesession.h"
#include "gametranslations.h"
#include "strictwarnings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// A phone turned between landscape and portrait: the window takes the
// screen's new size at once, in every language, and nothing is cut off.
class TestOrientation : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before each row and cleanup after each row, so a translation installed by
    // one row never leaks into the next.
    void init() { StrictWarnings::enable(); }
    void cleanup() { GameTranslations::remove(); }
    void turnLandsAtTheScreensSize_data();
    void turnLandsAtTheScreensSize();
};

namespace {
// The same 800x480 phone screen the main-window tests use, in both turns.
const QSize landscape(800, 480);
const QSize portrait(480, 800);

// Visible widgets of the window that stick out of it, or are squeezed below
// the size their text needs.
QStringList misfits(QWidget *window)
{
    // Coordinates are mapped into the window, so nested widgets are measured against the window's
    // own rectangle.
    QStringList found;
    const QRect inside = window->rect();
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Skips widgets that would not show, separate windows such as dialogs, and widgets
        // collapsed to a width of 0 or 1.
        if (!widget->isVisibleTo(window) || widget->isWindow() || widget->width() <= 1)
            continue;
        const QRect placed(widget->mapTo(window, QPoint(0, 0)), widget->size());
        const QString name = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
            + widget->objectName();
        if (!inside.contains(placed))
            found << name
                    + QStringLiteral(" at %1,%2 %3x%4")
                          .arg(placed.x())
                          .arg(placed.y())
                          .arg(placed.width())
                          .arg(placed.height());
        // Only text-bearing kinds are held to their minimumSizeHint. Tables and containers may
        // shrink below their hints.
        const bool hasText = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget)
            || qobject_cast<QComboBox *>(widget) || qobject_cast<QProgressBar *>(widget);
        const QSize needed = widget->minimumSizeHint();
        if (hasText && (widget->width() < needed.width() || widget->height() < needed.height()))
            found << name
                    + QStringLiteral(" squeezed to %1x%2, needs %3x%4")
                          .arg(widget->width())
                          .arg(widget->height())
                          .arg(needed.width())
                          .arg(needed.height());
    }
    return found;
}

// Asks for a size and waits up to 2000 ms for the window to report it. It returns false if the
// size never lands, for instance when Qt clamps the resize to a larger minimum size.
bool turnTo(QWidget *window, const QSize &size)
{
    window->resize(size);
    return QTest::qWaitFor([window, size] { return window->size() == size; }, 2000);
}
} // namespace

void TestOrientation::turnLandsAtTheScreensSize_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("startsInPortrait");
    // Six rows: each of three languages, starting from landscape and from portrait.
    for (const char *language : { "en", "de", "pt" }) {
        QTest::addRow("%s from landscape", language) << QString::fromLatin1(language) << false;
        QTest::addRow("%s from portrait", language) << QString::fromLatin1(language) << true;
    }
}

void TestOrientation::turnLandsAtTheScreensSize()
{
    QFETCH(QString, language);
    QFETCH(bool, startsInPortrait);
    // English needs no translation. For the others, install must report back the same language it
    // was asked for.
    if (language != QLatin1String("en"))
        QCOMPARE(GameTranslations::install(QLocale(language)), language);

    GameSession session;
    // The longest figures a game shows.
    SaveData game = GameSession::freshGame();
    game.day = 29;
    // 2000000000 is close to the int maximum, so it gives the widest money figure.
    game.money = 2000000000;
    game.loan = 100000;
    game.capacity = 1000000;
    game.usedCapacity = 999999;
    session.openGame(QStringLiteral("turning"), game);
    MainWindow &window = session.window();
    window.resize(startsInPortrait ? portrait : landscape);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (const char *n : { "tabWidget", "comboBox", "lblMoney", "lblQty", "lblDays", "btnBuy", "btnSell",
             "btnNextDay", "btnShopping", "progressBar", "lblNetWorth", "btnHistory", "btnGameSound" }) {
        QWidget *w = window.findChild<QWidget *>(n);
        qDebug() << n << w->minimumSizeHint() << w->sizeHint() << w->minimumWidth();
    }
    qDebug() << "corner" << window.findChild<QTabWidget *>("tabWidget")->cornerWidget()->sizeHint()
             << window.findChild<QTabWidget *>("tabWidget")->tabBar()->minimumSizeHint()
             << window.minimumSizeHint();
    // Away, back and away again. Starting in portrait this is landscape, portrait, landscape, so
    // each direction is checked at least once after the window has already turned.
    const QSize turns[] = { startsInPortrait ? landscape : portrait, startsInPortrait ? portrait : landscape,
        startsInPortrait ? landscape : portrait };
    for (const QSize &size : turns) {
        QVERIFY2(turnTo(&window, size),
            qPrintable(QStringLiteral("asked for %1x%2, got %3x%4")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(window.width())
                           .arg(window.height())));
        // Checked after every turn, so a widget that only misfits after turning back is caught.
        const QStringList wrong = misfits(&window);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(TestOrientation)
#include "tst_orientation.moc"
