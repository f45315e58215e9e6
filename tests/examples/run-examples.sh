#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Plaguetrade developers
# SPDX-License-Identifier: MIT
# Installs the project into a temporary prefix, builds the examples out of tree
# against that prefix alone (as an app maker would), and runs each offscreen
# against the installed demo ad server until a banner shows.
#   run-examples.sh <build dir> <source dir> [compiler flags]
set -euo pipefail
build=$1
source=$2
flags=${3:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/adapi-examples.XXXXXX")
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/prefix
echo "== install into $prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# Only the prefix and Qt itself: nothing of the build tree may leak in.
configure_and_build() {
    local name=$1
    echo "== configure and build examples/$name"
    cmake -S "$source/examples/$name" -B "$work/$name" "${generator[@]}" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$flags" >"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
    cmake --build "$work/$name" >>"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
}
configure_and_build widgetbanner
configure_and_build qmlbanner

# The public headers, each compiled against the package's targets: a header
# missing from the install, or one that needs an uninstalled one, fails here.
public_headers="adapiclient_export.h adbannercore.h adconstants.h adcontainer.h addownloader.h adrecord.h
    adreloadpolicy.h adresponse.h adresponseparser.h aduserdata.h deviceinfo.h httpcomunicator.h
    adapiwidgets_export.h adwidget.h landingpage.h adapiquick_export.h aditem.h adsettings.h"
echo "== compile the public headers"
mkdir -p "$work/headers"
{
    echo 'cmake_minimum_required(VERSION 3.21)'
    echo 'project(HeaderCheck LANGUAGES CXX)'
    echo 'set(CMAKE_CXX_STANDARD 17)'
    echo 'set(CMAKE_AUTOMOC ON)'
    echo 'find_package(AdAPI 1.0 REQUIRED COMPONENTS Widgets Quick)'
    echo 'add_library(headercheck STATIC headers.cpp)'
    echo 'target_link_libraries(headercheck PRIVATE AdAPI::Client AdAPI::Widgets AdAPI::Quick)'
} >"$work/headers/CMakeLists.txt"
for header in $public_headers; do
    echo "#include <AdAPI/$header>"
done >"$work/headers/headers.cpp"
cmake -S "$work/headers" -B "$work/headers/build" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS="$flags" \
    >"$work/headers.log" 2>&1 && cmake --build "$work/headers/build" >>"$work/headers.log" 2>&1 \
    || { cat "$work/headers.log"; exit 1; }

echo "== start the installed demo ad server"
server_program=$prefix/bin/adapi-demo-server
[ -x "$server_program" ] || { echo "adapi-demo-server is not installed"; exit 1; }
"$server_program" --port 0 --quiet >"$work/server.out" 2>&1 &
server_pid=$!
url=
for _ in $(seq 100); do
    url=$(sed -n 's/.*serving house ads on \(http[^ ]*\).*/\1/p' "$work/server.out")
    [ -n "$url" ] && break
    sleep 0.1
done
[ -n "$url" ] || { echo "the demo ad server did not start"; cat "$work/server.out"; exit 1; }
echo "   at $url"

export QT_QPA_PLATFORM=offscreen
echo "== run widgetbanner"
timeout 60 "$work/widgetbanner/widgetbanner" --server "$url" --quit-when-shown
echo "== run qmlbanner (the module from the prefix's QML folder, no C++ link)"
qml_dir=$(cd "$prefix" && find . -path '*/AdAPI/qmldir' -printf '%h\n' | head -n1)
[ -n "$qml_dir" ] || { echo "no qmldir of AdAPI in the prefix"; exit 1; }
if ldd "$work/qmlbanner/qmlbanner" | grep -q AdAPI; then
    echo "qmlbanner links the ad library"
    exit 1
fi
QML_IMPORT_PATH="$prefix/$(dirname "$qml_dir")" timeout 60 "$work/qmlbanner/qmlbanner" --server "$url" \
    --quit-when-shown
echo "== both examples showed a banner"
