#!/usr/bin/env bash
# Makes the Debian package sippkart_VERSION_ARCH.deb of the shipped programs:
# cmake --install of a build with the prefix /usr into a staging tree, the
# programs stripped of their debugging data, the manual pages and the
# changelog compressed, the copyright and the lintian overrides added, the
# dependencies read from what the programs link (dpkg-shlibdeps), then
# dpkg-deb. Needs dpkg-dev and binutils (scripts/setup.sh installs them).
#
#   bash scripts/package.sh [--no-build] [BUILD_DIR [OUTPUT_DIR]]
#
# BUILD_DIR is build/ unless told; it is configured (RelWithDebInfo) when it
# has no configuration yet, and its distribution is built unless --no-build
# says that it is built already (the tests say so, since they run beside
# programs of the same build). The package goes to OUTPUT_DIR, by default
# BUILD_DIR; its path is the last line of the output.
set -euo pipefail

build=1
if [ "${1:-}" = "--no-build" ]; then
    build=0
    shift
fi
project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(realpath -m "${1:-$project_dir/build}")
output_dir=$(realpath -m "${2:-$build_dir}")

if [ "$build" -eq 1 ]; then
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$build_dir" -j"$(nproc)" --target distribution
fi
packaging=$build_dir/packaging
[ -f "$packaging/control" ] || { echo "package.sh: $build_dir is no configured build" >&2; exit 1; }

umask 022
work=$(mktemp -d "${TMPDIR:-/tmp}/sippkart-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log" >&2; exit 1; }

# As Debian's tools leave them: programs without debugging data or build
# notes, the manual pages and the changelog compressed reproducibly.
programs=()
for file in "$stage"/usr/lib/sippkart/*.EXE; do
    strip --remove-section=.comment --remove-section=.note "$file"
    programs+=("$file")
done
gzip -9n "$stage"/usr/share/man/man1/*.1
doc=$stage/usr/share/doc/sippkart
mkdir -p "$doc" "$stage/usr/share/lintian/overrides"
gzip -9n -c "$packaging/changelog" >"$doc/changelog.Debian.gz"
cp "$project_dir/packaging/deb/copyright" "$doc/copyright"
cp "$project_dir/packaging/deb/lintian-overrides" "$stage/usr/share/lintian/overrides/sippkart"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f ! -perm -u+x -exec chmod 644 {} +
find "$stage" -type f -perm -u+x -exec chmod 755 {} +

# The shared libraries the programs link, as the packages that hold them.
# dpkg-shlibdeps reads them from a source package's control file.
dynamic=()
for file in "${programs[@]}"; do
    # grep -q reads the whole text here: cut short, readelf would die of
    # SIGPIPE, which pipefail counts as no match.
    if grep -q '(NEEDED)' <<<"$(readelf -d "$file" 2>/dev/null || true)"; then
        dynamic+=("-e$file")
    fi
done
mkdir -p "$work/debian"
printf 'Source: sippkart\n\nPackage: sippkart\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O "${dynamic[@]}" 2>"$work/shlibdeps.log" |
    sed -n 's/^shlibs:Depends=//p') || { cat "$work/shlibdeps.log" >&2; exit 1; }
[ -n "$depends" ] || { cat "$work/shlibdeps.log" >&2; echo "package.sh: no dependencies found" >&2; exit 1; }

architecture=$(dpkg --print-architecture)
installed_size=$(du -s -k --apparent-size "$stage" | cut -f1)
mkdir -p "$stage/DEBIAN"
sed -e "s/\${Architecture}/$architecture/" -e "s/\${Installed-Size}/$installed_size/" \
    -e "s/\${shlibs:Depends}/$depends/" "$packaging/control" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs -d '\n' md5sum) \
    >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

version=$(sed -n 's/^Version: //p' "$stage/DEBIAN/control")
package=$output_dir/sippkart_${version}_${architecture}.deb
mkdir -p "$output_dir"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
echo "$package"
