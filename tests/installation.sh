#!/usr/bin/env bash
# The installed program: `cmake --install` of the build tree into a
# temporary prefix, then the installed executable alone (no build tree
# beside it) is checked as a user meets it:
# - started under Xvfb on a sample of the installed data folder, it opens
#   that file (the title names it), F1 opens its help's contents and the
#   next command chosen opens its page (the help window names the page
#   shown), "&Base de données" finds NATU.TCL (the
#   database dialog opens), and Quit ends with the code 0;
# - started on a CIF file named relative to the current folder, it imports
#   it (the title names the structure, the summary box shows) and Quit asks
#   whether to save the imported structure;
# - started on a file that does not exist or on a folder, it names the file
#   with the reason in a box and on the error output, and still starts,
#   with no structure; started on a file named in Latin-1 bytes, it opens it;
# - -h, -V and unknown options work without a display, and without one the
#   program says so and ends with the code 1.
#
# Everything goes into a temporary folder named with the process id (kept,
# and named, when the test fails); the build tree is left as it was.
#
# Usage: installation.sh <build folder> <a CIF file>
set -u
# The texts checked are the French ones: the program speaks the language
# of the system.
export LC_ALL=fr_FR.UTF-8
build="$1"
cif="$2"
sortie="${TMPDIR:-/tmp}/vitrane_installation_$$"
# Installed as a user installs it for themself: the prefix ~/.local, whose
# share/ is the user's data folder.
prefixe="$sortie/maison/.local"
rm -rf "$sortie"
mkdir -p "$sortie/maison/config"
echec() { echo "installation test failed: $* (files in $sortie)"; exit 1; }

# An earlier version, installed there, wrote the user's changes into the
# installed NATU.TCL: the installation keeps them as the user's database.
ancienne="Zy   1.11 3"
mkdir -p "$prefixe/share/vitrane"
{ cat "$(dirname "$0")/../resources/NATU.TCL"; printf '%s\r\n' "$ancienne"; } > "$prefixe/share/vitrane/NATU.TCL"
export XDG_DATA_HOME="$prefixe/share" HOME="$sortie/maison" XDG_CONFIG_HOME="$sortie/maison/config"
# As `cmake --install --prefix`, its list of files written beside the copy.
"$(dirname "$0")/script_installation.sh" "$build" "$sortie/installer.cmake" || echec "no install script"
cmake -DCMAKE_INSTALL_PREFIX="$prefixe" -P "$sortie/installer.cmake" > "$sortie/install.log" 2>&1 ||
  { cat "$sortie/install.log"; echec "the installation failed"; }
programme="$prefixe/bin/vitrane"
[ -x "$programme" ] || echec "no program in bin/"
[ -f "$prefixe/share/vitrane/NATU.TCL" ] || echec "no NATU.TCL in share/vitrane/"
cmp -s "$prefixe/share/vitrane/NATU.TCL" "$(dirname "$0")/../resources/NATU.TCL" || echec "the delivered NATU.TCL is not installed"
grep -q "^$ancienne" "$prefixe/share/vitrane/utilisateur/NATU.TCL" ||
  echec "the changes an earlier version made in the installed NATU.TCL are lost"
# From here on the user starts with no database of their own.
rm "$prefixe/share/vitrane/utilisateur/NATU.TCL"
# What the installation put in its data folder, file by file; the folder of
# the user's own database is none of it.
empreinte() {
  (cd "$prefixe/share/vitrane" && find . -path ./utilisateur -prune -o -print | LC_ALL=C sort |
     while read -r f; do [ -f "$f" ] && md5sum "$f" || echo "$f"; done)
}
empreinte > "$sortie/installe.txt"
# The installation refreshed the caches of the desktop in its prefix: the
# program's files are known by name and by content, the entry opens them,
# and it opens text files too, without being made their default.
partage="$prefixe/share"
[ -f "$partage/mime/mime.cache" ] || echec "the installation did not run update-mime-database"
grep -q "^application/x-vitrane-structure=.*fr.vitrane.Vitrane.desktop" "$partage/applications/mimeinfo.cache" ||
  echec "the installation did not run update-desktop-database"
grep -q "^text/plain=.*fr.vitrane.Vitrane.desktop" "$partage/applications/mimeinfo.cache" ||
  echec "the entry does not open text files"
[ -z "$(find "$prefixe" -name '*mimeapps.list')" ] || echec "the installation sets a default application"
if command -v gio > /dev/null; then
  cp "$prefixe/share/vitrane/exemples/CUIVRE.TXT" "$sortie/cuivre.vitr"
  cp "$prefixe/share/vitrane/exemples/CUIVRE.TXT" "$sortie/sans_extension"
  for f in cuivre.vitr sans_extension; do
    type=$(XDG_DATA_HOME="$partage" gio info -a standard::content-type "$sortie/$f" | sed -n 's/.*standard::content-type: //p')
    echo "$f: $type"
    [ "$type" = application/x-vitrane-structure ] || echec "$f is not known as a structure of the program"
  done
fi

# The command line is read before a display is needed.
sans_affichage() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programme" "$@"; }
for option in --version -V; do
  [ "$(sans_affichage $option)" = "VITRANE 2.5" ] || echec "$option"
done
for option in --help -h; do
  sans_affichage $option | head -1 | grep -qx "Usage : vitrane \[OPTION\] \[FICHIER\]" || echec "$option"
done
# The language: the system's (French when the first of LC_ALL, LC_MESSAGES,
# LANG that is set names French, else English), unless the user chose one
# in the program (the setting "langue").
mkdir -p "$sortie/langues/VITRANE"
premiere_ligne_aide() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANG \
    XDG_CONFIG_HOME="$sortie/langues" "$@" "$programme" -h | head -1
}
aide_en="Usage: vitrane [OPTION] [FILE]"
aide_fr="Usage : vitrane [OPTION] [FICHIER]"
[ "$(premiere_ligne_aide LANG=en_GB.UTF-8)" = "$aide_en" ] || echec "an English system does not get English"
[ "$(premiere_ligne_aide LANG=C)" = "$aide_en" ] || echec "the C locale does not get English"
[ "$(premiere_ligne_aide LANG=fr_FR.UTF-8)" = "$aide_fr" ] || echec "a French system does not get French"
[ "$(premiere_ligne_aide LANG=fr_FR.UTF-8 LC_MESSAGES=en_US.UTF-8)" = "$aide_en" ] ||
  echec "LC_MESSAGES does not come before LANG"
[ "$(premiere_ligne_aide LANG=en_US.UTF-8 LC_ALL=fr_CA.UTF-8)" = "$aide_fr" ] || echec "LC_ALL does not come first"
printf '[General]\nlangue=@ByteArray(en)\n' > "$sortie/langues/VITRANE/vitrane.conf"
[ "$(premiere_ligne_aide LANG=fr_FR.UTF-8)" = "$aide_en" ] || echec "the language chosen does not win over the system's"
for option in --nimporte-quoi -z; do
  sans_affichage $option > /dev/null 2> "$sortie/option.txt"
  [ $? = 2 ] || echec "the unknown option $option does not give the exit code 2"
  grep -q "option inconnue « $option »" "$sortie/option.txt" || echec "the unknown option $option is not named"
done
# Without a display the program says so, and ends with 1 (Qt would abort).
sans_affichage "$prefixe/share/vitrane/exemples/CUIVRE.TXT" > /dev/null 2> "$sortie/affichage.txt"
[ $? = 1 ] || echec "without a display the exit code is not 1"
grep -q "aucun affichage" "$sortie/affichage.txt" || echec "without a display nothing says why"
# A file named in Latin-1 bytes (the name as the system gives it).
latin1="$sortie/cuivre-$(printf '\351t\351').TXT"
cp "$prefixe/share/vitrane/exemples/CUIVRE.TXT" "$latin1"

# Another test run may start an X server at the same moment: the search for
# a free display starts from one of this process's own.
xvfb-run -a -n $((100 + $$ % 20000)) -s "-screen 0 1280x1024x24" bash -c '
  set -u
  programme="$1"; prefixe="$2"; sortie="$3"; cif="$4"; latin1="$5"
  export HOME="$sortie/maison" XDG_DATA_HOME="$prefixe/share" XDG_CONFIG_HOME="$sortie/maison/config"
  export QT_QPA_PLATFORM=xcb
  echec() { echo "installation test failed: $* (files in $sortie)"; cat "$sortie/programme.log" 2>/dev/null; exit 1; }
  attendre_fenetre() {  # name pattern, tries of 0.1 s
    local f=""
    for i in $(seq 1 "$2"); do
      f=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
      [ -n "$f" ] && { echo "$f"; return 0; }
      sleep 0.1
    done
    return 1
  }
  quitter() {  # main window, pid
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key alt+f; sleep 0.3; xdotool key q
    for i in $(seq 1 200); do kill -0 "$2" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$2" 2>/dev/null && echec "the program did not quit"
    wait "$2"
  }

  # 1. A sample of the installed data folder, given on the command line.
  "$programme" "$prefixe/share/vitrane/exemples/CUIVRE.TXT" > "$sortie/programme.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  fen=$(attendre_fenetre "^Vitrane - \\[ CUIVRE.TXT \\]" 600) || echec "the sample given on the command line was not opened"
  echo "titre: $(xdotool getwindowname "$fen")"
  [ -z "$(xdotool search --onlyvisible --name "^À propos de Vitrane" 2>/dev/null)" ] || echec "the about box hides the file"

  # F1 opens the contents of the help and waits for a command: "&Ouvrir" then
  # opens its page instead of the open dialog.
  xdotool windowfocus --sync "$fen" 2>/dev/null; xdotool key F1
  aide=$(attendre_fenetre "^Aide de VITRANE - " 200) || echec "F1 found no help page"
  echo "aide: $(xdotool getwindowname "$aide")"
  xdotool windowfocus --sync "$fen" 2>/dev/null
  xdotool key alt+f; sleep 0.3; xdotool key o
  attendre_fenetre "^Aide de VITRANE - Fichier : Ouvrir" 200 > /dev/null ||
    echec "the help mode did not open the page of Ouvrir"
  echo "aide: $(xdotool getwindowname "$aide")"
  xdotool windowfocus --sync "$aide" 2>/dev/null; xdotool key Escape
  for i in $(seq 1 100); do
    [ -z "$(xdotool search --onlyvisible --name "^Aide de VITRANE" 2>/dev/null)" ] && break
    sleep 0.1
  done

  xdotool windowfocus --sync "$fen" 2>/dev/null
  xdotool key alt+f; sleep 0.3; xdotool key b
  base=$(attendre_fenetre "^Base de données des atomes" 200) || echec "the atom-type database did not open"
  # "Valider", the default button, writes the database as the user has it.
  xdotool windowfocus --sync "$base" 2>/dev/null; xdotool key Return
  for i in $(seq 1 100); do
    [ -z "$(xdotool search --onlyvisible --name "^Base de données des atomes" 2>/dev/null)" ] && break
    sleep 0.1
  done
  quitter "$fen" $pid
  code=$?
  [ $code = 0 ] || echec "exit code $code after Quit"

  # 2. A CIF file goes through the import; its name is relative to the
  #    folder the program is started from.
  ( cd "$(dirname "$cif")" && exec "$programme" "$(basename "$cif")" ) > "$sortie/programme.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  fen=$(attendre_fenetre "^Vitrane - \\[ Halite \\]" 600) || echec "the CIF file given on the command line was not imported"
  echo "titre: $(xdotool getwindowname "$fen")"
  resume=$(attendre_fenetre "^Information" 200) || echec "no summary of the import"
  xdotool windowfocus --sync "$resume" 2>/dev/null; xdotool key Return
  sleep 0.3
  # An imported structure is not yet saved as a structure file: Quit offers to save it.
  xdotool windowfocus --sync "$fen" 2>/dev/null
  xdotool key alt+f; sleep 0.3; xdotool key q
  for i in $(seq 1 100); do
    question=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -vx "$fen" | head -1)
    [ -n "$question" ] && break
    sleep 0.1
  done
  [ -n "$question" ] || echec "Quit did not ask about the imported structure"
  xdotool windowfocus --sync "$question" 2>/dev/null; xdotool key alt+n
  for i in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && echec "the program did not quit after Non"
  wait $pid
  code=$?
  [ $code = 0 ] || echec "exit code $code after Quit"

  # 3. A file that does not exist, a folder: a box names the file with the
  #    reason, the same line goes to the error output, and the program
  #    still runs, with no structure.
  mauvais_fichier() {  # path, reason
    "$programme" "$1" > "$sortie/programme.log" 2> "$sortie/erreur.log" &
    pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    fen=$(attendre_fenetre "^Vitrane - \\[" 600) || echec "the program did not start with a bad file"
    boites=""
    for i in $(seq 1 200); do
      boites=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -vx "$fen")
      [ -n "$boites" ] && break
      sleep 0.1
    done
    [ -n "$boites" ] || echec "no box says that $1 cannot be opened"
    xdotool windowfocus --sync "$(echo "$boites" | head -1)" 2>/dev/null; xdotool key Return
    sleep 0.5
    kill -0 $pid 2>/dev/null || echec "the program ended after the bad file"
    grep -qxF "Impossible d'"'"'ouvrir le fichier $1 : $2." "$sortie/erreur.log" ||
      { cat "$sortie/erreur.log"; echec "the error output does not say why $1 cannot be opened"; }
    titre=$(xdotool getwindowname "$fen")
    echo "titre après un mauvais fichier: $titre"
    [ "$titre" = "Vitrane - [Sans titre]" ] || echec "unexpected title \"$titre\""
    quitter "$fen" $pid
    code=$?
    trap - EXIT
    [ $code = 0 ] || echec "exit code $code after Quit"
  }
  mauvais_fichier "$sortie/absent.txt" "il n'"'"'existe pas"
  mauvais_fichier "$sortie/maison" "c'"'"'est un dossier"

  # 4. A file whose name is in Latin-1 bytes opens.
  "$programme" "$latin1" > "$sortie/programme.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  fen=$(attendre_fenetre "^Vitrane - \\[ cuivre-" 600) || echec "the file named in Latin-1 was not opened"
  echo "titre: $(xdotool getwindowname "$fen")"
  quitter "$fen" $pid
  code=$?
  trap - EXIT
  [ $code = 0 ] || echec "exit code $code after Quit"
' _ "$programme" "$prefixe" "$sortie" "$cif" "$latin1"
code=$?
[ $code = 0 ] || exit $code

# Nothing was written into the installed folder, whoever ran the program
# (here: $(id -un)); "Valider" wrote the database of the user's own.
utilisateur="$prefixe/share/vitrane/utilisateur/NATU.TCL"
[ -f "$utilisateur" ] || echec "Valider wrote no database of the user's own"
empreinte | diff "$sortie/installe.txt" - > "$sortie/ecrit.txt" ||
  { cat "$sortie/ecrit.txt"; echec "the program ($(id -un)) changed its installed folder"; }
# The user edits the database; a second installation keeps it, and puts
# back the installed files as they were.
printf 'Zz   1.23 4\r\n' >> "$utilisateur"
cp "$utilisateur" "$sortie/edite.TCL"
cmake -DCMAKE_INSTALL_PREFIX="$prefixe" -P "$sortie/installer.cmake" > "$sortie/install2.log" 2>&1 ||
  { cat "$sortie/install2.log"; echec "the second installation failed"; }
cmp -s "$utilisateur" "$sortie/edite.TCL" || echec "the second installation changed the edited database"
empreinte | diff "$sortie/installe.txt" - || echec "the second installation differs from the first"
echo "edited database kept through a second installation; installed folder unchanged by a run as $(id -un)"
echo "installation test passed"
rm -rf "$sortie"
exit 0
