#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: once in a
# normal build, then the core and driver tests with AddressSanitizer and
# UndefinedBehaviorSanitizer; last, the desktop files and the Debian package,
# installed and started.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV71_WERROR=ON -DBUILD_TESTING=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV71_SANITIZE=ON -DZV71_BUILD_UI=OFF -DZV71_WERROR=ON -DBUILD_TESTING=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

scripts/check-package.sh
