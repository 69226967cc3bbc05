#!/usr/bin/env bash
# Compiles the Windows-only code (the registry, the printer layer without CUPS) with the mingw-w64 cross compiler as a syntax check:
# it cannot run here, but it must keep building. Exits 77 (skipped) without the compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=${VANTU_MINGW_CXX:-x86_64-w64-mingw32-g++}
if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "$compiler is not installed; skipped"
  exit 77
fi
sources=(app/WinRegistry.cpp printing/Printers.cpp)
for source in "${sources[@]}"; do
  "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I. "$source"
done
echo "Windows sources compile: ${sources[*]}"
