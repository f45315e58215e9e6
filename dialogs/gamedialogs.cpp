/*
 * Shared setup for the trading dialogs: fill an ad banner's account data and show each new ad as
 * it arrives, make a dialog application-modal without letting it keep the program open, and
 * maximise a dialog after first sizing it to the screen.
 */
#include "gamedialogs.h"

#include "adwidget.h"
#include "config.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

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
    // When there is no primary screen, only the maximise request is made.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        dialog->setGeometry(screen->availableGeometry());
    dialog->showMaximized();
}

} // namespace GameDialogs
