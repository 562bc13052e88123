#!/usr/bin/env bash
# Makes a release folder from a build: the installer program, the application to install under
# toInstall/Corvana (bin/ with the program and its privileged helper, share/corvana/resources), and a
# manifest of the payload's SHA-256 digests with its Ed25519 signature, which the installer checks
# before it replaces anything.
#
# Usage: scripts/make-release-folder.sh <build folder> <release folder> [signing key file]
#   build folder: a release build (build/release), or any build that holds the programs;
#   signing key file: the base64 of a 32-byte Ed25519 private key, by default
#   $CORVANA_RELEASE_SIGNING_KEY, else the demonstration key the simulated update service uses.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:?build folder}")
release="${2:?release folder}"
key="${3:-${CORVANA_RELEASE_SIGNING_KEY:-tests/e2e/update-world/demo-signing-key}}"

program="$build/app/shell/corvana"
helper="$build/app/shell/com.corvananet.PrivilegedHelper"
installer="$build/installer/corvana-installer"
for file in "$program" "$helper" "$helper.version" "$installer"; do
    [ -f "$file" ] || { echo "No $file (build the programs first)" >&2; exit 1; }
done
[ -f "$key" ] || { echo "No signing key at $key" >&2; exit 1; }

rm -rf "$release"
payload="$release/toInstall/Corvana"
mkdir -p "$payload/bin" "$payload/share/corvana"
cp "$installer" "$release/corvana-installer"
cp "$program" "$helper" "$helper.version" "$payload/bin/"
if [ -f "$build/menulet/corvana-menulet" ]; then
    cp "$build/menulet/corvana-menulet" "$payload/bin/"
fi
cp -R resources "$payload/share/corvana/resources"

# The manifest: every file of the payload by its path, with its digest; nothing else may be there.
(
    cd "$payload"
    printf '{\n  "files": {\n'
    first=1
    while IFS= read -r -d '' file; do
        path="${file#./}"
        digest=$(sha256sum -- "$file" | cut -d' ' -f1)
        # Paths as JSON strings: backslashes and quotes escaped.
        escaped=$(printf '%s' "$path" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g')
        [ $first -eq 1 ] || printf ',\n'
        printf '    "%s": "%s"' "$escaped" "$digest"
        first=0
    done < <(find . -type f -print0 | LC_ALL=C sort -z)
    printf '\n  }\n}\n'
) >"$release/manifest.json"
if find "$payload" ! -type f ! -type d | grep -q .; then
    echo "The payload holds something that is neither a file nor a folder" >&2
    exit 1
fi

# The signature: Ed25519 over the manifest's bytes, in base64, made with the raw private key.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ printf '\x30\x2e\x02\x01\x00\x30\x05\x06\x03\x2b\x65\x70\x04\x22\x04\x20'; base64 -d <"$key"; } >"$work/key.der"
openssl pkey -inform DER -in "$work/key.der" -out "$work/key.pem"
openssl pkeyutl -sign -inkey "$work/key.pem" -rawin -in "$release/manifest.json" | base64 -w0 >"$release/manifest.json.sig"
echo "Release folder made at $release"
