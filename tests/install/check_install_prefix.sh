#!/usr/bin/env bash
# Installs the build into a throw-away prefix and checks the tree that a
# desktop finds there: the program and its command-line launcher, a valid
# menu entry that starts it, the program's icon in each hicolor size, valid
# metainfo, and nothing installed outside the prefix.
# Usage: check_install_prefix.sh <cmake> <build dir> <desktop-file-validate> <appstreamcli> <icon size>...
set -euo pipefail
cmake=${1:?cmake}
build=${2:?build directory}
desktop_file_validate=${3:?desktop-file-validate}
appstreamcli=${4:?appstreamcli}
shift 4
icon_sizes=("$@")

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# Not a usr/ tree: the install rules must hold under any prefix.
prefix=$root/opt/quorvel

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

check_installed_paths() {
  local log path
  log=$("$cmake" --install "$build" --prefix "$prefix")
  while read -r path; do
    [[ $path == "$prefix"/* ]] || fail "installed outside the prefix: $path"
  done < <(sed -n 's/^-- \(Installing\|Up-to-date\): //p' <<<"$log")
  grep -q '^-- Installing: ' <<<"$log" || fail "the install names no file"
  path=$(find "$root" -mindepth 1 ! -path "$prefix" ! -path "$prefix/*" ! -path "$root/opt")
  [[ -z $path ]] || fail "written beside the prefix: $path"
}

check_programs() {
  local program
  for program in quorvel quorvel-launch; do
    [[ -f $prefix/bin/$program && -x $prefix/bin/$program ]] || fail "no executable bin/$program"
  done
  [[ $("$prefix/bin/quorvel-launch" --help) == "Usage: quorvel-launch "* ]] ||
    fail "bin/quorvel-launch --help prints no usage"
}

check_desktop_entry() {
  local entry=$prefix/share/applications/quorvel.desktop findings exec_line
  [[ -f $entry ]] || {
    fail "no share/applications/quorvel.desktop"
    return
  }
  # The validator exits with 0 after warnings and hints; they count too.
  findings=$("$desktop_file_validate" "$entry" 2>&1) || fail "desktop-file-validate failed"
  [[ -z $findings ]] || fail "desktop-file-validate: $findings"
  # The menu starts the first word of Exec= from PATH, so it must be a program
  # of bin/ by name, not a path that holds under one prefix only.
  exec_line=$(grep -m1 '^Exec=' "$entry" | cut -d= -f2-)
  [[ -x $prefix/bin/${exec_line%% *} ]] || fail "Exec=$exec_line names no program in bin/"
}

check_icons() {
  local size icon width height
  for size in "${icon_sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quorvel.png
    [[ -f $icon ]] || {
      fail "no $icon"
      continue
    }
    # A PNG's width and height are big-endian words at bytes 16 and 20.
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
    [[ ${width}x$height == "${size}x$size" ]] || fail "$icon is ${width}x$height"
  done
}

check_metainfo() {
  compgen -G "$prefix/share/metainfo/*.xml" >/dev/null || fail "no share/metainfo/*.xml"
  "$appstreamcli" validate-tree --no-net --explain "$prefix" || fail "appstreamcli validate-tree"
}

check_installed_paths
check_programs
check_desktop_entry
check_icons
check_metainfo
((failures == 0))
