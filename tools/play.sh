#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Plaguetrade developers
# SPDX-License-Identifier: MIT
# Plays the game from a build directory, with the bundled demo ad server
# serving the banners on 127.0.0.1:8642 while the game runs.
#   tools/play.sh [build-dir]
set -u
build=${1:-build}
server="$build/tools/demoadserver/demo-ad-server"
game="$build/plaguetrade"
for f in "$server" "$game"; do
    [ -x "$f" ] || { echo "play.sh: $f is missing; build first (cmake --build $build)" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play.sh: no display; run this from a desktop session (or set DISPLAY)" >&2
    exit 1
fi
"$server" --quiet &
server_pid=$!
trap 'kill $server_pid 2>/dev/null' EXIT
"$game"
