# shellcheck shell=bash
# Sourced by the scripts that build for and run on Debian's other
# architectures: roots of a target's packages unpacked by mmdebstrap
# --variant=extract (the host's dpkg never takes a foreign architecture),
# and the launchers that run the target's programs here.
#
#   make_root ARCH ROOT PACKAGE...   ROOT holds PACKAGE... and what they depend on
#   write_launcher ARCH ROOT FILE    FILE PROGRAM [ARGS] runs a program of ARCH
#   multiarch_of ARCH                the folder of ARCH's libraries
#   build_host_generator SOURCE BUILD  the host's Unicode classes generator
#
# The roots come from $cross_release with the apt sources in the array
# $cross_sources; messages go through the caller's say.

# What the core, the driver and their tests link, as the target's packages;
# and what the window adds (the host's Qt gives moc, rcc and uic), with the
# fonts it is drawn in.
cross_core_packages=(libgtest-dev libgmock-dev nlohmann-json3-dev libicu-dev libmpfr-dev libgmp-dev)
cross_window_packages=(qt6-base-dev libgl-dev libfontconfig-dev libpng-dev libxcb1-dev fonts-liberation fonts-dejavu-core)

multiarch_of() { dpkg-architecture -a "$1" -qDEB_HOST_MULTIARCH 2>/dev/null; }

qemu_of() {
  case "$1" in
    arm64) echo qemu-aarch64-static ;;
    armhf) echo qemu-arm-static ;;
    ppc64el) echo qemu-ppc64le-static ;;
    *) echo "qemu-$1-static" ;;
  esac
}

# Made anew only when its recipe (architecture, release, sources, packages,
# and this file's way of making roots) differs from the one it was made
# with. PACKAGE may be the path of a .deb.
make_root() {  # ARCH ROOT PACKAGE...
  local arch=$1 root=$2 recipe packages link
  shift 2
  recipe=$(printf '%s\n' "$arch" "$cross_release" "${cross_sources[@]}" "$@" \
    "$(declare -f make_root write_package_database)")
  if [ -f "$root.recipe" ] && [ "$(cat "$root.recipe")" = "$recipe" ] && [ -d "$root" ]; then
    say "$arch: the root in $root is reused"
    return
  fi
  rm -rf --one-file-system "$root" "$root.recipe" "$root.new"
  packages=$(IFS=,; echo "$*")
  # The packages stay in the root's apt cache for the database below.
  mmdebstrap --quiet --mode=unshare --variant=extract --architectures="$arch" --include="$packages" \
    --skip=cleanup/apt/cache "$cross_release" "$root.new" "${cross_sources[@]}"
  # The packages' absolute links (ppc64el's /lib64/ld64.so.2, libc6-dev's
  # lib*.so) would lead the emulator and the linker to the host's files:
  # each is made relative, to its target inside the root.
  while IFS= read -r -d '' link; do
    ln -sfr "$root.new$(readlink "$link")" "$link"
  done < <(find "$root.new" -type l -lname '/*' -print0)
  if [ "$arch" = s390x ]; then
    # glibc reads compiled locales in the byte order of its own machine, and
    # the host's are little-endian: the decimal-comma locale the core's tests
    # run under is compiled again for a big-endian reader.
    mkdir -p "$root.new/usr/lib/locale"
    localedef --big-endian -i ru_RU -f UTF-8 "$root.new/usr/lib/locale/ru_RU.UTF-8"
  fi
  write_package_database "$arch" "$root.new" "$root"
  rm -f "$root.new"/var/cache/apt/archives/*.deb
  mv "$root.new" "$root"
  printf '%s\n' "$recipe" >"$root.recipe"
}

# dpkg-shlibdeps learns which package holds a library, and what its symbols
# ask for, from dpkg-query, and an unpacked root has no dpkg database. One
# is written to ROOT/var/lib/zv71-dpkg (for DPKG_ADMINDIR) from the very
# packages the root was unpacked from, each file under its path on the host.
write_package_database() {  # ARCH UNPACKED FINAL
  local arch=$1 unpacked=$2 final=$3 admin=$2/var/lib/zv71-dpkg deb package name control part
  mkdir -p "$admin/info" "$admin/updates"
  echo "$arch" >"$admin/arch"
  echo 1 >"$admin/info/format"  # files named package:arch
  : >"$admin/status"
  control=$(mktemp -d)
  for deb in "$unpacked"/var/cache/apt/archives/*.deb; do
    package=$(dpkg-deb --field "$deb" Package)
    # dpkg names a co-installable package's files with its architecture.
    name=$package
    [ "$(dpkg-deb --field "$deb" Multi-Arch)" != same ] || name=$package:$arch
    { dpkg-deb --field "$deb"; printf 'Status: install ok installed\n\n'; } >>"$admin/status"
    dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' -e '/^\.\?$/d' -e "s|^|$final|" \
      >"$admin/info/$name.list"
    rm -rf "${control:?}"/*
    dpkg-deb --control "$deb" "$control"
    for part in shlibs symbols; do
      [ ! -f "$control/$part" ] || cp "$control/$part" "$admin/info/$name.$part"
    done
  done
  rm -rf "$control"
}

write_launcher() {  # ARCH ROOT FILE
  local arch=$1 root=$2 launcher=$3 multiarch command plugins
  multiarch=$(multiarch_of "$arch")
  if [ "$arch" = i386 ]; then
    # qemu-i386 7.2 hangs in fork() of a dynamic program; the host's
    # processor runs i386 itself, with the root's loader and libraries.
    command="'$root/lib/ld-linux.so.2' --library-path '$root/lib/$multiarch:$root/usr/lib/$multiarch'"
  else
    # No binfmt_misc here: a foreign program is never exec'd directly.
    command="'$(command -v "$(qemu_of "$arch")")' -L '$root'"
    # qemu-user 7.2 does not apply -L to faccessat(), by which Qt looks for
    # its plugin folder, so the folder is named by its path on the host.
    plugins=$root/usr/lib/$multiarch/qt6/plugins
    [ ! -d "$plugins" ] || command="env QT_PLUGIN_PATH='$plugins' $command"
  fi
  printf '#!/bin/sh\n# Runs a program of %s: %s PROGRAM [ARGS]\nexec %s "$@"\n' "$arch" "$launcher" "$command" >"$launcher"
  chmod +x "$launcher"
}

# The Unicode classes' table of a cross build is written by the host's
# build of its generator: so it is byte for byte the table the amd64 driver
# has, and the build starts no emulated program. The target's ICU is the
# same Debian release's, which the classes' test checks under the emulator.
build_host_generator() {  # SOURCE BUILD: prints the generator's path
  cmake -S "$1" -B "$2" -G Ninja -DBUILD_TESTING=OFF -DZV71_BUILD_UI=OFF >"$2.log"
  cmake --build "$2" --target zv71_generate_classes >>"$2.log"
  echo "$2/tools/zv71_generate_classes"
}
