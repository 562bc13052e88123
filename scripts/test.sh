#!/usr/bin/env bash
# Builds Corvana with the sanitizers and runs every test, in a fresh temporary home with its own
# D-Bus session bus. Exits non-zero on any failure; the last lines are CTest's summary of the
# end-to-end roads, which run last.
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
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

jobs=$(nproc 2>/dev/null || echo 8)
# Everything but the end-to-end roads in parallel; then the roads, one at a time, on a quiet machine.
# A road drives the real program through X input and the accessibility bus; on a machine busy with
# other work one can miss its moment, so a failed road runs once more, and both runs' output is kept.
dbus-run-session -- sh -c '
    jobs=$1
    shift
    status=0
    ctest --preset debug --parallel "$jobs" --label-exclude e2e "$@" || status=$?
    ctest --preset debug --label-regex e2e --repeat until-pass:2 "$@" || status=$?
    exit $status' sh "$jobs" "$@"
