#!/usr/bin/env bash
# The outside parsers that the converter's tests read its output with:
# Debian's python3-vobject (vCard 3.0), libgedcom-perl (GEDCOM 5.5.1) and
# python3-icalendar with python3-dateutil (the birthday calendar), and
# ical.js from the npm registry (vCard 4.0 and the birthday calendar),
# installed into the build folder; and the programs a person opens it in,
# Debian's gramps (genealogy, run without a display), khard (address book on
# a folder of vCards) and graphviz (dot draws the family graph, its boxes in
# DejaVu Sans); and radicale (a CardDAV server) with vdirsyncer and curl,
# which sync a folder of vCards to it.
# Sourced by test.sh after setup.sh.
converter_packages=(python3-vobject libgedcom-perl python3-icalendar python3-dateutil gramps khard
    graphviz fonts-dejavu-core radicale vdirsyncer curl)
command -v node >/dev/null || converter_packages+=(nodejs)
command -v npm >/dev/null || converter_packages+=(npm)
source "$(dirname "${BASH_SOURCE[0]}")/install_packages.sh"
install_missing_packages "${converter_packages[@]}"

# Both the build and the sanitizer build's tests use this one folder.
export SIPPKART_NPM_DIR="$build_dir/npm"
if [ ! -f "$SIPPKART_NPM_DIR/node_modules/ical.js/package.json" ]; then
    npm install --prefix "$SIPPKART_NPM_DIR" --no-audit --no-fund --no-save --silent ical.js@2.2.1
fi
