#!/usr/bin/env bash
# The desktop files validate with the desktop's own validators: the menu
# entry (desktop-file-validate, without even a hint), the AppStream metadata
# (appstreamcli, without the network) and the file types (an XML document);
# and they say what a desktop needs: one main category, the window's class,
# English default keys with French ones, the program's own file type by
# name and content, text files opened through "Open with", the licence, a
# home page and a screenshot.
#
# Usage: bureau.sh <folder of the desktop files>
set -u
dossier="$1"
echec=0
desktop-file-validate "$dossier/fr.vitrane.Vitrane.desktop" || echec=1
appstreamcli validate --no-net "$dossier/fr.vitrane.Vitrane.metainfo.xml" || echec=1
# The entry passes the file to the program, and names the types it opens.
grep -qx 'Exec=vitrane %f' "$dossier/fr.vitrane.Vitrane.desktop" || { echo "Exec does not pass the file"; echec=1; }
entree="$dossier/fr.vitrane.Vitrane.desktop"
# Validated without a hint (two main categories would be one).
desktop-file-validate "$entree" | grep . && { echo "the entry is not clean"; echec=1; }
# One main category, Education, and Chemistry (under Education or Science).
grep -qx 'Categories=Education;Chemistry;' "$entree" || { echo "categories"; echec=1; }
# The window names its class as the entry says (Qt: the application's name).
grep -qx 'StartupWMClass=Vitrane' "$entree" || { echo "no StartupWMClass"; echec=1; }
# The default keys in English, each text key with its French translation.
for cle in Name GenericName Comment Keywords; do
  grep -q "^$cle=" "$entree" && grep -q "^$cle\[fr\]=" "$entree" || { echo "$cle without [fr]"; echec=1; }
done
grep -qx 'GenericName=Crystallography' "$entree" || { echo "GenericName not English"; echec=1; }
for type in application/x-vitrane-structure chemical/x-cif; do
  grep -q "type=\"$type\"" "$dossier/fr.vitrane.Vitrane.xml" || { echo "type $type not defined"; echec=1; }
  grep -q "^MimeType=.*$type;" "$entree" || { echo "type $type not in the entry"; echec=1; }
done
# Text files open with the program through "Open with" (the .TXT structures).
grep -q "^MimeType=.*text/plain;" "$entree" || { echo "text/plain not in the entry"; echec=1; }
# The program's own files by name and by content.
grep -q '<glob pattern="\*.vitr"/>' "$dossier/fr.vitrane.Vitrane.xml" || { echo "no glob *.vitr"; echec=1; }
grep -q '<match type="string" value="Structure           : "' "$dossier/fr.vitrane.Vitrane.xml" || { echo "no magic"; echec=1; }
# The metadata: licence, home page, a screenshot.
meta="$dossier/fr.vitrane.Vitrane.metainfo.xml"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$meta" || { echo "no licence"; echec=1; }
grep -q '<url type="homepage">' "$meta" || { echo "no home page"; echec=1; }
grep -q '<screenshot type="default">' "$meta" || { echo "no screenshot"; echec=1; }
python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' "$dossier/fr.vitrane.Vitrane.xml" || echec=1
[ $echec = 0 ] && echo "desktop files valid"
exit $echec
