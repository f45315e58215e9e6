#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Plaguetrade developers
# SPDX-License-Identifier: MIT
# The game as the desktop sees it: the desktop entry and the AppStream
# metainfo pass their validators, and after "cmake --install" into a scratch
# prefix every file they name is where they say: the program, the entry, the
# icon in every size and the screenshots.
#   check-desktop-files.sh source BUILD_DIR SOURCE_DIR APP_ID VERSION
#   check-desktop-files.sh installed BUILD_DIR SOURCE_DIR APP_ID VERSION BINDIR DATADIR
set -euo pipefail
mode=$1 build=$2 source=$3 id=$4 version=$5
# The sizes panels, docks and software centres ask for.
icon_sizes=(16 24 32 48 64 128 256)
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Pedantic hints are printed but pass; an error, warning or info fails.
validate() {
    local entry=$1 metainfo=$2 out
    echo "--- desktop-file-validate $entry"
    desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
    echo "--- appstreamcli validate --no-net --pedantic $metainfo"
    if ! out=$(appstreamcli validate --no-net --pedantic --explain --no-color "$metainfo" 2>&1); then
        fail "appstreamcli validate $metainfo"
    fi
    echo "$out"
    if grep -qE '^ *[EWI]: ' <<<"$out"; then
        fail "appstreamcli reports more than pedantic hints on $metainfo"
    fi
}

# The value of KEY in a desktop entry's main group.
entry_value() {
    sed -n "s/^$2=//p" "$1" | head -n 1
}

# Width and height of a PNG, from its header.
png_size() {
    local b
    b=($(od -An -tu1 -j16 -N8 "$1"))
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

is_png() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]
}

# What the metainfo says of itself, whatever tree it sits in.
check_metainfo_contents() {
    local metainfo=$1 first_release url name width height
    grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "metainfo does not launch $id.desktop"
    first_release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
    [ "$first_release" = "$version" ] || fail "newest release in the metainfo is '$first_release', the project is $version"
    local shots=0
    while IFS= read -r line; do
        shots=$((shots + 1))
        url=$(sed 's/.*>\(.*\)<\/image>.*/\1/' <<<"$line")
        width=$(sed -n 's/.*width="\([0-9]*\)".*/\1/p' <<<"$line")
        height=$(sed -n 's/.*height="\([0-9]*\)".*/\1/p' <<<"$line")
        case $url in
        https://*/data/screenshots/*) ;;
        *) fail "screenshot $url is not an https address of a file under data/screenshots/" ;;
        esac
        name=${url##*/}
        if [ ! -f "$source/data/screenshots/$name" ]; then
            fail "screenshot $name is not in data/screenshots/"
        elif [ "$(png_size "$source/data/screenshots/$name")" != "${width}x${height}" ]; then
            fail "screenshot $name is $(png_size "$source/data/screenshots/$name"), the metainfo says ${width}x${height}"
        fi
    done < <(grep '<image' "$metainfo")
    [ "$shots" -gt 0 ] || fail "the metainfo shows no screenshot"
    [ "$(grep -cE '<screenshot( |>)' "$metainfo")" -eq "$(grep -c '<caption>' "$metainfo")" ] \
        || fail "a screenshot has no caption"
}

case $mode in
source)
    validate "$build/data/$id.desktop" "$build/data/$id.metainfo.xml"
    check_metainfo_contents "$build/data/$id.metainfo.xml"
    ;;
installed)
    bindir=$6 datadir=$7
    # A root as a package builder has it: the files under <root>/usr.
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    prefix=$root/usr
    if ! cmake --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1; then
        cat "$root/install.log" >&2
        echo "FAIL: cmake --install" >&2
        exit 1
    fi
    share=$prefix/$datadir
    entry=$share/applications/$id.desktop
    metainfo=$share/metainfo/$id.metainfo.xml
    for f in "$entry" "$metainfo"; do
        [ -f "$f" ] || { echo "FAIL: $f is not installed" >&2; exit 1; }
    done
    validate "$entry" "$metainfo"
    check_metainfo_contents "$metainfo"
    echo "--- appstreamcli validate-tree --no-net --pedantic $root"
    if ! out=$(appstreamcli validate-tree --no-net --pedantic --explain --no-color "$root" 2>&1); then
        fail "appstreamcli validate-tree"
    fi
    echo "$out"
    grep -qE '^ *[EWI]: ' <<<"$out" && fail "appstreamcli validate-tree reports more than pedantic hints"

    exec_name=$(entry_value "$entry" Exec | cut -d' ' -f1)
    [ -x "$prefix/$bindir/$exec_name" ] || fail "Exec=$exec_name is not installed in $bindir"
    for binary in $(sed -n 's/.*<binary>\(.*\)<\/binary>.*/\1/p' "$metainfo"); do
        [ -x "$prefix/$bindir/$binary" ] || fail "provided binary $binary is not installed in $bindir"
    done

    icon=$(entry_value "$entry" Icon)
    [ "$icon" = "$id" ] || fail "Icon=$icon, not the application id $id"
    icons=$share/icons/hicolor
    if ! cmp -s "$icons/scalable/apps/$icon.svg" "$source/data/plaguetrade.svg"; then
        fail "the scalable icon is not data/plaguetrade.svg"
    fi
    for size in "${icon_sizes[@]}"; do
        png=$icons/${size}x${size}/apps/$icon.png
        if [ ! -f "$png" ]; then
            fail "no ${size}x${size} icon"
        elif ! is_png "$png"; then
            fail "the ${size}x${size} icon is not a PNG"
        elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
            fail "the ${size}x${size} icon is $(png_size "$png")"
        fi
    done
    ;;
*)
    echo "usage: $0 source|installed BUILD_DIR SOURCE_DIR APP_ID VERSION [BINDIR DATADIR]" >&2
    exit 2
    ;;
esac

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "desktop files: all checks passed ($mode)"
