#!/usr/bin/env bash
# Installs, once, every Debian package the build, the tests and the program need,
# and generates the decimal-comma locales the tests run the program under.
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev
          fonts-dejavu-core xvfb xauth openbox xdotool x11-utils python3 python3-ezdxf libwmf-bin
          poppler-utils clang-format git locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -ne 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# German and French desktops write numbers with a decimal comma; the tests start
# the program under both (each generated once: "locale -a" names it "de_DE.utf8").
for l in de_DE fr_FR; do
  locale -a 2>/dev/null | grep -qx "$l.utf8" || "${sudo_cmd[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
