#!/usr/bin/env bash
# The Debian package that package_build made: its files (and nothing of the
# build besides), its control fields with the dependencies on the libraries
# the programs link, which apt can satisfy on this Debian, and lintian, which
# finds no error and no warning but the one this package keeps. Prints the
# package's size and its Depends line.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for variable in SIPPKART_BUILD_DIR SIPPKART_PACKAGE_DIR; do
    [ -n "${!variable:-}" ] || { echo "$variable is not set" >&2; exit 2; }
done
version=$(sed -n 's/^Version: //p' "$SIPPKART_BUILD_DIR/packaging/control")
architecture=$(dpkg --print-architecture)
package=$SIPPKART_PACKAGE_DIR/sippkart_${version}_${architecture}.deb
[ -s "$package" ] || fail "no package $package"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sippkart-package-contents.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

dpkg-deb --fsys-tarfile "$package" | tar -t | sed 's|^\./||; /\/$/d; /^$/d' | LC_ALL=C sort >"$tmp/files"
LC_ALL=C sort >"$tmp/expected" <<'FILES'
usr/bin/sippkart
usr/bin/sippkart-install
usr/bin/sippkart-wandler
usr/lib/sippkart/HINWEISE.TXT
usr/lib/sippkart/INSTALL.EXE
usr/lib/sippkart/SIPPKART.DOC
usr/lib/sippkart/SIPPKART.EXE
usr/lib/sippkart/SIPPKART.ICN
usr/lib/sippkart/WANDLER.EXE
usr/share/applications/sippkart.desktop
usr/share/bash-completion/completions/sippkart-wandler
usr/share/doc/sippkart/changelog.Debian.gz
usr/share/doc/sippkart/copyright
usr/share/icons/hicolor/128x128/apps/sippkart.png
usr/share/icons/hicolor/256x256/apps/sippkart.png
usr/share/icons/hicolor/32x32/apps/sippkart.png
usr/share/icons/hicolor/64x64/apps/sippkart.png
usr/share/lintian/overrides/sippkart
usr/share/man/man1/sippkart-install.1.gz
usr/share/man/man1/sippkart-wandler.1.gz
usr/share/man/man1/sippkart.1.gz
usr/share/metainfo/io.github.sippkart.SippKart.metainfo.xml
FILES
diff "$tmp/expected" "$tmp/files" >&2 || fail "the package holds other files than expected (- missing, + more)"
# The listing captured first: grep -q would end dpkg-deb by SIGPIPE midway.
listing=$(dpkg-deb -c "$package" || true)
grep -q ' \./usr/bin/sippkart-wandler -> \.\./lib/sippkart/WANDLER\.EXE$' <<<"$listing" ||
    fail "sippkart-wandler is no link to ../lib/sippkart/WANDLER.EXE"
echo "ok: the package holds the programs, launchers, desktop files, manual pages and completion"

field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = sippkart ] && [ "$(field Architecture)" = "$architecture" ] ||
    fail "the package is $(field Package) for $(field Architecture)"
depends=$(field Depends)
depended=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for library in libc6 libstdc++6 libsdl2-2.0-0 libncursesw6; do
    grep -qxF "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done
apt-get install --simulate -q "$package" >"$tmp/apt.txt" 2>&1 ||
    { cat "$tmp/apt.txt" >&2; fail "apt cannot install the package here"; }
echo "ok: Depends names the libraries the programs link, and apt can satisfy it"

# The package is not meant for Debian's archive, so it closes no bug there.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$package" \
    >"$tmp/lintian.txt" 2>&1 || { cat "$tmp/lintian.txt" >&2; fail "lintian finds fault"; }
echo "ok: lintian finds no error and no other warning"
echo "figures: $(stat -c %s "$package") bytes, Installed-Size $(field Installed-Size) KiB"
echo "figures: Depends: $depends"
echo "PASS"
