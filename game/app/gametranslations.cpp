// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gametranslations.h"

#include "adtranslator.h"
#include "localenumbers.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {
const QString catalogueDirectory = QStringLiteral(":/i18n");

std::vector<std::unique_ptr<QTranslator>> &installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

bool loadQtCatalogue(QTranslator *translator, const QString &language)
{
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), directory))
        return true;
    // Qt ships Portuguese for Brazil only; its button texts serve Portugal too.
    return language == QLatin1String("pt") && translator->load(QStringLiteral("qtbase_pt_BR"), directory);
}
} // namespace

QString GameTranslations::cataloguePath(const QString &language)
{
    return catalogueDirectory + QStringLiteral("/plaguetrade_") + language + QStringLiteral(".qm");
}

QString GameTranslations::loadGameCatalogue(QTranslator *translator, const QLocale &locale)
{
    const QStringList names = locale.uiLanguages();
    for (QString name : names) {
        // The game is written in English: preferring it ahead of any other
        // language means no translation, not the next language on the list.
        if (QLocale(name).language() == QLocale::English)
            return QString();
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (QString tag = name;; tag = tag.section(QLatin1Char('_'), 0, -2)) {
            if (translator->load(QStringLiteral("plaguetrade_") + tag, catalogueDirectory))
                return tag;
            if (!tag.contains(QLatin1Char('_')))
                break;
        }
    }
    return QString();
}

QString GameTranslations::install(const QLocale &locale)
{
    remove();
    auto game = std::make_unique<QTranslator>();
    const QString tag = loadGameCatalogue(game.get(), locale);
    if (tag.isEmpty())
        return QString();
    const QLocale language(tag);
    const QString languageName = QLocale::languageToCode(language.language());

    QCoreApplication::installTranslator(game.get());
    installed().push_back(std::move(game));
    auto adapi = std::make_unique<AdAPI::AdTranslator>();
    if (adapi->loadCatalogue(language) && QCoreApplication::installTranslator(adapi.get()))
        installed().push_back(std::move(adapi));
    auto qt = std::make_unique<QTranslator>();
    if (loadQtCatalogue(qt.get(), languageName) && QCoreApplication::installTranslator(qt.get()))
        installed().push_back(std::move(qt));

    // The player's own region when they speak this language (de_CH groups
    // 10’000), the language's usual conventions otherwise. Built from the
    // name: the system locale object itself takes its digits from LC_NUMERIC,
    // which may be plain C under LANGUAGE=de.
    const QLocale system = QLocale::system();
    const QLocale numbers = system.language() == language.language() ? QLocale(system.name()) : language;
    LocaleNumbers::use(numbers);
    // Widgets that format numbers themselves (the high-score table) follow it.
    QLocale::setDefault(numbers);
    return languageName;
}

void GameTranslations::remove()
{
    for (const auto &translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    if (!installed().empty()) {
        installed().clear();
        LocaleNumbers::reset();
        QLocale::setDefault(QLocale::system());
    }
}
