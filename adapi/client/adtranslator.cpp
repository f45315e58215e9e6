// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adtranslator.h"

#include <QCoreApplication>
#include <QDir>

namespace AdAPI {

namespace {
const QString catalogueDirectory = QStringLiteral(":/adapi/i18n");
const QString cataloguePrefix = QStringLiteral("adapi_");
} // namespace

AdTranslator::AdTranslator(QObject *parent)
    : QTranslator(parent)
{
}

bool AdTranslator::loadCatalogue(const QLocale &locale)
{
    const QStringList names = locale.uiLanguages();
    for (QString name : names) {
        // Our texts are written in English: an English preference ahead of
        // any other means no translation, not the next language in the list.
        const QLocale candidate(name);
        if (candidate.language() == QLocale::English)
            return false;
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        // de_AT_x, de_AT, de: the most specific catalogue first.
        for (QString tag = name; !tag.isEmpty(); tag = tag.section(QLatin1Char('_'), 0, -2)) {
            if (load(cataloguePrefix + tag, catalogueDirectory))
                return true;
            if (!tag.contains(QLatin1Char('_')))
                break;
        }
    }
    return false;
}

AdTranslator *AdTranslator::install(const QLocale &locale)
{
    auto *translator = new AdTranslator(QCoreApplication::instance());
    if (!translator->loadCatalogue(locale) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QStringList AdTranslator::languages()
{
    QStringList found;
    const QStringList files
        = QDir(catalogueDirectory).entryList({ cataloguePrefix + QStringLiteral("*.qm") });
    for (const QString &file : files)
        found << file.mid(cataloguePrefix.size()).chopped(3);
    return found;
}

} // namespace AdAPI
