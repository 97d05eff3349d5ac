#!/usr/bin/env bash
# Smoke test: starts the real program in a real X server (Xvfb), waits for
# its main window, checks its title, takes a screenshot, then closes it.
set -u
programme="$1"
sortie="$2"
mkdir -p "$sortie"
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  programme="$1"; sortie="$2"
  "$programme" > "$sortie/programme.log" 2>&1 &
  pid=$!
  titre=""
  for i in $(seq 1 100); do
    sleep 0.2
    titre=$(xdotool search --name "^Vitrane" getwindowname 2>/dev/null | head -1)
    [ -n "$titre" ] && break
    kill -0 $pid 2>/dev/null || break
  done
  if command -v import >/dev/null 2>&1; then import -window root "$sortie/ecran.png" 2>/dev/null; fi
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  echo "titre: $titre"
  case "$titre" in
    "Vitrane - [Sans titre]"*|"Vitrane - [ Sans titre ]"*) echo "smoke test passed"; exit 0 ;;
    *) echo "main window not found (title: \"$titre\")"; cat "$sortie/programme.log"; exit 1 ;;
  esac
' _ "$programme" "$sortie"
