#!/usr/bin/env bash
# Installs what building and testing VITRANE needs on Debian 12, when missing.
set -euo pipefail
paquets=(cmake g++ make qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev
         xvfb xauth xdotool imagemagick fonts-dejavu-core
         qt6-translations-l10n desktop-file-utils appstream dpkg-dev file
         gemmi-dev tao-pegtl-dev libstb-dev clang libclang-rt-14-dev
         qt6-svg-dev qt6-pdf-dev)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${manquants[@]}"
fi
