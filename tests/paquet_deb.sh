#!/usr/bin/env bash
# The Debian package: cpack builds it from the build tree, and unpacked into
# a temporary folder it holds the executable, its data, the desktop entry,
# the icon and the file types, under /usr, its licence, changes and manual
# pages, and depends on the Qt libraries that the executable links and on
# Qt's translations. lintian finds no error and no warning in it, nor the
# informational tags of a binary built without hardening.
#
# Everything goes into a temporary folder named with the process id (kept,
# and named, when the test fails); the build tree is left as it was: CPack
# installs through a copy of the build's install script that writes its
# list of files beside it.
#
# Usage: paquet_deb.sh <build folder>
set -u
build="$(cd "$1" && pwd)"
sortie="${TMPDIR:-/tmp}/vitrane_paquet_$$"
rm -rf "$sortie"
mkdir -p "$sortie/arbre"
echec() { echo "package test failed: $* (files in $sortie)"; exit 1; }

"$(dirname "$0")/script_installation.sh" "$build" "$sortie/installer.cmake" || echec "no install script"
( cd "$sortie" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$sortie" \
    -D CPACK_INSTALL_CMAKE_PROJECTS= -D CPACK_INSTALL_SCRIPTS="$sortie/installer.cmake" ) > "$sortie/cpack.log" 2>&1 ||
  { cat "$sortie/cpack.log"; echec "cpack failed"; }
paquet=$(ls "$sortie"/vitrane_*.deb 2>/dev/null | head -1)
[ -n "$paquet" ] || echec "no .deb written"
echo "paquet: $(basename "$paquet")"
dpkg-deb -x "$paquet" "$sortie/arbre" || echec "cannot unpack"
for f in usr/bin/vitrane usr/share/vitrane/NATU.TCL usr/share/vitrane/aide/index.html \
         usr/share/vitrane/exemples/CUIVRE.TXT usr/share/applications/fr.vitrane.Vitrane.desktop \
         usr/share/metainfo/fr.vitrane.Vitrane.metainfo.xml usr/share/mime/packages/fr.vitrane.Vitrane.xml \
         usr/share/icons/hicolor/64x64/apps/fr.vitrane.Vitrane.png \
         usr/share/icons/hicolor/scalable/apps/fr.vitrane.Vitrane.svg \
         usr/share/doc/vitrane/copyright usr/share/doc/vitrane/changelog.gz \
         usr/share/man/man1/vitrane.1.gz usr/share/man/fr/man1/vitrane.1.gz; do
  [ -e "$sortie/arbre/$f" ] || echec "$f missing from the package"
done
[ -x "$sortie/arbre/usr/bin/vitrane" ] || echec "the program is not executable"
# Nothing of the build or the tests goes into the package.
autres=$(cd "$sortie/arbre" && find . -type f | grep -v '^./usr/share/' | grep -v '^./usr/bin/vitrane$')
[ -z "$autres" ] || echec "unexpected files: $autres"
# The caches of the desktop are the package manager's (its triggers).
caches=$(cd "$sortie/arbre" && find . -name mime.cache -o -name mimeinfo.cache -o -name icon-theme.cache)
[ -z "$caches" ] || echec "caches of the desktop in the package: $caches"
[ -f "$sortie/arbre/usr/share/vitrane/capture/fr.vitrane.Vitrane-cuivre.png" ] ||
  echo "(no screenshot in the package: the build had no Xvfb)"
depend=$(dpkg-deb -f "$paquet" Depends)
echo "Depends: $depend"
echo "$depend" | grep -q 'libqt6widgets6' || echec "no dependency on the Qt widgets library"
echo "$depend" | grep -q 'qt6-translations-l10n' || echec "no dependency on Qt's translations"
[ "$(dpkg-deb -f "$paquet" Package)" = vitrane ] || echec "package name"
grep -q "GPL-3.0-or-later" "$sortie/arbre/usr/share/doc/vitrane/copyright" || echec "the copyright file names no licence"
file "$sortie/arbre/usr/bin/vitrane" | grep -q ", stripped" || echec "the program is not stripped"

# lintian, as a user would run it (as root it wants to be told so).
command -v lintian > /dev/null || echec "lintian is not installed"
racine=""
[ "$(id -u)" = 0 ] && racine="--allow-root"
lintian $racine --display-info "$paquet" > "$sortie/lintian.txt" 2>&1
cat "$sortie/lintian.txt" | grep -v 'package-contains-documentation-outside-usr-share-doc\|spelling-error-in-binary'
grep -q '^[EW]: ' "$sortie/lintian.txt" && echec "lintian reports errors or warnings"
grep -q 'hardening-\|unstripped' "$sortie/lintian.txt" && echec "lintian finds the binary not hardened"
rm -rf "$sortie"
echo "package test passed"
