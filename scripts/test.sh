#!/usr/bin/env bash
# Builds Corvana with the sanitizers and runs every test, in a fresh temporary home with its own
# D-Bus session bus: the unit tests side by side, then the end-to-end roads side by side, each on a
# private desktop of its own, then a check that no program of the build that the tests started is still
# running. Every test runs once: one that fails fails the run. Exits non-zero on any failure; the last
# lines are CTest's summary of the roads and the check's verdict.
#
# CORVANA_BUILD_JOBS limits the build's jobs and CORVANA_E2E_JOBS the roads that run at once (by
# default half the machine's cores, at least four). Arguments are passed on to both CTest runs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# Where ccache is installed, the build uses it (cmake/CorvanaToolchain.cmake). Paths are hashed
# relative to this clone and its folder is not hashed, so a clone in another folder builds from what
# earlier builds on this machine left in the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

cmake --preset debug >/dev/null
cmake --build --preset debug ${CORVANA_BUILD_JOBS:+-j "$CORVANA_BUILD_JOBS"} -- -k 0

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
# Every process the tests start carries the run's name, which the check at the end looks for.
export CORVANA_TEST_RUN="${home##*/}"

cores=$(nproc 2>/dev/null || echo 8)
roads=${CORVANA_E2E_JOBS:-$((cores / 2 > 4 ? cores / 2 : 4))}
# The unit tests share one Secret Service on the run's bus. It starts, as D-Bus would start it on
# demand, before any test asks for it, so that no test's start races another's for it. Each test
# process keeps its own folder under the temporary folder when one of its tests failed (and names it),
# and removes it otherwise.
dbus-run-session -- sh -c '
    cores=$1 roads=$2
    shift 2
    gnome-keyring-daemon --start --foreground --components=secrets >"$XDG_RUNTIME_DIR/keyring.log" 2>&1 &
    keyring=$! tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ] || ! kill -0 "$keyring" 2>/dev/null; then
            echo "The Secret Service did not start:" >&2
            cat "$XDG_RUNTIME_DIR/keyring.log" >&2
            exit 1
        fi
        sleep 0.05
    done
    status=0
    ctest --preset debug --parallel "$cores" --label-exclude e2e "$@" || status=$?
    ctest --preset debug --parallel "$roads" --label-regex e2e "$@" || status=$?
    build/debug/tests/e2e/corvana-e2e-leftovers build/debug || status=$?
    kill "$keyring" 2>/dev/null
    exit $status' sh "$cores" "$roads" "$@"
