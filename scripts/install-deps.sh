#!/usr/bin/env bash
# Installs every Debian 12 package the kiosk needs to build, run and test.
# Run as root. Safe to run again: apt skips what is already there.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang lld git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools
  libqt6sql6-ibase libqt6opengl6-dev qt6-svg-dev
  qt6-qpa-plugins libgl-dev
  # Qt's own texts of the standard dialog buttons
  qt6-translations-l10n
  # media
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-tools
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-x gstreamer1.0-plugins-base-apps
  ffmpeg
  # screen recording: FFmpeg's libraries, X11 shared-memory capture and pointer, the sound
  # input's level (libpulse), and the PulseAudio server whose null sink the tests record
  libavdevice-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libxext-dev libxfixes-dev libpulse-dev pulseaudio pulseaudio-utils
  # X11 and the virtual display
  libx11-dev xvfb xdotool x11-utils x11-apps imagemagick
  # database
  firebird3.0-server firebird3.0-utils firebird-dev
  # the Firebird test service finds its listening process with ss and ps
  iproute2 procps
  # mail, printing, spreadsheets
  libcurl4-openssl-dev openssl ca-certificates python3-aiosmtpd
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  libxlsxwriter-dev python3-openpyxl
  # accessibility tests
  at-spi2-core gir1.2-atspi-2.0 python3-pyatspi python3-gi dbus dbus-bin
  # uninstaller: the Windows build and its run under Wine (a private ru_RU locale from
  # locales' sources), the Debian package (dpkg-shlibdeps, lintian)
  g++-mingw-w64-x86-64 wine64 locales dpkg-dev lintian
  # fonts so Cyrillic and Georgian render
  fonts-dejavu-core fonts-noto-core
  # game launch: Windows games through Wine; the Windows test game is cross-built
  wine64 gcc-mingw-w64-x86-64-win32
  # staff access and lockdown: the private bus of the fake logind, keys sent to the test display
  dbus-daemon xdotool
  # the console-switch keys read back from the keymap; full screen under a window manager
  x11-xkb-utils openbox
  # discount cards: contactless readers through PC/SC, and the virtual reader the tests use
  pcscd libpcsclite-dev vsmartcard-vpcd
)

export DEBIAN_FRONTEND=noninteractive
# Only what is really missing is installed, so a machine that has everything never
# needs the network. Every name here must be a real package, not a virtual one: a
# virtual name never shows as installed and would send every run to the network.
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  # firebird3.0-server asks for a SYSDBA password; let it generate one.
  echo "firebird3.0-server shared/firebird/enabled boolean true" | debconf-set-selections || true
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
