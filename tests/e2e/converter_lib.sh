#!/usr/bin/env bash
# Helpers of the converter's command tests: a temporary working folder that is
# removed at the end, and failing with a message. Settings (from ctest):
# WANDLER, the program; SAMPLE_FILE, the tool that writes a family's address
# file with the program's own rules; CONVERTER_BUILD_DIR, the build.
set -euo pipefail

work=$(mktemp -d /tmp/sippkart-wandler-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the test: 0 when nothing failed.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}

# A python that sees Debian's packages (python3-vobject), whatever else is first on PATH.
debian_python=/usr/bin/python3
