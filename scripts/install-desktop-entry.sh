#!/usr/bin/env bash
# Installs Corvana's desktop entry and icon for the current user and makes Corvana the handler of
# qvxb: links. Usage: scripts/install-desktop-entry.sh [path of the corvana program]
# (default: the release build). Honours XDG_DATA_HOME; idempotent.
set -euo pipefail
cd "$(dirname "$0")/.."

program=$(realpath "${1:-build/release/app/shell/corvana}")
[ -x "$program" ] || { echo "No corvana program at $program (build it first)" >&2; exit 1; }

data="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data/applications" "$data/icons/hicolor/scalable/apps"

# The program's path as Exec's first argument: as it stands when it is plain (the simplest launchers
# split Exec on spaces and know no quoting), else quoted: \ " ` $ take a backslash inside the quotes,
# then every backslash is doubled as a desktop entry's string value wants, and % is doubled for Exec.
if [[ "$program" =~ ^[A-Za-z0-9/._+-]+$ ]]; then
    exec_path="$program"
else
    exec_path="\"$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')\""
fi
# sed's replacement text wants its own & \ and | escaped.
replacement=$(printf '%s' "$exec_path" | sed -e 's/[&\\|]/\\&/g')
sed -e "s|@EXEC@|$replacement|" resources/desktop/corvana.desktop.in >"$data/applications/corvana.desktop.tmp"
mv "$data/applications/corvana.desktop.tmp" "$data/applications/corvana.desktop"
cp resources/desktop/corvana.svg "$data/icons/hicolor/scalable/apps/corvana.svg"

if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$data/applications" || true
fi
xdg-mime default corvana.desktop x-scheme-handler/qvxb
