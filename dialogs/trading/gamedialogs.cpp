// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamedialogs.h"

#include "adwidget.h"
#include "config.h"
#include "playerprompts.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>

namespace GameDialogs {

void setUpBanner(AdAPI::AdWidget *banner, AdAPI::AdUserData::AdType type)
{
    AdAPI::AdUserData *data = banner->userData();
    data->setAdSpaceId(PLAGUETRADE_ADSPACE_ID);
    data->setPublisherId(PLAGUETRADE_PUBLISHER_ID);
    data->setAdType(type);
    banner->setAutoReloadAds(true);
    banner->setAutoShowNewAds(false);
    QObject::connect(banner, &AdAPI::AdWidget::newAdAvailable, banner, &AdAPI::AdWidget::displayCachedAd);
}

void setUpWindow(QDialog *dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
}

void showMaximized(QDialog *dialog)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        dialog->setGeometry(screen->availableGeometry());
    // Without a window manager a dialog is neither given the keyboard when it
    // opens nor is it given back to the window below when it closes.
    static const char *const keyboardReturns = "plaguetradeKeyboardReturns";
    if (!dialog->property(keyboardReturns).toBool()) {
        dialog->setProperty(keyboardReturns, true);
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
            for (QWidget *below = dialog->parentWidget(); below; below = below->parentWidget()) {
                if (below->window()->isVisible()) {
                    PlayerPrompts::returnKeyboardTo(below);
                    return;
                }
            }
        });
    }
    dialog->showMaximized();
    dialog->activateWindow();
}

void setUpForFingers(QDialog *dialog, QPushButton *mainAction)
{
    // Without a default button a dialog hands Enter to the first button that
    // takes it (Cancel, or the shop's Take loan), whatever was typed.
    const auto buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        button->setAutoDefault(button == mainAction);
        button->setDefault(button == mainAction);
    }
    const auto widgets = dialog->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QAbstractSpinBox *>(widget))
            widget->setMinimumHeight(qMax(widget->minimumHeight(), FingerHeight));
    }
}

QString withKeys(const QString &text, const QKeySequence &keys)
{
    return QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText));
}

void setShortcut(QAbstractButton *button, const QKeySequence &keys, const QString &toolTip)
{
    // Not the button's own shortcut: that one takes the focus to the button
    // and clicks only after an animation, so the arrow keys would stop
    // moving the table's rows after each trade.
    auto *shortcut = new QShortcut(keys, button);
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    button->setToolTip(withKeys(toolTip, keys));
}

void describeEnterAndEscape(QAbstractButton *mainAction, const QString &actionTip, QAbstractButton *cancel)
{
    mainAction->setToolTip(withKeys(actionTip, QKeySequence(Qt::Key_Enter)));
    cancel->setToolTip(withKeys(QCoreApplication::translate("GameDialogs", "Close without changing anything"),
        QKeySequence(Qt::Key_Escape)));
}

void describeBackButton(QAbstractButton *back)
{
    back->setToolTip(withKeys(
        QCoreApplication::translate("GameDialogs", "Back to the game"), QKeySequence(Qt::Key_Escape)));
}

void labelForScreenReaders(QWidget *selector)
{
    auto *label = new QLabel(selector->accessibleName(), selector->parentWidget());
    label->setObjectName(selector->objectName() + QStringLiteral("Label"));
    label->setBuddy(selector);
    label->hide();
}

void fitRowsForFingers(QTableView *view)
{
    QHeaderView *rows = view->verticalHeader();
    rows->setMinimumSectionSize(qMax(rows->minimumSectionSize(), FingerHeight));
    rows->setDefaultSectionSize(qMax(rows->defaultSectionSize(), FingerHeight));
}

void fitRowsForFingers(QListWidget *list)
{
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        item->setSizeHint(QSize(list->sizeHintForColumn(0), qMax(list->sizeHintForRow(row), FingerHeight)));
    }
}

void gatherSpareHeightAbove(QWidget *banner)
{
    // An item aligned to the bottom may grow in its layout while its widget
    // keeps its own height; with the only stretch there, the spare height
    // collects in that item, above the widget.
    QLayout *layout = banner->parentWidget() ? banner->parentWidget()->layout() : nullptr;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        const int index = grid->indexOf(banner);
        if (index < 0)
            return;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        grid->setAlignment(banner, Qt::AlignBottom);
        grid->setRowStretch(row, 1);
    } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        if (box->indexOf(banner) < 0)
            return;
        box->setAlignment(banner, Qt::AlignBottom);
        box->setStretchFactor(banner, 1);
    }
}

} // namespace GameDialogs
