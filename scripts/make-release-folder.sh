#!/usr/bin/env bash
# Makes a release folder from a build: the installer program, the application to install under
# toInstall/Corvana (bin/ with the program, its menu-bar helper and its privileged helper,
# share/corvana/resources), and a manifest of the payload's SHA-256 digests with its Ed25519 signature,
# which the installer checks before it replaces anything.
#
# Usage: scripts/make-release-folder.sh [--test-release] [--key <signing key file>] <build folder> <release folder>
#   build folder: a release build (build/release), or any build that holds the programs;
#   signing key file: the base64 of the 32-byte Ed25519 private key of releases, by default
#   $CORVANA_RELEASE_SIGNING_KEY. Its public half must be the key the build trusts
#   (CORVANA_UPDATE_PUBLIC_KEY_FILE when it was configured).
#   --test-release: the build trusts its own test key (it was configured without a release key); the
#   folder is signed with that key, <build folder>/update-signing/test-signing-key unless --key names
#   it. Without this, a build that trusts a test key is refused.
set -euo pipefail
cd "$(dirname "$0")/.."

test_release=0
key="${CORVANA_RELEASE_SIGNING_KEY:-}"
positional=()
while [ $# -gt 0 ]; do
    case "$1" in
    --test-release) test_release=1 ;;
    --key) key="${2:?--key needs a file}"; shift ;;
    --*) echo "Unknown option $1" >&2; exit 2 ;;
    *) positional+=("$1") ;;
    esac
    shift
done
[ ${#positional[@]} -ge 2 ] || { echo "Usage: $0 [--test-release] [--key <file>] <build folder> <release folder>" >&2; exit 2; }
[ ${#positional[@]} -le 3 ] || { echo "Too many arguments" >&2; exit 2; }
build=$(realpath "${positional[0]}")
release="${positional[1]}"
[ ${#positional[@]} -lt 3 ] || key="${positional[2]}"

signing="$build/update-signing"
[ -f "$signing/public-key" ] || { echo "No $signing/public-key (configure the build first)" >&2; exit 1; }
if [ -f "$signing/test-key" ] && [ $test_release -eq 0 ]; then
    echo "The build trusts its own test key: configure it with -DCORVANA_UPDATE_PUBLIC_KEY_FILE=<release public key>," >&2
    echo "or make a test release with --test-release" >&2
    exit 1
fi
if [ -z "$key" ] && [ $test_release -eq 1 ]; then
    key="$signing/test-signing-key"
fi
[ -n "$key" ] || { echo "No signing key: give --key <file> or \$CORVANA_RELEASE_SIGNING_KEY" >&2; exit 1; }
[ -f "$key" ] || { echo "No signing key at $key" >&2; exit 1; }

program="$build/app/shell/corvana"
menu="$build/app/shell/corvana-menu"
helper="$build/app/shell/com.corvananet.PrivilegedHelper"
installer="$build/installer/corvana-installer"
for file in "$program" "$menu" "$helper" "$helper.version" "$installer"; do
    [ -f "$file" ] || { echo "No $file (build the programs first)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
# The private key as openssl reads it: the raw 32 bytes behind the DER prefix of an Ed25519 key.
{ printf '\x30\x2e\x02\x01\x00\x30\x05\x06\x03\x2b\x65\x70\x04\x22\x04\x20'; tr -d ' \n\r\t' <"$key" | base64 -d; } >"$work/key.der"
openssl pkey -inform DER -in "$work/key.der" -out "$work/key.pem" 2>/dev/null ||
    { echo "The signing key at $key is not the base64 of an Ed25519 private key" >&2; exit 1; }
public=$(openssl pkey -in "$work/key.pem" -pubout -outform DER | tail -c 32 | base64 -w0)
if [ "$public" != "$(tr -d ' \n\r\t' <"$signing/public-key")" ]; then
    echo "The signing key at $key is not the one the build trusts ($signing/public-key)" >&2
    exit 1
fi

rm -rf "$release"
payload="$release/toInstall/Corvana"
mkdir -p "$payload/bin" "$payload/share/corvana"
cp "$installer" "$release/corvana-installer"
cp "$program" "$menu" "$helper" "$helper.version" "$payload/bin/"
cp -R resources "$payload/share/corvana/resources"
# The modes the installer gives them: programs 0755, everything else 0644.
find "$payload" -type d -exec chmod 0755 {} +
find "$payload" -type f -exec chmod 0644 {} +
chmod 0755 "$payload/bin/corvana" "$payload/bin/corvana-menu" "$payload/bin/com.corvananet.PrivilegedHelper"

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

# The signature: Ed25519 over the manifest's bytes, in base64.
openssl pkeyutl -sign -inkey "$work/key.pem" -rawin -in "$release/manifest.json" | base64 -w0 >"$release/manifest.json.sig"
if [ $test_release -eq 1 ]; then
    echo "Test release folder made at $release (signed with a test key: not for users)"
else
    echo "Release folder made at $release"
fi
