#!/usr/bin/env bash
# Runs the four fuzz targets (built with -DVITRANE_FUZZ=ON) for a bounded time
# each, on their seeds: the samples and the files of tests/donnees/fuzz.
# Fails on any finding (a crash, a sanitizer report, a broken invariant, a
# timeout); the input that found it is kept in the build folder.
#   scripts/fuzzer.sh BUILD_FUZZ_DIR [SECONDS_PER_TARGET]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
# Absolute: the program makes its own folder the current directory.
dossier="$(cd "$1" && pwd)"
secondes="${2:-30}"
export QT_QPA_PLATFORM=offscreen
# Qt and the system libraries keep memory until the process ends: the fuzz
# run checks memory errors and undefined behaviour, the sanitizer test build
# checks leaks.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

lancer() {
  local cible="$1"; shift
  local corpus="$dossier/corpus_$cible" trouvailles="$dossier/trouvailles_$cible"
  rm -rf "$corpus" "$trouvailles"
  mkdir -p "$corpus" "$trouvailles"
  cp "$@" "$corpus/"
  echo "fuzzing $cible for ${secondes} s"
  if ! "$dossier/fuzz/$cible" -max_total_time="$secondes" -timeout=20 -max_len=65536 \
       -artifact_prefix="$trouvailles/" -print_final_stats=1 "$corpus" > "$dossier/$cible.log" 2>&1; then
    tail -60 "$dossier/$cible.log"
    echo "FUZZ FINDING in $cible: $(ls "$trouvailles")" >&2
    return 1
  fi
  grep -E "^stat::(number_of_executed_units|new_units_added)" "$dossier/$cible.log" | sed "s/^/  $cible /"
}

lancer fuzz_structure "$racine"/resources/exemples/*.TXT "$racine/tests/donnees/gesfic3_petite.TXT" \
       "$racine"/tests/donnees/fuzz/structure/* "$racine"/tests/donnees/fuzz/regressions/structure/*
lancer fuzz_natures "$racine/resources/NATU.TCL" \
       "$racine"/tests/donnees/fuzz/natures/* "$racine"/tests/donnees/fuzz/regressions/natures/*
lancer fuzz_cif "$racine"/tests/donnees/cif/*.cif "$racine"/tests/donnees/fuzz/regressions/cif/*
lancer fuzz_feuille "$racine"/resources/exemples/feuilles/* "$racine"/tests/donnees/fuzz/feuille/* \
       "$racine"/tests/donnees/fuzz/regressions/feuille/*
