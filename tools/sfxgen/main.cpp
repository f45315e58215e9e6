// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// sfxgen DIR: renders every effect recipe into DIR/<name>.wav.
// sfxgen --list: prints the names, one a line.
#include "effectrecipes.h"
#include "synthesizer.h"
#include "wavwriter.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: sfxgen DIR | --list\nRenders the game's sound effects into DIR.\n");
        return argc == 2 ? 0 : 2;
    }
    const auto recipes = EffectRecipes::all();
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const auto &recipe : recipes)
            std::printf("%s\n", recipe.name.c_str());
        return 0;
    }
    for (const auto &recipe : recipes) {
        const std::string path = std::string(argv[1]) + "/" + recipe.name + ".wav";
        if (!WavWriter::write(path, Synthesizer::render(recipe), Synthesizer::SampleRate)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
