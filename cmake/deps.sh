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
  locales libc-bin
  nsis wixl
)
# Wine turns file and key names into the host's names with the host locale's
# character set: without these locales a name with a double-byte or an
# accented character cannot be made under LC_ALL=ja_JP.UTF-8 or de_DE.UTF-8.
locales=(ja_JP.UTF-8 de_DE.UTF-8)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# locale -a spells ja_JP.UTF-8 as ja_JP.utf8.
missing_locales() {
  local have name
  have=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
  for name in "${locales[@]}"; do
    grep -qx "$(echo "$name" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')" <<<"$have" || echo "$name"
  done
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
mapfile -t missing_locale_names < <(missing_locales)
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locale_names[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "deps: missing: ${missing[*]} ${missing_locale_names[*]}; run 'make deps' as root" >&2
  exit 1
fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "deps: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Each locale is added to /etc/locale.gen once; locale-gen then builds them
# all (a few seconds a locale).
mapfile -t missing_locale_names < <(missing_locales)
if [ ${#missing_locale_names[@]} -ne 0 ]; then
  echo "deps: generating locales ${missing_locale_names[*]}"
  for name in "${missing_locale_names[@]}"; do
    line="$name ${name#*.}"
    grep -qx "$line" /etc/locale.gen 2>/dev/null || echo "$line" >>/etc/locale.gen
  done
  locale-gen >/dev/null
fi
