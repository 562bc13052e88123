#!/usr/bin/env bash
# Builds Corvana for running, installs its desktop entry for the user, and starts it on its embedded
# simulated service. Arguments go to the program (qvxb: URLs to open).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release
# qvxb: links open in this build (the running one, or a new one when none runs).
scripts/install-desktop-entry.sh build/release/app/shell/corvana
exec build/release/app/shell/corvana "$@"
