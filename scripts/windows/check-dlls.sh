#!/bin/bash
# Checks that a folder of Windows programs brings exactly the DLLs it needs: each DLL
# that one of its .exe or .dll files imports is either in the folder tree itself or one
# that every 64-bit Windows 10 or 11 has, and each DLL beside the programs (plugins are
# loaded by name, not imported) is imported by one of them. Prints what is wrong and fails.
#
#   scripts/windows/check-dlls.sh FOLDER
set -euo pipefail
folder=$1

# Windows' own DLLs that the program, Qt and the MinGW runtime import.
system="advapi32 authz comdlg32 d3d11 d3d12 d3d9 dwmapi dwrite dxgi gdi32 imm32 kernel32 mpr
msvcrt netapi32 ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version winmm
ws2_32 wtsapi32"

shipped=$(find "$folder" -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]')
missing=""
imported=""
while read -r binary; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]'); do
        imported="$imported $dll"
        case "$dll" in api-ms-win-*) continue ;; esac
        if ! grep -qxF "$dll" <<<"$shipped" && ! grep -qwF "${dll%.dll}" <<<"$system"; then
            missing="$missing ${binary#"$folder"/}:$dll"
        fi
    done
done < <(find "$folder" \( -iname '*.exe' -o -iname '*.dll' \))
unused=""
for dll in $(find "$folder" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]'); do
    grep -qwF "$dll" <<<"$imported" || unused="$unused $dll"
done
[ -z "$missing" ] || echo "check-dlls: DLLs that are neither shipped nor part of Windows:$missing" >&2
[ -z "$unused" ] || echo "check-dlls: DLLs shipped that nothing imports:$unused" >&2
[ -z "$missing$unused" ] || exit 1
echo "check-dlls: the DLLs shipped are exactly those imported that Windows lacks"
