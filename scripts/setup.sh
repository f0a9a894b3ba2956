#!/usr/bin/env bash
# Prepares a Debian 12 machine to build and test the plug-in:
#  - installs the Debian packages the build needs (skipping those already there);
#  - fetches the Debian source packages of JsonCpp and minizip and builds them
#    for mingw-w64 into .deps/ (ignored by git).
# Safe to run again: every step is skipped once done.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$root/.deps"
prefix="$deps/prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev wine64 xvfb xauth libboost-dev googletest
  cmake ninja-build dpkg-dev zip unzip locales
)

log() { printf '[setup] %s\n' "$*"; }

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]} == 0)); then
    log "Debian packages present"
    return
  fi
  log "installing: ${missing[*]}"
  local sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

# apt with a private state folder whose only source list is the system's, turned
# into deb-src: nothing in /etc/apt is touched.
apt_private() {
  local dir="$deps/apt"
  apt-get -o Dir::Etc::SourceParts="$dir/parts" -o Dir::Etc::SourceList=/dev/null \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" "$@"
}

fetch_sources() {
  local src="$deps/src"
  if [[ -f "$src/.fetched" ]]; then
    log "source packages present"
    return
  fi
  log "fetching source packages libjsoncpp and minizip"
  local dir="$deps/apt"
  mkdir -p "$dir/parts" "$dir/lists/partial" "$dir/cache/archives/partial" "$src"
  local system_sources=/etc/apt/sources.list.d/debian.sources
  if [[ -f "$system_sources" ]]; then
    sed 's/^Types: deb$/Types: deb-src/' "$system_sources" >"$dir/parts/debian-src.sources"
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$dir/parts/debian-src.list"
  fi
  apt_private update -q
  (cd "$src" && apt_private source --download-only libjsoncpp minizip)
  (cd "$src" && for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done)
  touch "$src/.fetched"
}

build_jsoncpp() {
  if [[ -f "$prefix/lib/libjsoncpp.a" ]]; then
    log "JsonCpp built"
    return
  fi
  log "building JsonCpp for mingw-w64"
  local srcdir
  srcdir=$(find "$deps/src" -maxdepth 1 -type d -name 'libjsoncpp-*' | head -n 1)
  cmake -S "$srcdir" -B "$deps/build/jsoncpp" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
    -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF -DJSONCPP_WITH_CMAKE_PACKAGE=OFF \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF >/dev/null
  cmake --build "$deps/build/jsoncpp" >/dev/null
  cmake --install "$deps/build/jsoncpp" >/dev/null
}

build_minizip() {
  if [[ -f "$prefix/lib/libminizip.a" ]]; then
    log "minizip built"
    return
  fi
  log "building minizip for mingw-w64"
  local srcdir
  srcdir=$(find "$deps/src" -maxdepth 1 -type d -name 'minizip-*' | head -n 1)
  local out="$deps/build/minizip"
  mkdir -p "$out" "$prefix/lib" "$prefix/include/minizip"
  local cc=x86_64-w64-mingw32-gcc-posix
  local objs=()
  for f in unzip zip ioapi iowin32; do
    $cc -O2 -c "$srcdir/$f.c" -o "$out/$f.o" -I"$srcdir" -DNOCRYPT -w
    objs+=("$out/$f.o")
  done
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libminizip.a" "${objs[@]}"
  cp "$srcdir"/{unzip,zip,ioapi,iowin32}.h "$prefix/include/minizip/"
}

link_boost() {
  # The mingw include path must never see /usr/include itself (glibc headers):
  # a folder holding only a link to Boost's headers is added instead.
  mkdir -p "$deps/boost-include"
  ln -sfn /usr/include/boost "$deps/boost-include/boost"
}

install_packages
fetch_sources
build_jsoncpp
build_minizip
link_boost
log "ready"
