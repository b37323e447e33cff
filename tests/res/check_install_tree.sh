#!/usr/bin/env bash
# Installs the resource folder's desktop data into a throw-away prefix and lets
# AppStream check the installed tree: the metainfo in its place and the
# desktop entry that its launchable names.
# Usage: check_install_tree.sh <res build directory> <appstreamcli>
set -euo pipefail
res_build=${1:?res build directory}
appstreamcli=${2:?appstreamcli}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake -DCMAKE_INSTALL_PREFIX="$root/usr" -P "$res_build/cmake_install.cmake" >/dev/null
"$appstreamcli" validate-tree --no-net --explain "$root"
