#!/usr/bin/env bash
# The screenshot of the AppStream metadata: the program, started under Xvfb
# on a sample structure (as the desktop starts it, maximized on a screen of
# 1280 x 800), photographed once its window shows the structure. The program
# gets a home, data and configuration folders of its own, removed after.
# Needs xvfb-run, xdotool and ImageMagick's import (scripts/installer.sh).
#
# Usage: capture_ecran.sh <program> <structure file> <PNG to write>
set -u
programme="$1"
structure="$2"
cible="$3"
mkdir -p "$(dirname "$cible")"
maison="$(mktemp -d "${TMPDIR:-/tmp}/vitrane_capture_XXXXXX")"
trap 'rm -rf "$maison"' EXIT
rm -f "$cible"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  programme="$1"; structure="$2"; cible="$3"; maison="$4"
  export HOME="$maison" XDG_DATA_HOME="$maison/donnees" XDG_CONFIG_HOME="$maison/config" QT_QPA_PLATFORM=xcb
  # In English, the language of the default texts of the metadata, whatever
  # the language of the build machine.
  export LC_ALL=C.UTF-8
  "$programme" "$structure" > "$maison/programme.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null" EXIT
  nom="$(basename "$structure")"
  for i in $(seq 1 300); do
    xdotool search --onlyvisible --name "^Vitrane - \\[ $nom \\]" > /dev/null 2>&1 && break
    kill -0 $pid 2>/dev/null || { cat "$maison/programme.log"; exit 1; }
    sleep 0.1
  done
  # The structure is drawn once the window is up: a moment for the paint.
  sleep 1
  import -window root "$cible"
' _ "$programme" "$structure" "$cible" "$maison"
[ -s "$cible" ] || { echo "capture_ecran.sh: no screenshot written"; exit 1; }
