#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: once in a
# normal build (the benchmarks built too, never run), then all of them again
# with AddressSanitizer and UndefinedBehaviorSanitizer, and the core and the
# driver once more with the extended arithmetic in software; then a brief run of
# each fuzz target, clang-tidy on the core, the window and the driver,
# clang-format on every C and C++ file; last, the desktop files and the
# Debian package (lintian), installed and started.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
jobs=$(nproc)

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON -DZV71_BUILD_BENCH=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV71_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# What every processor without the x87 runs, proven here on the x87 itself.
cmake -S . -B build-soft -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON -DZV71_BUILD_UI=OFF -DZV71_SOFTWARE_EXTENDED=ON
cmake --build build-soft -j "$jobs"
ctest --test-dir build-soft --output-on-failure -j "$jobs"

ZV71_FUZZ_BUILD="$PWD/build-fuzz" fuzz/run 20

cmake -S . -B build-tidy -G Ninja -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build-tidy --target zv71_unicode_classes >/dev/null
run-clang-tidy -p build-tidy -quiet -j "$jobs" "^$PWD/(core|ui|tools)/"

scripts/format.sh --check

scripts/check-package.sh
