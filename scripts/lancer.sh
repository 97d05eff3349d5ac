#!/usr/bin/env bash
# Installs what is missing, builds VITRANE and starts it.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer.sh"
cmake -S "$racine" -B "$racine/build" -DVITRANE_TESTS=OFF -DVITRANE_BENCH=OFF >/dev/null
cmake --build "$racine/build" -j"$(nproc)" --target vitrane vitrane_donnees
exec "$racine/build/bin/vitrane"
