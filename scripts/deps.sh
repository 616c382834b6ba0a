#!/usr/bin/env bash
# Installs the Debian packages the project needs, where they are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1
  libfontconfig-dev libfreetype-dev fonts-ipafont-gothic
  libstb-dev zlib1g-dev
  libx11-dev
  libgtest-dev libgmock-dev valgrind
  xvfb xauth xdotool x11-utils imagemagick
  g++-mingw-w64-x86-64-posix wine64 locales
)

# The Windows build's test runs Wine with the Japanese code page: it needs the ja_JP locale.
have_japanese_locale() { locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8'; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && have_japanese_locale && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
have_japanese_locale || "${sudo[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
