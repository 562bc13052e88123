#!/usr/bin/env bash
# Installs the Debian packages Corvana builds and tests with. Idempotent: quiet when all is there.
set -euo pipefail

packages=(
    # toolchain
    cmake ninja-build g++ clang-14 clang-format ccache pkg-config python3
    # foundation
    libglib2.0-dev libicu-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcurl4-openssl-dev
    libpugixml-dev dbus xdg-utils
    # the optimised program's allocator
    libjemalloc-dev
    # simulated service (salted password hashes), the tests' HTTPS server and the signature check of
    # updates; the updates' payloads are unpacked with libarchive; openssl makes a build's test key and
    # signs release folders
    libssl-dev libarchive-dev openssl
    # client base: the keychain over the Secret Service; its tests run a real keyring
    libsecret-1-dev gnome-keyring libsecret-tools
    # kit drawing and text, render
    libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev fontconfig fonts-inter
    fonts-noto-color-emoji
    # display: real windows; the end-to-end test runs them under a virtual X server
    libgtk-3-dev xvfb xdotool x11-apps
    # the accessibility bus (AT-SPI) the windows' views are exported to; its tests read them back
    at-spi2-core
    # the X11 extras: window list, screen pictures and capture streams, injected input
    libxcb1-dev libxcb-xtest0-dev libxcb-shm0-dev libxcb-damage0-dev libxcb-shape0-dev
    # media: GStreamer and the run-time plugins (test sources, level, text overlay, cameras, PulseAudio,
    # PipeWire); the media tests run a private PulseAudio server
    libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    gstreamer1.0-x gstreamer1.0-pulseaudio gstreamer1.0-pipewire pulseaudio
    # computer sound: the sound server's virtual output (libpulse; PipeWire through pipewire-pulse)
    libpulse-dev
    # the tray item
    libayatana-appindicator3-dev
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev python3-kiwisolver
    # the end-to-end tests: the accessibility bus and its client library, XTest input, a window manager
    libatspi2.0-dev libxtst-dev openbox
    # the share road splits the virtual screen into two monitors
    x11-xserver-utils
    # a second program that reads what the app copied to the clipboard
    xclip
    # fuzz/run.sh: libFuzzer's runtime for clang-14
    libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Corvana needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
