// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mainwindow.h"
#include "messagerecorder.h"
#include "savedata.h"
#include "scriptedrandom.h"
#include "soundrecorder.h"

#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// A main window in a home directory of its own (its settings too), with
// scripted chance and recorded messages and sounds. Calm by default: every unscripted draw is 0, which means
// no zombies, prices of 100, empty markets and no market events.
class GameSession
{
public:
    GameSession();
    ~GameSession();

    // Builds the window (after a test has prepared files under home()).
    MainWindow &window();
    // Deletes the window now, as the end of the program would; window()
    // builds a new one.
    void destroyWindow();
    QString home() const { return homeDir.path(); }
    QString savePath(const QString &name) const;
    QString indexPath() const;

    template <typename T> T *find(const char *objectName)
    {
        return window().findChild<T *>(QString::fromLatin1(objectName));
    }
    QWidget *widget(const char *objectName) { return find<QWidget>(objectName); }
    // Visible in the window's own terms (the window itself is never shown).
    bool shown(const char *objectName) { return !widget(objectName)->isHidden(); }
    // Clicks the button; a missing button fails the running test.
    void click(const char *objectName);
    QString text(const char *objectName);

    // New Game with this name, answered through the prompt.
    void newGame(const QString &name);
    // Stores `data` as the save `name`, lists it in the index, builds the
    // window and opens that save.
    void openGame(const QString &name, const SaveData &data);
    // A game as New Game stores it: day 0, $10000, 100 health and bags, the
    // exchanges named and priced at 100 with nothing on offer.
    static SaveData freshGame();

    ScriptedRandom random;
    MessageRecorder recorder;
    SoundRecorder sound;

private:
    QTemporaryDir homeDir;
    QByteArray previousHome;
    std::unique_ptr<MainWindow> mainWindow;
};
