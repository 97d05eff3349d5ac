#!/usr/bin/env bash
# The desktop files validate with the desktop's own validators: the menu
# entry (desktop-file-validate), the AppStream metadata (appstreamcli,
# without the network) and the file types (an XML document).
#
# Usage: bureau.sh <folder of the desktop files>
set -u
dossier="$1"
echec=0
desktop-file-validate "$dossier/fr.vitrane.Vitrane.desktop" || echec=1
appstreamcli validate --no-net "$dossier/fr.vitrane.Vitrane.metainfo.xml" || echec=1
# The entry passes the file to the program, and names the types it opens.
grep -qx 'Exec=vitrane %f' "$dossier/fr.vitrane.Vitrane.desktop" || { echo "Exec does not pass the file"; echec=1; }
grep -qx 'Categories=Education;Science;Chemistry;' "$dossier/fr.vitrane.Vitrane.desktop" || { echo "categories"; echec=1; }
for type in application/x-vitrane-structure chemical/x-cif; do
  grep -q "type=\"$type\"" "$dossier/fr.vitrane.Vitrane.xml" || { echo "type $type not defined"; echec=1; }
  grep -q "^MimeType=.*$type;" "$dossier/fr.vitrane.Vitrane.desktop" || { echo "type $type not in the entry"; echec=1; }
done
python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' "$dossier/fr.vitrane.Vitrane.xml" || echec=1
[ $echec = 0 ] && echo "desktop files valid"
exit $echec
