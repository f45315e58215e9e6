// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "launchoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

LaunchOptions::Action LaunchOptions::parse(const QStringList &arguments)
{
    // Clearing these first means a second parse() never keeps the seed or message of the one
    // before.
    m_seed.reset();
    m_message.clear();

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("LaunchOptions",
        "A trading game in a world overrun by zombies: 30 days to make as much money as possible."));
    // Not addHelpOption(): its --help-all would list the toolkit's options,
    // which QApplication has already taken out.
    const QCommandLineOption helpOption({ QStringLiteral("h"), QStringLiteral("help") },
        QCoreApplication::translate("LaunchOptions", "Displays help on commandline options."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QCoreApplication::translate(
            "LaunchOptions", "Start the game's random source from <number>, so the same prices come again."),
        QCoreApplication::translate("LaunchOptions", "number"));
    parser.addOption(seedOption);

    // Unknown options and a --seed without its value fail here, with the parser's own error text.
    if (!parser.parse(arguments)) {
        m_message = parser.errorText();
        return Action::Fail;
    }
    if (!parser.positionalArguments().isEmpty()) {
        m_message = QCoreApplication::translate("LaunchOptions", "Unexpected argument '%1'.")
                        .arg(parser.positionalArguments().constFirst());
        return Action::Fail;
    }
    // Help is checked before version, so giving both shows help.
    if (parser.isSet(helpOption)) {
        m_message = parser.helpText();
        return Action::ShowHelp;
    }
    if (parser.isSet(versionOption)) {
        m_message = QCoreApplication::applicationName() + QLatin1Char(' ')
            + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return Action::ShowVersion;
    }
    if (parser.isSet(seedOption)) {
        const QString text = parser.value(seedOption);
        // toUInt() alone would take "+5" and " 5"; a seed is plain digits.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
        bool ok = false;
        // When the pattern does not match, ok stays false, so "+5", " 5" and "" all end in the
        // same error message.
        const uint value = digits.match(text).hasMatch() ? text.toUInt(&ok) : 0;
        if (!ok) {
            m_message = QCoreApplication::translate(
                "LaunchOptions", "The seed must be a whole number from 0 to 4294967295, not '%1'.")
                            .arg(text);
            return Action::Fail;
        }
        // A seed of 0 is accepted and stored like any other value. Without --seed, m_seed stays
        // empty from the reset above.
        m_seed = value;
    }
    return Action::Play;
}
