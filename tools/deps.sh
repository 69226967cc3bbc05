#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; does nothing
# when they are all there already. `file` lets cpack read the package's library dependencies;
# the mingw-w64 compiler checks the Windows registry code (tools/check-windows.sh).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libpugixml-dev libgsf-1-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libzxing-dev zbar-tools dmtx-utils
  # Rasterises and reads back the print job's PDF in the tests.
  poppler-utils
  # Printers, their resolution and media, and print jobs (libcups); the printing tests start a
  # private print server of their own.
  libcups2-dev cups-daemon cups-client
  libzint-dev libqrencode-dev libdmtx-dev
  fonts-noto-core fonts-dejavu-core
  # Regenerates the .xlsx, .ods and .csv import fixtures (standard library only).
  python3
  file desktop-file-utils qt6-translations-l10n xdg-utils
  g++-mingw-w64-x86-64
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
