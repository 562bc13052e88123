#!/usr/bin/env bash
# Builds Corvana with the sanitizers and runs every test, in a fresh temporary home with its own
# D-Bus session bus. Exits non-zero on any failure; the last lines are CTest's summary of the
# end-to-end roads, which run last, and the unit tests that did not pass at their first run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset debug >/dev/null
cmake --build --preset debug -- -k 0

home=$(mktemp -d "${TMPDIR:-/tmp}/corvana-ci-XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache" "$home/runtime"
chmod 700 "$home/runtime"

export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime"
# The program's windows carry its own GTK theme unless the user names one; the tests check that theme.
unset GTK_THEME
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

jobs=$(nproc 2>/dev/null || echo 8)
failed_first="$home/unit-failed-first.log"
# Everything but the end-to-end roads in parallel; then the roads, one at a time, on a quiet machine.
# A test that drives real windows, buses or child processes can miss its moment on a machine busy with
# other work, so a failed test runs once more, and both runs' output is kept. The tests that needed a
# second run are named again at the end, where the summary is read.
dbus-run-session -- sh -c '
    jobs=$1 failed_first=$2
    shift 2
    status=0
    last_failed=build/debug/Testing/Temporary/LastTestsFailed.log
    if ! ctest --preset debug --parallel "$jobs" --label-exclude e2e "$@"; then
        if cp "$last_failed" "$failed_first"; then
            echo "Running the unit tests that failed once more:"
            ctest --preset debug --rerun-failed --output-on-failure "$@" || status=$?
        else
            status=1
        fi
    fi
    ctest --preset debug --label-regex e2e --repeat until-pass:2 "$@" || status=$?
    if [ -s "$failed_first" ]; then
        echo "Unit tests that failed at their first run (number:name):"
        sed "s/^/    /" "$failed_first"
        [ "$status" -eq 0 ] && echo "    each passed at its second run"
    fi
    exit $status' sh "$jobs" "$failed_first" "$@"
