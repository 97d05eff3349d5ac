#!/usr/bin/env bash
# Smoke test: starts the real program in a real X server (Xvfb), waits for
# its main window and checks its title and size, sees the about box open
# over it and closes it with Enter, then takes a screenshot and checks the
# layout on it: the drawing window, white while no structure exists, fills
# the screen above the control panel, whose texts and bars run along the
# bottom of the window. Last it quits with "&Quitter" from the keyboard and
# checks the exit code 0. The screenshot and the program's output go into a
# temporary folder named with the process id, kept (and named) when the
# test fails.
#
# Usage: fumee.sh <program>
set -u
# The texts checked are the French ones: the program speaks the language
# of the system.
export LC_ALL=fr_FR.UTF-8
programme="$1"
sortie="${TMPDIR:-/tmp}/vitrane_fumee_$$"
rm -rf "$sortie"
mkdir -p "$sortie"
# Another test run may start an X server at the same moment: the search for
# a free display starts from one of this process's own.
xvfb-run -a -n $((100 + $$ % 20000)) -s "-screen 0 1280x1024x24" bash -c '
  set -u
  programme="$1"; sortie="$2"
  ecran="$sortie/ecran.png"
  # The test run may ask Qt for its offscreen platform: this one is real.
  # Its settings and data go to the output folder, never the user'"'"'s.
  export XDG_CONFIG_HOME="$sortie/config" XDG_DATA_HOME="$sortie/donnees"
  QT_QPA_PLATFORM=xcb "$programme" > "$sortie/programme.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null" EXIT

  echec() {
    echo "smoke test failed: $*"
    cat "$sortie/programme.log"
    exit 1
  }

  # The main window, by its title (Qt also makes a hidden window named
  # after the executable).
  fen=""
  for i in $(seq 1 300); do
    fen=$(xdotool search --name "^Vitrane - \[" 2>/dev/null | head -1)
    [ -n "$fen" ] && break
    kill -0 $pid 2>/dev/null || echec "the program ended before showing its window"
    sleep 0.2
  done
  [ -n "$fen" ] || echec "main window not found"
  titre=$(xdotool getwindowname "$fen")
  echo "titre: $titre"
  [ "$titre" = "Vitrane - [Sans titre]" ] || echec "unexpected title \"$titre\""

  eval "$(xdotool getwindowgeometry --shell "$fen")"   # X Y WIDTH HEIGHT
  echo "fenêtre: ${WIDTH}x${HEIGHT} en ($X, $Y)"
  [ "$WIDTH" -ge 1270 ] && [ "$HEIGHT" -ge 1000 ] || echec "the main window does not fill the screen"

  # The about box is the first thing the user sees.
  apropos=""
  for i in $(seq 1 200); do
    apropos=$(xdotool search --onlyvisible --name "^À propos de Vitrane" 2>/dev/null | head -1)
    [ -n "$apropos" ] && break
    sleep 0.1
  done
  [ -n "$apropos" ] || echec "the about box did not open"
  xdotool windowfocus --sync "$apropos" 2>/dev/null
  xdotool key Return
  for i in $(seq 1 30); do
    [ -z "$(xdotool search --onlyvisible --name "^À propos de Vitrane" 2>/dev/null)" ] && break
    sleep 0.1
  done

  quitter() {
    # "&Fichier" then "&Quitter", by their mnemonics.
    xdotool windowfocus --sync "$fen" 2>/dev/null
    xdotool key alt+f
    sleep 0.3
    xdotool key q
    for i in $(seq 1 200); do
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    kill -0 $pid 2>/dev/null && echec "the program did not quit"
    wait $pid
    code=$?
    trap - EXIT
    [ $code = 0 ] || echec "exit code $code after Quit"
    echo "exit code after Quit: 0"
  }

  command -v import >/dev/null 2>&1 || { quitter; echo "smoke test passed (no ImageMagick: layout not checked)"; exit 0; }

  # Mean and darkest grey level (0 black .. 1 white) of a rectangle of the
  # screenshot, in screen pixels.
  mesure() {
    convert "$ecran" -crop "$3x$4+$1+$2" +repage -colorspace Gray \
      -format "%[fx:mean] %[fx:minima]" info: 2>/dev/null
  }
  verifier() {
    local regions_ok=1
    # The drawing window, left third, upper half: white.
    read -r m1 n1 <<< "$(mesure $((X + 20)) $((Y + 60)) $((WIDTH / 3)) $((HEIGHT / 2 - 60)))"
    # Just above the panel, still the drawing window: white.
    read -r m2 n2 <<< "$(mesure $((X + 20)) $((Y + HEIGHT - 200)) $((WIDTH / 3)) 80)"
    # Bottom left of the window: the mode buttons and the angle labels.
    read -r m3 n3 <<< "$(mesure $((X + 5)) $((Y + HEIGHT - 90)) 280 90)"
    # Bottom middle: the zoom bar with its label and value.
    read -r m4 n4 <<< "$(mesure $((X + WIDTH * 45 / 100)) $((Y + HEIGHT - 90)) $((WIDTH / 5)) 90)"
    # The middle of the drawing window, where the about box was: white again.
    read -r m5 n5 <<< "$(mesure $((X + WIDTH / 2 - 200)) $((Y + HEIGHT / 2 - 150)) 400 300)"
    details="dessin $m1/$n1, au-dessus du panneau $m2/$n2, boutons $m3/$n3, zoom $m4/$n4, milieu $m5/$n5"
    awk -v m1="$m1" -v m2="$m2" -v m3="$m3" -v n3="$n3" -v m4="$m4" -v n4="$n4" -v m5="$m5" \
      "BEGIN { exit !(m1 > 0.98 && m2 > 0.98 && m3 < 0.97 && n3 < 0.35 && m4 < 0.97 && n4 < 0.5 && m5 > 0.98) }"
  }

  # The window paints once it is up: look again for a few seconds.
  ok=0
  for i in $(seq 1 15); do
    sleep 0.3
    import -window root "$ecran" 2>/dev/null || continue
    if verifier; then ok=1; break; fi
  done
  [ -f "$ecran" ] || echec "no screenshot"
  echo "mesures: $details"
  [ $ok = 1 ] || echec "layout not as expected (panel at the bottom, white drawing window above); see $ecran"
  quitter
  echo "smoke test passed"
' _ "$programme" "$sortie"
code=$?
if [ $code = 0 ]; then rm -rf "$sortie"; else echo "files in $sortie"; fi
exit $code
