// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's own command line: --seed N, --help and --version. Without
// arguments the game starts as always, seeded from the clock.
class LaunchOptions
{
public:
    enum class Action { Play, ShowHelp, ShowVersion, Fail };

    // arguments[0] is the program. The toolkit's own options must already be
    // taken out (QApplication does that).
    Action parse(const QStringList &arguments);

    // Set when --seed was given a whole number in 0..4294967295.
    std::optional<unsigned int> seed() const { return m_seed; }
    // The usage text for --help, the version line for --version, the reason for Fail.
    QString message() const { return m_message; }

private:
    std::optional<unsigned int> m_seed;
    QString m_message;
};
