#!/usr/bin/env bash
# Writes a copy of the build tree's install script whose list of installed
# files (install_manifest.txt) goes beside the copy instead of into the
# build tree, so that the installation and package tests leave the build
# tree as they found it. Run by CPack (CPACK_INSTALL_SCRIPTS), the copy
# installs under the package's prefix, stripped when the package asks it,
# as CPack's own installation of the build tree does.
#
# Usage: script_installation.sh <build folder> <copy to write>
set -eu
build="$(cd "$1" && pwd)"
copie="$2"
dossier="$(cd "$(dirname "$copie")" && pwd)"
{
  echo 'if(DEFINED CPACK_PACKAGING_INSTALL_PREFIX)'
  echo '  set(CMAKE_INSTALL_PREFIX "${CPACK_PACKAGING_INSTALL_PREFIX}")'
  echo 'endif()'
  echo 'if(CPACK_STRIP_FILES)'
  echo '  set(CMAKE_INSTALL_DO_STRIP 1)'
  echo 'endif()'
  sed "s|file(WRITE \"$build/\${CMAKE_INSTALL_MANIFEST}\"|file(WRITE \"$dossier/\${CMAKE_INSTALL_MANIFEST}\"|" \
    "$build/cmake_install.cmake"
} > "$copie"
grep -q "file(WRITE \"$dossier/" "$copie" || { echo "the install script names no manifest to move"; exit 1; }
