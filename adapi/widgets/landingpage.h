// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiwidgets_export.h"

#include <QWidget>

#include <memory>

namespace Ui {
class LandingPage;
}

namespace AdAPI {

/// A small window of its own: a Back button above a read-only browser that shows
/// the session identifier found in a page. It deletes itself when closed.
class ADAPIWIDGETS_EXPORT LandingPage : public QWidget
{
    Q_OBJECT

public:
    /// An empty page that deletes itself when closed (Qt::WA_DeleteOnClose).
    explicit LandingPage(QWidget *parent = nullptr);
    /// Releases the form.
    ~LandingPage() override;

    /// Shows "SessionID:" and the identifier that follows "jsessionid=" (up to
    /// the next "<"); leaves the browser empty when page has none.
    void setPageContent(const QString &page);

private slots:
    void on_backButton_clicked();

private:
    std::unique_ptr<Ui::LandingPage> ui;
};

} // namespace AdAPI
