#!/usr/bin/env bash
# Builds the Debian package with CPack into a throw-away directory and checks
# what apt and dpkg will see: that apt can install it, its name, version and
# architecture, the run-time packages it depends on, and the files it
# installs.
# Usage: check_debian_package.sh <cpack> <build dir> <version> <icon size>...
set -euo pipefail
cpack=${1:?cpack}
build=${2:?build directory}
version=${3:?version}
shift 3
icon_sizes=("$@")

# The libraries the program links, which dpkg-shlibdeps finds, and what the
# engine loads or starts at run time, which it cannot.
required_depends=(
  libqt6webenginewidgets6 libqt6webenginecore6 libxcb1
  libqt6webenginecore6-bin fonts-nanum qt6-translations-l10n qt6-qpa-plugins
)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

build_package() {
  if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    return 1
  fi
  mapfile -t debs < <(find "$out" -maxdepth 1 -name '*.deb')
  ((${#debs[@]} == 1)) || {
    echo "FAIL: expected one package, got: ${debs[*]}" >&2
    return 1
  }
  deb=${debs[0]}
  dpkg-deb -I "$deb"
}

check_field() {
  local name=$1 expected=$2 actual
  actual=$(dpkg-deb -f "$deb" "$name")
  [[ $actual == "$expected" ]] || fail "$name is '$actual', not '$expected'"
}

# Package names of Depends, alternatives included, without versions.
depends_names() {
  dpkg-deb -f "$deb" Depends | tr ',|' '\n' | sed 's/(.*//; s/[[:space:]]//g; s/:any$//'
}

check_depends() {
  local names package
  names=$(depends_names)
  for package in "${required_depends[@]}"; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package"
  done
}

check_contents() {
  local listing paths path size
  listing=$(dpkg-deb -c "$deb")
  paths=$(awk '{print $6}' <<<"$listing")
  for path in ./usr/bin/quorvel ./usr/bin/quorvel-launch; do
    grep -q "^-rwxr-xr-x .* ${path//./\\.}\$" <<<"$listing" || fail "no executable $path"
  done
  local expected=(./usr/share/applications/quorvel.desktop)
  for size in "${icon_sizes[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/quorvel.png")
  done
  for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$paths" || fail "no $path"
  done
  grep -q '^\./usr/share/metainfo/[^/]*\.xml$' <<<"$paths" || fail "no metainfo"
  # Everything lives under /usr, where the menu finds the program: a path
  # elsewhere (/home, the build tree) comes from an absolute install
  # destination, one under /usr/local from the wrong packaging prefix.
  path=$(grep -v '^\./\(usr/.*\)\?$' <<<"$paths" || true)
  [[ -z $path ]] || fail "outside /usr: $path"
  path=$(grep '^\./usr/local\(/\|$\)' <<<"$paths" || true)
  [[ -z $path ]] || fail "under /usr/local: $path"
}

# apt resolves every dependency from the archives it knows: a dry run,
# which changes nothing on this machine.
check_installable() {
  apt-get install --simulate "$deb" >"$out/apt.log" 2>&1 || {
    cat "$out/apt.log" >&2
    fail "apt cannot install the package"
  }
}

build_package
check_installable
check_field Package quorvel
check_field Version "$version"
check_field Architecture "$(dpkg --print-architecture)"
check_depends
check_contents
((failures == 0))
