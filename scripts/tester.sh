#!/usr/bin/env bash
# Installs what is missing, builds VITRANE and runs every test through ctest:
# first a normal build, then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the two file readers briefly.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S "$racine" -B "$racine/build-tests" >/dev/null
cmake --build "$racine/build-tests" -j"$jobs"
# Every test writes only in a temporary folder of its own: the run leaves
# the build tree as it found it.
avant="$("$racine/scripts/arbre_build.sh" "$racine/build-tests")"
ctest --test-dir "$racine/build-tests" --output-on-failure -j"$jobs"
if ! diff <(echo "$avant") <("$racine/scripts/arbre_build.sh" "$racine/build-tests"); then
  echo "the test run changed the build tree (above: < before, > after)"
  exit 1
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$racine/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S "$racine" -B "$racine/build-asan" -DVITRANE_SANITIZE=ON -DVITRANE_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$racine/build-asan" -j"$jobs"
ctest --test-dir "$racine/build-asan" --output-on-failure -j"$jobs"

# The file readers under libFuzzer (clang), ASan and UBSan, for a short
# bounded time each; any finding fails the run.
CC=clang CXX=clang++ cmake -S "$racine" -B "$racine/build-fuzz" -DVITRANE_FUZZ=ON -DVITRANE_TESTS=OFF \
      -DVITRANE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$racine/build-fuzz" -j"$jobs" --target fuzz_structure fuzz_natures fuzz_cif fuzz_feuille
"$racine/scripts/fuzzer.sh" "$racine/build-fuzz" 30
