#!/usr/bin/env bash
# Builds Corvana for running and starts it on its embedded simulated service.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/shell/corvana "$@"
