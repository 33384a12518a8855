#!/usr/bin/env bash
# Installing for the desktop as a person would: cmake --install into a prefix
# inside the home (with a space in its name, as a person may choose) puts the
# program files, the launchers, the menu entry and its icon, the metadata,
# the manual pages and the completion in place; the menu entry and the
# metadata pass the desktop's validators; the sippkart launcher then starts
# the main program under X, with the home as drive C:, from the user's own
# program directory ~/.local/share/sippkart, in a window whose class is the
# one the menu entry names; a save lands there, and END ends it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

[ -n "${SIPPKART_BUILD_DIR:-}" ] || { echo "SIPPKART_BUILD_DIR is not set" >&2; exit 2; }
e2e_setup
prefix="$e2e_tmp/home/my apps"
cmake --install "$SIPPKART_BUILD_DIR" --prefix "$prefix" >"$e2e_tmp/install.log" 2>&1 ||
    { cat "$e2e_tmp/install.log" >&2; e2e_fail "cmake --install failed"; }

for file in bin/sippkart bin/sippkart-install bin/sippkart-wandler lib/sippkart/SIPPKART.EXE; do
    [ -x "$prefix/$file" ] || e2e_fail "$file is not installed as a program"
done
[ -s "$prefix/lib/sippkart/SIPPKART.ICN" ] || e2e_fail "the icon file is not installed"
for file in share/man/man1/sippkart.1 share/man/man1/sippkart-install.1 \
    share/man/man1/sippkart-wandler.1 share/bash-completion/completions/sippkart-wandler; do
    [ -s "$prefix/$file" ] || e2e_fail "$file is not installed"
done
echo "ok: program files under lib/sippkart, launchers in bin, manual pages, completion"

# The converter's launcher names itself by its own name.
"$prefix/bin/sippkart-wandler" --help >"$e2e_tmp/wandler-help.txt" ||
    e2e_fail "sippkart-wandler --help failed"
head -1 "$e2e_tmp/wandler-help.txt" | grep -q "^Usage: sippkart-wandler export " ||
    e2e_fail "sippkart-wandler --help: $(head -1 "$e2e_tmp/wandler-help.txt")"
echo "ok: sippkart-wandler runs the converter"

entry="$prefix/share/applications/sippkart.desktop"
[ -f "$entry" ] || e2e_fail "no menu entry"
grep -qx "Exec=\"$prefix/bin/sippkart\"" "$entry" ||
    e2e_fail "the menu entry does not start the installed launcher: $(grep '^Exec=' "$entry")"
grep -qx "Icon=sippkart" "$entry" || e2e_fail "the menu entry names no icon sippkart"
grep -qx "Type=Application" "$entry" || e2e_fail "the menu entry is no application"
grep -qx "StartupWMClass=sippkart" "$entry" ||
    e2e_fail "the menu entry names no window class sippkart: $(grep '^StartupWMClass=' "$entry")"
echo "ok: the menu entry starts $prefix/bin/sippkart"
desktop-file-validate "$entry" || e2e_fail "desktop-file-validate finds fault with the menu entry"
metainfo="$prefix/share/metainfo/io.github.sippkart.SippKart.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$e2e_tmp/appstream.txt" 2>&1 ||
    { cat "$e2e_tmp/appstream.txt" >&2; e2e_fail "appstreamcli finds fault with the metadata"; }
echo "ok: desktop-file-validate and appstreamcli validate pass"

# The icons, read by ImageMagick: the LIST sheet, enlarged by size / 32 inside
# a margin of the same, on a transparent square.
for size in 32 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/sippkart.png"
    [ "$(identify -format '%w x %h' "$png")" = "$size x $size" ] ||
        e2e_fail "the ${size} x ${size} icon is not a $size x $size picture"
    factor=$((size / 32))
    [ "$(convert "$png" -format '%[fx:p{0,0}.a]' info:)" = 0 ] ||
        e2e_fail "the ${size} x ${size} icon's corner is not transparent"
    e2e_expect_pixel "$png" $((factor * 11)) $((factor * 9)) "255,255,255" "the sheet of the ${size} icon"
done

if [ ! -x "$prefix/lib/sippkart/INSTALL.EXE" ]; then
    if "$prefix/bin/sippkart-install" 2>"$e2e_tmp/install-launcher.txt"; then
        e2e_fail "sippkart-install succeeded without INSTALL.EXE"
    fi
    grep -q "INSTALL.EXE is missing" "$e2e_tmp/install-launcher.txt" ||
        e2e_fail "sippkart-install did not say that INSTALL.EXE is missing"
    echo "ok: sippkart-install says that INSTALL.EXE is missing"
fi

# The launcher, started from elsewhere, with no drive mapping of its own.
e2e_start_xvfb
e2e_new_ready_file
(
    cd / &&
        exec env -u SIPPKART_DRIVES -u XDG_DATA_HOME HOME="$e2e_tmp/home" \
            SIPPKART_PRINTER="$e2e_tmp/printer.out" \
            SIPPKART_SCALE=1 SIPPKART_READY_REPORT="$e2e_ready_file" "$prefix/bin/sippkart"
) >"$e2e_tmp/stdout.txt" 2>"$e2e_tmp/stderr.txt" &
e2e_program_pid=$!
e2e_find_window
e2e_expect_screen main
echo "ok: the launcher started the main program"

# The window as task bars and docks know it: its class, both parts, is the
# one the menu entry names, and its icon name the program's.
wm_class=$(xprop -id "$e2e_window" WM_CLASS)
[ "$wm_class" = 'WM_CLASS(STRING) = "sippkart", "sippkart"' ] ||
    e2e_fail "the window's class is not the menu entry's sippkart: $wm_class"
icon_names=$(xprop -id "$e2e_window" _NET_WM_ICON_NAME WM_ICON_NAME)
[ "$icon_names" = '_NET_WM_ICON_NAME(UTF8_STRING) = "SippKart"
WM_ICON_NAME(STRING) = "SippKart"' ] || e2e_fail "the window's icon name is not SippKart: $icon_names"
echo "ok: the window's class is sippkart, as the menu entry's StartupWMClass, its icon name SippKart"

# A save lands in the user's own program directory, inside the home that is
# drive C:, which holds a copy of the program.
own="$e2e_tmp/home/.local/share/sippkart"
[ -f "$own/SIPPKART.EXE" ] && [ ! -L "$own/SIPPKART.EXE" ] ||
    e2e_fail "no copy of the program in $own"
[ "$(readlink "/proc/$e2e_program_pid/exe")" = "$own/SIPPKART.EXE" ] ||
    e2e_fail "the program runs from $(readlink "/proc/$e2e_program_pid/exe"), not from $own"
e2e_click 605 395
e2e_click 300 277
e2e_type leer
e2e_key Return
e2e_click 215 235
e2e_expect_screen main
e2e_click 605 430
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"
[ -f "$own/LEER" ] || e2e_fail "the save did not land in $own"
[ ! -e "$prefix/lib/sippkart/LEER" ] || e2e_fail "the save landed beside the installed program"
grep -q "R A D O Z I Z E" "$e2e_tmp/stdout.txt" || e2e_fail "no closing screen"
echo "ok: saved in ~/.local/share/sippkart, ended by END with the closing screen"
echo "PASS"
