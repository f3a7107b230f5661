#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch
# root and runs both programs from there, the way they run once installed:
# no build folder, no library path, the files at their Debian places.
#   debian_package_test.sh <build folder> <cpack>
set -uo pipefail
build=$1
cpack=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in dpkg-deb dpkg dpkg-shlibdeps readelf lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh --test installs it)"; exit 1; }
done

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: expected one .deb, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}

# dpkg-shlibdeps has found the libraries the binaries link.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
# PortAudio is opened at run time, where dpkg-shlibdeps cannot see it.
[[ $(dpkg-deb -f "$deb" Recommends) == *libportaudio2* ]] || fail "Recommends lacks libportaudio2"

root=$scratch/root
dpkg -x "$deb" "$root"
for file in usr/bin/marksmith usr/bin/marksmith-cli \
            usr/share/applications/marksmith.desktop usr/share/mime/packages/marksmith.xml \
            usr/share/icons/hicolor/scalable/apps/marksmith.svg \
            usr/share/man/man1/marksmith.1.gz usr/share/man/man1/marksmith-cli.1.gz \
            usr/share/doc/marksmith/copyright usr/share/doc/marksmith/changelog.gz \
            usr/share/doc/marksmith/manual.chm; do
  [[ -f $root/$file ]] || fail "the package holds no /$file"
done
# The desktop entry starts a program and shows an icon the package holds.
entry=$root/usr/share/applications/marksmith.desktop
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -x $root/usr/bin/$exec_program ]] || fail "the desktop entry starts '$exec_program', not in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "the desktop entry's icon '$icon' is missing"

# Print opens its module from the package's private library folder, where
# the program looks for it relative to itself.
modules=("$root"/usr/lib/*/marksmith/marksmith-print.so)
[[ -f ${modules[0]} ]] || fail "the package holds no printing module in /usr/lib/<triplet>/marksmith/"
for binary in "$root/usr/bin/marksmith" "$root/usr/bin/marksmith-cli" "${modules[0]}"; do
  [[ -f $binary ]] || continue
  search_path=$(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')
  [[ -z $search_path ]] || fail "${binary#"$root"} carries a library search path: $search_path"
done

run() {
  env -u LD_LIBRARY_PATH HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen "$@"
}
version=$(run "$root/usr/bin/marksmith-cli" --version 2>&1) || fail "marksmith-cli --version failed: $version"
expected_version=$(dpkg-deb -f "$deb" Version)
[[ $version == *"$expected_version"* ]] || fail "marksmith-cli --version says '$version', the package is $expected_version"
output=$(run "$root/usr/bin/marksmith" -x 2>&1) || fail "marksmith -x failed: $output"

lintian_report=$(lintian --tag-display-limit 0 "$deb" 2>&1)
lintian_status=$?
echo "$lintian_report"
if grep -q '^E:' <<<"$lintian_report" || [[ $lintian_status -ne 0 ]]; then fail "lintian reports errors"; fi

[[ $failures -eq 0 ]] && echo "The package installs and runs."
exit $((failures > 0))
