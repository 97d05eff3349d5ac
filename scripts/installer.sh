#!/usr/bin/env bash
# Installs what building and testing VITRANE needs on Debian 12, when missing.
set -euo pipefail
paquets=(cmake g++ make qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev
         xvfb xauth xdotool imagemagick fonts-dejavu-core
         qt6-translations-l10n desktop-file-utils appstream dpkg-dev file
         gemmi-dev tao-pegtl-dev libstb-dev libsymspg-dev clang libclang-rt-14-dev
         qt6-svg-dev qt6-pdf-dev locales lintian)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${manquants[@]}"
fi

# The tests of numbers read and written with a decimal point run under a
# French locale (decimal comma): generate fr_FR.UTF-8 when it is missing.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  if grep -q '^# *fr_FR\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^fr_FR\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi
