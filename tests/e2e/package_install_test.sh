#!/usr/bin/env bash
# The Debian package as a family's computer gets it. dpkg installs it into a
# throw-away root (dpkg --root: the machine's own package database and /usr
# stay as they are; the programs find their libraries on this machine). The
# menu entry and the metadata, where they are installed, pass the desktop's
# validators. An unprivileged user (nobody) with a fresh home starts the
# installed launcher under X, saves an address file through the SAVE dialog
# and finds it in ~/.local/share/sippkart/, runs sippkart-wandler --help and
# reads the manual pages with man -l. An upgrade to a changed program is
# picked up at the next start, and the user's file stays; dpkg -r removes
# the package, and the user's files still stay. Needs root (dpkg, and the
# change of user); skipped otherwise, with exit status 77.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing the package and starting it as another user needs root"
    exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
for variable in SIPPKART_BUILD_DIR SIPPKART_PACKAGE_DIR; do
    [ -n "${!variable:-}" ] || { echo "$variable is not set" >&2; exit 2; }
done
version=$(sed -n 's/^Version: //p' "$SIPPKART_BUILD_DIR/packaging/control")
package=$SIPPKART_PACKAGE_DIR/sippkart_${version}_$(dpkg --print-architecture).deb
[ -s "$package" ] || { echo "no package $package" >&2; exit 2; }

e2e_setup
chmod 755 "$e2e_tmp"
root=$e2e_tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
# The root has no other packages, so no dependency is there to be found.
dpkg_in_root() {
    dpkg --root="$root" --force-depends "$@" >>"$e2e_tmp/dpkg.log" 2>&1 ||
        { cat "$e2e_tmp/dpkg.log" >&2; e2e_fail "dpkg $* failed"; }
}
dpkg_in_root -i "$package"
[ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' sippkart)" = "install ok installed" ] ||
    e2e_fail "the package is not installed"
echo "ok: dpkg installed $(basename "$package")"

desktop-file-validate "$root/usr/share/applications/sippkart.desktop" ||
    e2e_fail "desktop-file-validate finds fault with the installed menu entry"
grep -qx 'Exec="/usr/bin/sippkart"' "$root/usr/share/applications/sippkart.desktop" ||
    e2e_fail "the menu entry does not start /usr/bin/sippkart"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$e2e_tmp/appstream.txt" 2>&1 ||
    { cat "$e2e_tmp/appstream.txt" >&2; e2e_fail "appstreamcli finds fault with the installed metadata"; }
echo "ok: desktop-file-validate and appstreamcli validate pass on the installed files"

# The user: nobody, with a home of its own and nothing else of this test.
home=$e2e_tmp/home
rm -rf "$home"
mkdir "$home"
chown nobody:nogroup "$home"
own=$home/.local/share/sippkart
user_command=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env -u XDG_DATA_HOME -u SIPPKART_DRIVES -u SIPPKART_PRINTER HOME="$home")
as_user() {
    "${user_command[@]}" "$@"
}

e2e_start_xvfb
# The program, run as nobody, writes its ready reports into a file of its own.
e2e_new_ready_file
chown nobody:nogroup "$e2e_ready_file"
(cd "$home" && exec "${user_command[@]}" SIPPKART_SCALE=1 SIPPKART_READY_REPORT="$e2e_ready_file" \
    "$root/usr/bin/sippkart") >"$e2e_tmp/stdout.txt" 2>"$e2e_tmp/stderr.txt" &
e2e_program_pid=$!
e2e_find_window
e2e_expect_screen main
[ "$(readlink "/proc/$e2e_program_pid/exe")" = "$own/SIPPKART.EXE" ] ||
    e2e_fail "the program runs from $(readlink "/proc/$e2e_program_pid/exe"), not from $own"
[ "$(stat -c %U "/proc/$e2e_program_pid")" = nobody ] || e2e_fail "the program does not run as nobody"
echo "ok: /usr/bin/sippkart started the program from $own as nobody"

e2e_click 605 395 # SAVE
e2e_click 300 277 # the file field
e2e_type familie
e2e_key Return
e2e_click 215 235 # the disk icon
e2e_expect_screen main
end=$((SECONDS + $(e2e_stretched_seconds 10)))
until [ -f "$own/FAMILIE" ]; do
    [ "$SECONDS" -le "$end" ] || e2e_fail "the save did not land in $own"
    sleep 0.1
done
e2e_click 605 430 # END
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"
[ "$(stat -c %U "$own/FAMILIE")" = nobody ] || e2e_fail "the address file does not belong to the user"
[ -z "$(find "$root" -name FAMILIE)" ] || e2e_fail "the save landed in the installed tree"
echo "ok: the address file was saved as ~/.local/share/sippkart/FAMILIE"

as_user "$root/usr/bin/sippkart-wandler" --help >"$e2e_tmp/help.txt" ||
    e2e_fail "sippkart-wandler --help failed"
head -1 "$e2e_tmp/help.txt" | grep -q "^Usage: sippkart-wandler export " ||
    e2e_fail "sippkart-wandler --help: $(head -1 "$e2e_tmp/help.txt")"
as_user "$root/usr/bin/sippkart-wandler" export --to csv "$own/FAMILIE" >"$e2e_tmp/familie.csv" ||
    e2e_fail "sippkart-wandler could not export the saved file"
head -1 "$e2e_tmp/familie.csv" | grep -q "^ID," || e2e_fail "the export has no header row"
echo "ok: sippkart-wandler --help, and an export of the saved file"

for page in sippkart sippkart-install sippkart-wandler; do
    MANWIDTH=80 man --warnings=w -P cat -l "$root/usr/share/man/man1/$page.1.gz" \
        >"$e2e_tmp/$page.txt" 2>"$e2e_tmp/$page.err" || e2e_fail "man -l $page.1.gz failed"
    [ ! -s "$e2e_tmp/$page.err" ] || e2e_fail "man -l $page.1.gz warns: $(cat "$e2e_tmp/$page.err")"
    grep -q "^NAME" "$e2e_tmp/$page.txt" || e2e_fail "man -l $page.1.gz shows no page"
done
grep -qE "sippkart-wandler +- +convert" "$e2e_tmp/sippkart-wandler.txt" ||
    e2e_fail "man -l shows another page for sippkart-wandler"
echo "ok: man -l shows the installed manual pages without warnings"

# An upgrade: the same package with a changed program and a higher version.
upgrade=$e2e_tmp/upgrade
dpkg-deb -R "$package" "$upgrade"
printf 'upgraded' >>"$upgrade/usr/lib/sippkart/SIPPKART.EXE"
sed -i "s/^Version: .*/Version: ${version}+upgrade/" "$upgrade/DEBIAN/control"
dpkg-deb --root-owner-group -Znone --build "$upgrade" "$e2e_tmp/upgrade.deb" >/dev/null
dpkg_in_root -i "$e2e_tmp/upgrade.deb"
cp "$own/FAMILIE" "$e2e_tmp/familie-before"
as_user env -u DISPLAY SDL_VIDEODRIVER=x11 "$root/usr/bin/sippkart" \
    >"$e2e_tmp/after-upgrade.txt" 2>&1 </dev/null || e2e_fail "the start after the upgrade failed"
grep -q "FEHLER: SORRY, MAUS UND VGA ERFORDERLICH" "$e2e_tmp/after-upgrade.txt" ||
    e2e_fail "the program did not run after the upgrade: $(cat "$e2e_tmp/after-upgrade.txt")"
cmp -s "$root/usr/lib/sippkart/SIPPKART.EXE" "$own/SIPPKART.EXE" ||
    e2e_fail "the start after the upgrade kept the old program"
cmp -s "$e2e_tmp/familie-before" "$own/FAMILIE" || e2e_fail "the upgrade changed the user's file"
echo "ok: the start after an upgrade runs the new program, the user's file stays"

dpkg_in_root -r sippkart
[ ! -e "$root/usr/bin/sippkart" ] && [ ! -e "$root/usr/lib/sippkart" ] ||
    e2e_fail "dpkg -r left the programs"
[ -f "$own/FAMILIE" ] && cmp -s "$e2e_tmp/familie-before" "$own/FAMILIE" ||
    e2e_fail "dpkg -r took the user's file"
echo "ok: dpkg -r removed the package and left ~/.local/share/sippkart/FAMILIE"
echo "PASS"
