// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "landingpage.h"

#include "ui_landingpage.h"

#include <QRegularExpression>

namespace AdAPI {

LandingPage::LandingPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::LandingPage>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
}

LandingPage::~LandingPage() = default;

void LandingPage::setPageContent(const QString &page)
{
    ui->textBrowser->clear();
    static const QRegularExpression sessionPattern(QStringLiteral("jsessionid=([^<]+)"));
    const QRegularExpressionMatch match = sessionPattern.match(page);
    // A page that starts with the key carries no page around it: nothing to show.
    if (match.hasMatch() && match.capturedStart() > 0)
        ui->textBrowser->setPlainText(
            tr("SessionID:") + QLatin1Char('\n') + match.captured(1) + QStringLiteral("\n\n"));
}

void LandingPage::on_backButton_clicked() { close(); }

} // namespace AdAPI
