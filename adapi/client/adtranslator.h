// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"

#include <QLocale>
#include <QTranslator>

namespace AdAPI {

/// The ad library's own texts in the user's language: the landing page and the
/// error texts of failed requests (AdAPI::AdResponse::errorString()). The
/// catalogues are compiled into the library, so an app needs no files of its
/// own; it installs one translator at start-up, beside its own:
/// \code
/// QApplication app(argc, argv);
/// AdAPI::AdTranslator::install();
/// \endcode
/// Without it, or for a language the library has no catalogue for, every text
/// stays in English. English itself never needs a translator.
class ADAPICLIENT_EXPORT AdTranslator : public QTranslator
{
    Q_OBJECT

public:
    /// An empty translator; loadCatalogue() fills it.
    explicit AdTranslator(QObject *parent = nullptr);

    /// Loads the library's catalogue for the first of locale's user-interface
    /// languages (QLocale::uiLanguages(), most preferred first) that has one.
    /// Stops at the first English entry, since the library's texts are
    /// English. Returns false when nothing was loaded.
    bool loadCatalogue(const QLocale &locale);

    /// Creates a translator owned by the application, loads the catalogue for
    /// locale and installs it with QCoreApplication::installTranslator().
    /// Returns the installed translator, or null when locale has no catalogue
    /// (then nothing is installed). Call it after the application object
    /// exists and before the library's windows are built.
    static AdTranslator *install(const QLocale &locale = QLocale::system());

    /// The languages the library ships catalogues for, as locale names ("de", "pt").
    static QStringList languages();
};

} // namespace AdAPI
