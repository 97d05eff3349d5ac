#!/usr/bin/env bash
# Lists a build tree as a test run must leave it: every file and link with
# its size and modification time, every folder (ctest's own log folder
# Testing/ aside). Two listings taken around a test run must be equal.
#
# Usage: arbre_build.sh <build folder>
set -euo pipefail
cd "$1"
find . -path ./Testing -prune -o \( -type d -printf 'd %p\n' \) -o \( -printf '%y %p %s %T@\n' \) | LC_ALL=C sort
