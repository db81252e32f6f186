#!/bin/bash
# The setup and the MSI as an administrator meets them, under Wine: the MSI's tables, and
# for each package, in a fresh Wine prefix, a silent install of an older version, a
# silent install of a newer one over it (one "Apps & Features" entry afterwards, of the
# newer version, and no file that only the older one had), the older one over the newer
# one refused, a silent removal that leaves no file, Start-menu entry or registry entry,
# a silent install into a folder of the administrator's choice, which the next version
# finds, and the next version told another folder, which wins.
#
#   tests/windows/packages.sh ZIP OLD_FOLDER NEW_FOLDER
#
# ZIP is the portable zip of the newer version: the installed files are compared with
# its folder Zellora/. Each FOLDER holds zellora-<version>-setup.exe and
# zellora-<version>-x64.msi of one version; the older packages must have a file that the
# newer ones lack (scripts/package-windows.sh adds one), so that leftovers would show.
# Run by scripts/package-windows.sh.
set -euo pipefail
zip=$(realpath "$1")
old=$(realpath "$2")
new=$(realpath "$3")
. "$(dirname "$0")/winesession.sh"
# msiinfo export writes the binary columns of a table into files beside itself.
cd "$work"

package() { # package FOLDER KIND: the one setup.exe or x64.msi in FOLDER
    local found
    found=$(find "$1" -maxdepth 1 -name "zellora-*-$2" | head -n 2)
    [ "$(echo "$found" | wc -l)" = 1 ] && [ -n "$found" ] || fail "not one zellora-*-$2 in $1"
    echo "$found"
}
version_of() { basename "$1" | sed 's/^zellora-\([^-]*\)-.*$/\1/'; }
old_version=$(version_of "$(package "$old" setup.exe)")
new_version=$(version_of "$(package "$new" setup.exe)")

mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip"
(cd "$work/zip/Zellora" && find . -type f | sort) >"$work/new-files"

# The file version in a program's or DLL's version resource: VS_FIXEDFILEINFO, on a
# 4-byte boundary, its signature, the structure's version, then the file version's two
# halves, each a little-endian DWORD of two words, the higher one first in the version.
file_version() {
    perl -0777 -ne 'while (/\xbd\x04\xef\xfe/g) {
        my $at = pos() - 4;
        next if $at % 4;
        my ($high, $low) = unpack("V V", substr($_, $at + 8, 8));
        printf "%d.%d.%d.%d\n", $high >> 16, $high & 0xffff, $low >> 16, $low & 0xffff;
        last;
    }' "$1"
}
# The program's own version resource carries the version it was built as, which the
# older packages have (the newer ones are the same build under the next version).
[ "$(file_version "$work/zip/Zellora/zellora.exe")" = "$old_version.0" ] \
    || fail "zellora.exe's version resource says '$(file_version "$work/zip/Zellora/zellora.exe")', not $old_version.0"

# --- The MSI's tables ---------------------------------------------------------------
table() { msiinfo export "$1" "$2" | tail -n +4 | tr -d '\r'; }
# column MSI TABLE KEY N: column N of the row whose first column is KEY.
column() { table "$1" "$2" | awk -F '\t' -v key="$3" -v n="$4" '$1 == key { print $n }'; }
expect_property() {
    [ "$(column "$1" Property "$2" 2)" = "$3" ] || fail "$(basename "$1"): property $2 is '$(column "$1" Property "$2" 2)', not '$3'"
}
old_msi=$(package "$old" x64.msi)
new_msi=$(package "$new" x64.msi)
for msi in "$old_msi" "$new_msi"; do
    name=$(basename "$msi")
    expect_property "$msi" ProductName Zellora
    expect_property "$msi" ProductVersion "$(version_of "$msi")"
    expect_property "$msi" Manufacturer Zellora-Projekt
    expect_property "$msi" ALLUSERS 1
    expect_property "$msi" ARPNOMODIFY 1
    expect_property "$msi" ARPNOREPAIR 1
    expect_property "$msi" REBOOT ReallySuppress
    icon=$(column "$msi" Property ARPPRODUCTICON 2)
    [ -n "$icon" ] && table "$msi" Icon | cut -f 1 | grep -qxF "$icon" || fail "$name: ARPPRODUCTICON '$icon' is no icon of the package"
    # The upgrade code finds the installed versions: a newer one is removed, an older one
    # refused with a German message.
    upgrade=$(column "$msi" Property UpgradeCode 2)
    [ -n "$upgrade" ] || fail "$name: no UpgradeCode"
    table "$msi" Upgrade | awk -F '\t' -v code="$upgrade" -v version="$(version_of "$msi")" '
        $1 == code && $3 == version && $7 == "WIX_UPGRADE_DETECTED" { upgrade = 1 }
        $1 == code && $2 == version && $7 == "WIX_DOWNGRADE_DETECTED" { downgrade = 1 }
        END { exit !(upgrade && downgrade) }' || fail "$name: the Upgrade table does not find older and newer versions of $upgrade"
    table "$msi" LaunchCondition | grep -q $'^NOT WIX_DOWNGRADE_DETECTED\tEine neuere Version von Zellora ist bereits installiert' \
        || fail "$name: no German refusal of a downgrade"
    # The setup's installation, found by its "Apps & Features" entry, is named and refused.
    table "$msi" LaunchCondition | grep -q $'^Installed OR NOT SETUPINSTALLATION\tZellora \\[SETUPVERSION\\] ist mit dem Setup installiert, in \\[SETUPFOLDER\\]\\.' \
        || fail "$name: no German refusal that names a setup's installation"
    # Versioned files, so that Windows Installer replaces older ones by them: each with
    # the version of its own version resource.
    for file in zellora.exe zellora-start.exe Qt6Core.dll; do
        real=$(file_version "$work/zip/Zellora/$file")
        listed=$(table "$msi" File | awk -F '\t' -v name="$file" '$3 == name { print $5 }')
        [ -n "$real" ] && [ "$listed" = "$real" ] || fail "$name: $file has the version '$listed', its version resource '$real'"
    done
    # 64-bit components (msidbComponentAttributes64bit), or Windows Installer redirects
    # them to the 32-bit folders and registry.
    table "$msi" Component | awk -F '\t' '{ if (int($4 / 256) % 2 == 0) { print $1; bad = 1 } } END { exit bad }' \
        || fail "$name: components above not 64-bit"
    # The Start-menu entry starts a program of the package, in the installation folder.
    shortcut=$(table "$msi" Shortcut | awk -F '\t' '{ print $2 " " $3 " " $12 }')
    [ "$shortcut" = "ProgramMenuFolder Zellora INSTALLDIR" ] || fail "$name: Start-menu entries (folder, name, working folder): '$shortcut'"
    target=$(table "$msi" Shortcut | cut -f 5)
    program=$(column "$msi" File "$(echo "$target" | sed -n 's/^\[#\(.*\)\]$/\1/p')" 3)
    case "$program" in *.exe) ;; *) fail "$name: the Start-menu entry starts '$target', no program of the package" ;; esac
    # The entry's AppUserModelID, the running window's (desktop/relaunch.h); Wine keeps no
    # shortcut properties, so only the table shows it.
    [ "$(table "$msi" MsiShortcutProperty | cut -f 2-4)" = $'StartMenuEntry\t{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}, 5\tde.zellora.Zellora' ] \
        || fail "$name: the Start-menu entry has not the program's AppUserModelID"
done
[ "$(column "$old_msi" Property UpgradeCode 2)" = "$(column "$new_msi" Property UpgradeCode 2)" ] \
    || fail "the versions have different UpgradeCodes"
[ "$(column "$old_msi" Property ProductCode 2)" != "$(column "$new_msi" Property ProductCode 2)" ] \
    || fail "the versions have the same ProductCode"
# The size "Apps & Features" shows, in KiB: each file counted in whole KiB.
bytes=$(find "$work/zip/Zellora" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
files=$(wc -l <"$work/new-files")
size=$(column "$new_msi" Property ARPSIZE 2)
[ -n "$size" ] && [ "$size" -ge $((bytes / 1024)) ] && [ "$size" -le $((bytes / 1024 + files)) ] \
    || fail "ARPSIZE '$size' KiB for $bytes bytes in $files files"
echo "MSI tables: Property, Upgrade, LaunchCondition, Component, Shortcut as expected in both versions"

# --- Install, upgrade, refuse the downgrade, remove ---------------------------------
installed() { echo "$WINEPREFIX/drive_c/Program Files/Zellora"; }
school() { echo "$WINEPREFIX/drive_c/Schule/Zellora"; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The versions of the "Apps & Features" entries named Zellora, one line each.
entries() {
    "$wine64" reg query "$uninstall_key" /s | tr -d '\r' | awk -F '    ' '
        function flush() { if (name == "Zellora") print version; name = ""; version = "" }
        /^HKEY_/ { flush() }
        $2 == "DisplayName" { name = $4 }
        $2 == "DisplayVersion" { version = $4 }
        END { flush() }'
}
# The Start-menu entries in the prefix. A per-machine MSI's entry lands in the user's
# Start menu under Wine 8 (Windows puts it into the one of all users), the setup's in
# the one of all users: either counts, as long as there is exactly one.
shortcuts() { find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name Zellora.lnk; }

# expect_installed VERSION FILES [EXTRA]: one entry of VERSION, one Start-menu entry,
# and in the installation folder exactly the files listed in the file FILES (and EXTRA);
# without EXTRA, the same files as the zip's, byte for byte.
expect_installed() {
    [ "$(entries)" = "$1" ] || fail "'Apps & Features' entries of Zellora: '$(entries | tr '\n' ' ')', not just $1"
    [ "$(shortcuts | wc -l)" = 1 ] || fail "Start-menu entries: '$(shortcuts)'"
    { cat "$2"; [ -z "${3:-}" ] || echo "$3"; } | sort >"$work/expected"
    (cd "$(installed)" && find . -type f | sort) >"$work/actual"
    diff -u "$work/expected" "$work/actual" || fail "installed files of $1 not as expected"
    [ -n "${3:-}" ] || diff -rq -x uninstall.exe "$work/zip/Zellora" "$(installed)" \
        || fail "installed files of $1 differ from the zip's"
}
# in_school_folder VERSION: one entry of VERSION, installed into C:\Schule\Zellora alone.
in_school_folder() {
    [ "$(entries)" = "$1" ] || fail "'Apps & Features' entries of Zellora: '$(entries | tr '\n' ' ')', not just $1"
    [ -f "$(school)/$program" ] && [ ! -e "$(installed)" ] || fail "$1 not installed into C:\\Schule\\Zellora alone"
}
# removed [FOLDER]: no entry, no Start-menu entry, and FOLDER (the default one without) gone.
removed() { [ -z "$(entries)" ] && [ ! -e "${1:-$(installed)}" ] && [ -z "$(shortcuts)" ]; }
expect_removed() {
    [ -z "$(entries)" ] || fail "'Apps & Features' entries left: $(entries)"
    [ -z "$(shortcuts)" ] || fail "Start-menu entry left: $(shortcuts)"
    [ ! -e "$(installed)" ] || { find "$(installed)" >&2; fail "files left"; }
}

for kind in setup msi; do
    new_wineprefix "wine-$kind"
    if [ $kind = setup ]; then
        old_package=$(package "$old" setup.exe)
        new_package=$(package "$new" setup.exe)
        install() { "$wine64" "$(winpath "$1")" /S ${2:+"/D=$2"}; }
        # remove [FOLDER]: the installation in FOLDER, the default one without. The
        # uninstaller copies itself to the temporary folder, starts that copy and returns;
        # the copy removes the files, the entry and then itself.
        remove() {
            local folder=${1:-$(installed)}
            "$wine64" "$(winpath "$folder/uninstall.exe")" /S || fail "the uninstaller exited with $?"
            # What is left when the time is up, expect_removed tells.
            await "end of the uninstaller's copy" removed "$folder" || true
        }
        echo ./uninstall.exe | sort - "$work/new-files" >"$work/files"
    else
        old_package=$old_msi
        new_package=$new_msi
        install() { "$wine64" msiexec /i "$(winpath "$1")" /qn ${2:+"INSTALLDIR=$2"}; }
        remove() { "$wine64" msiexec /x "$(winpath "$new_package")" /qn || fail "msiexec /x exited with $?"; }
        cp "$work/new-files" "$work/files"
    fi

    install "$old_package" || fail "$kind $old_version: exited with $?"
    (cd "$(installed)" && find . -type f | sort) | comm -23 - "$work/files" >"$work/old-only"
    [ -s "$work/old-only" ] || fail "$kind $old_version has no file that $new_version lacks: leftovers would not show"
    expect_installed "$old_version" "$work/files" "$(cat "$work/old-only")"

    install "$new_package" || fail "$kind $new_version over $old_version: exited with $?"
    expect_installed "$new_version" "$work/files"
    echo "$kind: $new_version replaced $old_version: one entry, $(wc -l <"$work/files") files, none of the old version's own"

    if install "$old_package"; then
        fail "$kind $old_version over $new_version was not refused"
    fi
    expect_installed "$new_version" "$work/files"
    echo "$kind: $old_version over $new_version refused, $new_version left as it was"

    remove
    expect_removed
    echo "$kind: removed silently, no file, Start-menu entry or registry entry left"

    # A folder of the administrator's choice (a drive of its own in a school, say), which
    # the next version finds again without being told.
    install "$old_package" 'C:\Schule\Zellora' || fail "$kind into C:\\Schule\\Zellora: exited with $?"
    in_school_folder "$old_version"
    install "$new_package" || fail "$kind $new_version over $old_version in C:\\Schule\\Zellora: exited with $?"
    in_school_folder "$new_version"
    (cd "$(school)" && find . -type f | sort) | diff -u "$work/files" - || fail "$kind: files in C:\\Schule\\Zellora"
    echo "$kind: installed into C:\\Schule\\Zellora, and $new_version went there too"

    # A folder given to the next version wins over the one the installed version is in.
    remove "$(school)"
    removed "$(school)" || fail "$kind: not removed from C:\\Schule\\Zellora"
    install "$old_package" || fail "$kind $old_version: exited with $?"
    expect_installed "$old_version" "$work/files" "$(cat "$work/old-only")"
    install "$new_package" 'C:\Schule\Zellora' || fail "$kind $new_version into C:\\Schule\\Zellora over $old_version: exited with $?"
    in_school_folder "$new_version"
    (cd "$(school)" && find . -type f | sort) | diff -u "$work/files" - || fail "$kind: files in C:\\Schule\\Zellora"
    echo "$kind: $new_version told C:\\Schule\\Zellora went there, and $old_version's folder is gone"
done

# --- What the installations on a school PC meet ---------------------------------------
setup_package=$(package "$new" setup.exe)
old_setup=$(package "$old" setup.exe)
install_setup() { "$wine64" "$(winpath "$1")" /S ${2:+"/D=$2"}; }
echo ./uninstall.exe | sort - "$work/new-files" >"$work/setup-files"
# The setup's files and the uninstaller, byte for byte those of the zip.
expect_setup_installed() {
    expect_installed "$1" "$work/setup-files" ${2:+"$2"}
}

# A setup entry whose uninstaller is gone names no installation: the folder deleted by
# hand, then a removal cut short that took only the uninstaller.
new_wineprefix wine-stale
install_setup "$setup_package" || fail "setup $new_version: exited with $?"
rm -rf "$(installed)"
install_setup "$old_setup" || fail "setup $old_version where $new_version's folder was deleted by hand: exited with $?"
(cd "$(installed)" && find . -type f | sort) | comm -23 - "$work/setup-files" >"$work/old-only"
expect_setup_installed "$old_version" "$(cat "$work/old-only")"
rm "$(installed)/uninstall.exe"
install_setup "$setup_package" || fail "setup $new_version where the uninstaller was gone: exited with $?"
# The file that only the older version had is not known to this one and stays.
expect_setup_installed "$new_version" "$(cat "$work/old-only")"
echo "setup: installs over an entry whose uninstaller is gone, also one of a newer version"

# Such an entry in one folder and the setup told another (/D=): what is left of this
# version's files is taken away from the entry's folder, and the setup installs where it
# was told.
rm "$(installed)/uninstall.exe"
install_setup "$setup_package" 'C:\Schule\Zellora' || fail "setup $new_version into C:\\Schule\\Zellora over an entry whose uninstaller is gone: exited with $?"
[ "$(entries)" = "$new_version" ] || fail "'Apps & Features' entries of Zellora: '$(entries | tr '\n' ' ')', not just $new_version"
[ "$(shortcuts | wc -l)" = 1 ] || fail "Start-menu entries: '$(shortcuts)'"
"$wine64" reg query "$uninstall_key\\Zellora" /v InstallLocation | tr -d '\r' | grep -qF 'C:\Schule\Zellora' \
    || fail "the entry's InstallLocation is not C:\\Schule\\Zellora"
[ -d "$(school)" ] && (cd "$(school)" && find . -type f | sort) | diff -u "$work/setup-files" - \
    || fail "setup told C:\\Schule\\Zellora over an entry in Program Files: files in C:\\Schule\\Zellora"
(cd "$(installed)" && find . -type f | sort) | diff -u "$work/old-only" - \
    || fail "setup over an entry whose uninstaller is gone: left in Program Files beside the older version's own file"
echo "setup: told another folder over an entry whose uninstaller is gone, installs there and clears the entry's folder"

# The setup removes an installation from the MSI first; the MSI refuses to install over
# the setup's and names it.
new_wineprefix wine-msi-then-setup
"$wine64" msiexec /i "$(winpath "$new_msi")" /qn || fail "msi $new_version: exited with $?"
if install_setup "$old_setup"; then
    fail "setup $old_version over the MSI's $new_version was not refused"
fi
expect_installed "$new_version" "$work/new-files"
install_setup "$setup_package" || fail "setup $new_version over the MSI's: exited with $?"
expect_setup_installed "$new_version"
echo "setup: refused an older version over the MSI's, removed the MSI's installation of its own version first, one entry afterwards"

new_wineprefix wine-setup-then-msi
install_setup "$setup_package" || fail "setup $new_version: exited with $?"
if "$wine64" msiexec /i "$(winpath "$new_msi")" /qn /l*v "$(winpath "$work")\\msi.log"; then
    fail "the MSI installed over the setup's installation"
fi
expect_setup_installed "$new_version"
# Wine logs no launch condition's message, only that LaunchConditions failed and the
# properties that the message names (its text is checked in the tables above).
tr -d '\0\r' <"$work/msi.log" >"$work/msi-ascii.log"
for line in "LaunchConditions. Return value 0." "Property(S): SETUPVERSION = $new_version" \
    'Property(S): SETUPFOLDER = C:\Program Files\Zellora'; do
    grep -qF "$line" "$work/msi-ascii.log" || { tail -n 30 "$work/msi-ascii.log" >&2; fail "the MSI's log lacks '$line'"; }
done
echo "msi: refused by its launch condition over the setup's installation, which it found; the setup's left as it was"

# An MSI over files that an earlier installation left behind replaces an older program by
# its own: a copy of zellora.exe whose version resource says 0.0.0.1 does not stay.
new_wineprefix wine-msi-versions
mkdir -p "$(installed)"
perl -0777 -pe 's/\xbd\x04\xef\xfe(.{4}).{8}/\xbd\x04\xef\xfe$1\x00\x00\x00\x00\x01\x00\x00\x00/s' \
    "$work/zip/Zellora/zellora.exe" >"$(installed)/zellora.exe"
cmp -s "$work/zip/Zellora/zellora.exe" "$(installed)/zellora.exe" && fail "the older zellora.exe was not made"
"$wine64" msiexec /i "$(winpath "$new_msi")" /qn || fail "msi $new_version: exited with $?"
cmp "$work/zip/Zellora/zellora.exe" "$(installed)/zellora.exe" || fail "the MSI kept an older zellora.exe"
echo "msi: replaced an older zellora.exe that it found"
echo "package tests passed"
