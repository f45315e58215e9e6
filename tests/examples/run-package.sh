#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Plaguetrade developers
# SPDX-License-Identifier: MIT
# The package as distributions split it and as other build systems use it:
# prefixes holding only some of the libraries (one install component each),
# apps configured against them with CMake, and an app built with nothing but
# pkg-config --cflags --libs.
#   run-package.sh <build dir> [compiler flags]
set -euo pipefail
build=$1
flags=${2:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/adapi-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

# --- The CMake package, component by component -------------------------------
# A prefix per split: what a distribution ships as separate packages.
install_components() {
    local into=$1
    shift
    for component in "$@"; do
        cmake --install "$build" --prefix "$into" --component "$component" >>"$work/install.log" \
            || { cat "$work/install.log"; exit 1; }
    done
}
widgets_only=$work/prefix-widgets
quick_only=$work/prefix-quick
install_components "$widgets_only" AdAPI_Client AdAPI_Widgets
install_components "$quick_only" AdAPI_Client AdAPI_Quick
if find "$widgets_only" -name 'libAdAPIQuick*' | grep -q . || find "$quick_only" -name 'libAdAPIWidgets*' | grep -q .; then
    echo "a split prefix holds the other library"
    exit 1
fi

# app <name> <prefix> <find_package arguments> <library to link> [CMake checks]
# Writes, configures and builds a one-file app; prints its configure output.
app() {
    local name=$1 into=$2 find=$3 link=$4 checks=${5:-}
    mkdir -p "$work/apps/$name"
    cat >"$work/apps/$name/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.21)
project($name LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
find_package(AdAPI $find)
$checks
add_executable(app main.cpp)
target_link_libraries(app PRIVATE $link)
CMAKE
    echo "int main() { return 0; }" >"$work/apps/$name/main.cpp"
    cmake -S "$work/apps/$name" -B "$work/apps/$name/build" "${generator[@]}" -DCMAKE_PREFIX_PATH="$into" \
        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_CXX_FLAGS="$flags" >"$work/apps/$name.log" 2>&1 \
        && cmake --build "$work/apps/$name/build" >>"$work/apps/$name.log" 2>&1
}
echo "== a Widgets-only app against a prefix without the Quick library"
app widgets-only "$widgets_only" "1.0 REQUIRED COMPONENTS Widgets" AdAPI::Widgets || { cat "$work/apps/widgets-only.log"; exit 1; }
echo "== a Quick-only app against a prefix without the Widgets library"
app quick-only "$quick_only" "1.0 REQUIRED COMPONENTS Quick" AdAPI::Quick || { cat "$work/apps/quick-only.log"; exit 1; }
echo "== OPTIONAL components, missing and unknown, only report themselves"
app optional "$widgets_only" "1.0 REQUIRED COMPONENTS Widgets OPTIONAL_COMPONENTS Quick Bogus" AdAPI::Widgets '
if(NOT AdAPI_FOUND OR NOT AdAPI_Widgets_FOUND OR AdAPI_Quick_FOUND OR AdAPI_Bogus_FOUND OR TARGET AdAPI::Quick)
    message(FATAL_ERROR "optional components: found ${AdAPI_FOUND}, Widgets ${AdAPI_Widgets_FOUND}, Quick ${AdAPI_Quick_FOUND}, Bogus ${AdAPI_Bogus_FOUND}")
endif()' || { cat "$work/apps/optional.log"; exit 1; }
echo "== a REQUIRED component the prefix lacks fails the configure, naming it"
if app required-missing "$widgets_only" "1.0 REQUIRED COMPONENTS Quick" AdAPI::Quick; then
    echo "configuring for Quick against a prefix without it succeeded"
    exit 1
fi
grep -q "Quick" "$work/apps/required-missing.log" || { cat "$work/apps/required-missing.log"; exit 1; }
echo "== find_package(AdAPI) without components, then AdAPI::Widgets"
app no-components "$prefix" "REQUIRED" "AdAPI::Widgets AdAPI::Quick" || { cat "$work/apps/no-components.log"; exit 1; }

# --- pkg-config alone ---------------------------------------------------------
echo "== an app built with pkg-config --cflags --libs alone"
pc_dir=$(cd "$prefix" && find . -name AdAPIWidgets.pc -printf '%h\n' | head -n1)
[ -n "$pc_dir" ] || { echo "no AdAPIWidgets.pc in the prefix"; exit 1; }
for pc in AdAPIClient AdAPIWidgets AdAPIQuick; do
    [ -f "$prefix/$pc_dir/$pc.pc" ] || { echo "no $pc.pc in the prefix"; exit 1; }
done
mkdir -p "$work/pkgconfig"
cat >"$work/pkgconfig/main.cpp" <<'CPP'
#include <AdAPI/addownloader.h>
#include <AdAPI/aditem.h>
#include <AdAPI/adwidget.h>
#include <QApplication>
#include <cstdio>
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AdAPI::AdWidget banner;
    banner.userData()->setPublisherId(1001);
    AdAPI::AdItem item;
    const QUrl url = AdAPI::AdDownloader::instance()->previewRequest(banner.userData()).url();
    std::printf("%s\n", qPrintable(url.toString()));
    return url.query().contains(QLatin1String("pub=1001")) && item.userData() ? 0 : 1;
}
CPP
export PKG_CONFIG_PATH="$prefix/$pc_dir"
# Qt's own .pc files need position-independent code for apps (Qt reduces relocations).
read -r -a pc_flags <<<"$(pkg-config --cflags --libs AdAPIClient AdAPIWidgets AdAPIQuick)"
echo "   c++ main.cpp ${pc_flags[*]}"
# shellcheck disable=SC2086
c++ -std=c++17 -fPIC $flags "$work/pkgconfig/main.cpp" -o "$work/pkgconfig/app" "${pc_flags[@]}" \
    -Wl,-rpath,"$(pkg-config --variable=libdir AdAPIClient)" >"$work/pkgconfig.log" 2>&1 \
    || { cat "$work/pkgconfig.log"; exit 1; }
QT_QPA_PLATFORM=offscreen "$work/pkgconfig/app" || { echo "the pkg-config app failed"; exit 1; }

echo "== the package and its pkg-config files work"
