#!/usr/bin/env bash
# Installs what is missing, builds, and starts the designer (with a document when given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/build.sh" --target vantu-barcode
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: start it under a desktop session or with xvfb-run." >&2
fi
args=()
for a in "$@"; do
  # Documents named relative to where the command was typed.
  if [ -e "$a" ]; then args+=("$(cd "$(dirname "$a")" && pwd)/$(basename "$a")"); else args+=("$a"); fi
done
exec "$root/build/app/vantu-barcode" "${args[@]}"
