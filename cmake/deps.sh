#!/bin/bash
# Installs, with apt-get, the Debian packages the build and the tests need,
# and only those that are missing. Quiet and quick when all are present.
# deps.sh --list prints the packages, one a line, and installs nothing.
set -euo pipefail

# The packages of the programs our scripts call (cmake/programs.txt names
# each program with its package), and the libraries and files they use.
packages=(
  apt dpkg bash coreutils findutils grep sed mawk
  cmake make g++ clang
  g++-mingw-w64-i686-win32 binutils-mingw-w64-i686
  wine wine32:i386
  xvfb xauth x11-utils
  imagemagick
  python3
  googletest libclang-rt-14-dev
  fonts-wine
)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "deps: missing packages: ${missing[*]}; run 'make deps' as root" >&2
  exit 1
fi

echo "deps: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
