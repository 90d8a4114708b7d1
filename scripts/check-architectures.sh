#!/usr/bin/env bash
# Cross-builds the core, the driver and their tests for Debian's other
# architectures with Debian's cross compilers and the toolchain files in
# cmake/toolchains/, and runs every test under qemu-user. Each architecture
# builds against a root of its own packages unpacked by mmdebstrap
# --variant=extract, so the host's dpkg never takes a foreign architecture.
# Leaves, for each ARCH, the driver at build-cross/ARCH/tools/zv71-keys and
# the launcher build-cross/ARCH/run PROGRAM [ARGS], which runs a program of
# ARCH under the emulator (with --window: in build-cross/ARCH-window, the
# window at ui/zv71 beside them). Prints each stage's time and, per architecture,
# how many tests ran, passed, failed and were skipped; fails if any did not
# build or any test failed.
#
#   scripts/check-architectures.sh [ARCH...]
#   scripts/check-architectures.sh --window [arm64] [armhf]
#
# ARCH: arm64, armhf, ppc64el, s390x (the default: all four), riscv64, i386.
# riscv64 needs a Debian 13 host: Debian 12 has no riscv64 packages.
# --window builds the Qt window too, for the Raspberry Pi's architectures
# (by default both), against a root that holds Qt as well, and runs the
# tests that start a program of the target themselves: the window's
# offscreen ones with the rest. A test that a host program starts (a script
# with its display server or bus) is left out and named: it would exec a
# foreign program. Then it makes and checks each one's Debian package
# (scripts/check-cross-package.sh).
# Each is built with Debian's default ABI for it, so long double is what
# that architecture makes it. Roots: $ZV71_CROSS_ROOTS, or build-cross/roots
# in the tree; a root is made again only when what it must hold changes.
# Jobs: $ZV71_JOBS, or every core.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
out=$repo/build-cross
roots=${ZV71_CROSS_ROOTS:-$out/roots}
jobs=${ZV71_JOBS:-$(nproc)}
# A hung emulator must not hold CI up; the slowest test takes well under this.
test_timeout=900

. "$repo/scripts/lib.sh"
. "$repo/scripts/cross-roots.sh"

window=
if [ "${1:-}" = --window ]; then
  window=1
  shift
fi
archs=("$@")
if [ "${#archs[@]}" -eq 0 ]; then
  archs=(arm64 armhf ppc64el s390x)
  [ -z "$window" ] || archs=(arm64 armhf)
fi
extra=
for arch in "${archs[@]}"; do
  case "$arch" in
    arm64 | armhf) ;;
    ppc64el | s390x) [ -z "$window" ] || usage ;;
    riscv64 | i386) [ -z "$window" ] || usage; extra=1 ;;
    *) usage ;;
  esac
done
ui=OFF
root_packages=("${cross_core_packages[@]}")
if [ -n "$window" ]; then
  ui=ON
  root_packages+=("${cross_window_packages[@]}")
fi
host=$(. /etc/os-release && echo "$VERSION_CODENAME")
case " ${archs[*]} " in
  *" riscv64 "*) [ "$host" != bookworm ] || fail "riscv64 is a release architecture from Debian 13 on; Debian 12 has no packages for its root" ;;
esac

[ "$(id -u)" -eq 0 ] || fail "run me as root (mmdebstrap's roots need it)"
if [ -z "$extra" ]; then "$repo/scripts/install-deps.sh" architectures; else "$repo/scripts/install-deps.sh" all-architectures; fi

. "$repo/scripts/debian-sources.sh"
cross_release=$host
mapfile -t cross_sources < <(debian_sources "$host")
[ "${#cross_sources[@]}" -gt 0 ] || fail "the host's apt sources name no $host suite with main"
mkdir -p "$out" "$roots"

# The window's roots and builds are apart, so that either kind stays cached
# (and a build never meets another root than the one it was set up with).
root_of() { echo "$roots/$1${window:+-window}"; }
build_of() { echo "$out/$1${window:+-window}"; }

# The roots are fetched while the host's generator and the first
# architectures build.
declare -A root_job
for arch in "${archs[@]}"; do
  make_root "$arch" "$(root_of "$arch")" "${root_packages[@]}" >"$(build_of "$arch").root.log" 2>&1 &
  root_job[$arch]=$!
done

start=$SECONDS
generator=$(build_host_generator "$repo" "$out/host")
say "the host's classes generator: $((SECONDS - start)) s"

failed=()
summary=()
for arch in "${archs[@]}"; do
  build=$(build_of "$arch")
  start=$SECONDS
  if ! wait "${root_job[$arch]}"; then
    cat "$build.root.log" >&2
    failed+=("$arch: no root")
    summary+=("$arch: no root")
    continue
  fi
  cat "$build.root.log"
  say "$arch: root $(du -sh "$(root_of "$arch")" | cut -f1), waited $((SECONDS - start)) s for it"

  mkdir -p "$build"
  write_launcher "$arch" "$(root_of "$arch")" "$build/run"
  start=$SECONDS
  if ! cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/$arch.cmake" \
         -DZV71_CROSS_ROOT="$(root_of "$arch")" -DZV71_CROSS_LAUNCHER="$build/run" \
         -DZV71_HOST_CLASSES_GENERATOR="$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON -DZV71_BUILD_UI="$ui" \
         >"$build/build.log" 2>&1; then
    tail -n 40 "$build/build.log" >&2
    failed+=("$arch: configure")
    summary+=("$arch: does not configure")
    continue
  fi
  # Whatever fails to build, the rest is built and tested: its tests still
  # tell, and the ones that did not build fail as not run.
  built=yes
  cmake --build "$build" -j "$jobs" -- -k 0 >>"$build/build.log" 2>&1 || built=no
  if [ "$built" = no ]; then
    grep -E '^FAILED: |error:' "$build/build.log" | head -n 40 >&2
    say "$arch: the build failed in $((SECONDS - start)) s (log: $build/build.log)" >&2
    failed+=("$arch: build")
  else
    say "$arch: built in $((SECONDS - start)) s"
  fi

  # CTest starts a test's program through the launcher when the program is
  # one of the build's; the rest are started by a program of the host.
  mapfile -t by_host < <(ctest --test-dir "$build" -N -V | awk -v launcher="$build/run" '
    /^[0-9]+: Test command: / { program = $4 }
    /^  Test +#[0-9]+: / { if (program != launcher) { sub(/^  Test +#[0-9]+: /, ""); print } }')
  left_out=()
  if [ "${#by_host[@]}" -gt 0 ]; then
    [ -n "$window" ] || fail "$arch: tests started by a host program: ${by_host[*]}"
    left_out=(-E "^($(IFS='|'; echo "${by_host[*]}"))\$")
    say "$arch: left out, since a host program starts them: ${by_host[*]}"
  fi
  start=$SECONDS
  status=0
  ctest --test-dir "$build" -j "$jobs" --timeout "$test_timeout" --output-on-failure "${left_out[@]}" \
    >"$build/tests.log" 2>&1 || status=$?
  # CTest's line for each test ends in Passed, ***Skipped or ***Failed, ***Not Run, ***Timeout and so on.
  read -r total passed skipped < <(awk '/ Test +#[0-9]+: / { n++; if (/ Passed +[0-9.]+ sec$/) p++; else if (/\*\*\*Skipped/) s++ }
    END { print n + 0, p + 0, s + 0 }' "$build/tests.log")
  line="$arch${window:+ with the window}: $([ "$built" = yes ] && echo builds || echo 'does not build'); $total tests, $passed passed, $((total - passed - skipped)) failed, $skipped skipped${by_host[0]:+, ${#by_host[@]} left out} ($((SECONDS - start)) s)"
  say "$line"
  summary+=("$line")
  if [ "$status" -ne 0 ] || [ "$total" -eq 0 ]; then
    sed -n '/The following tests FAILED/,$p' "$build/tests.log" >&2
    say "$arch: the tests' log: $build/tests.log" >&2
    failed+=("$arch: tests")
  fi
  if [ -n "$window" ]; then
    start=$SECONDS
    if "$repo/scripts/check-cross-package.sh" "$arch"; then
      summary+=("$arch: the package checks out ($((SECONDS - start)) s)")
    else
      failed+=("$arch: package")
      summary+=("$arch: the package fails its check")
    fi
  fi
done

say "== summary"
printf '  %s\n' "${summary[@]}"
[ "${#failed[@]}" -eq 0 ] || fail "${failed[*]}"
say "OK: ${archs[*]}"
