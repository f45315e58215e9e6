// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

// The game in the player's language. Loads the game's catalogue for the first
// of the locale's languages that has one, then the ad library's and Qt's own
// (standard buttons) for the same language, and has numbers grouped the way
// that language does. English, or a language without a catalogue, installs
// nothing at all: the game keeps its own texts and digits, byte for byte.
class GameTranslations
{
public:
    // Returns the language installed ("de", "pt"), or an empty string.
    static QString install(const QLocale &locale = QLocale::system());
    // Takes out everything install() put in (for tests switching languages).
    static void remove();
    // The game's catalogue file for language ("de"), inside the resources.
    static QString cataloguePath(const QString &language);

private:
    static QString loadGameCatalogue(QTranslator *translator, const QLocale &locale);
};
