# The MSI for schools, written with wixl by CPack's External generator from the tree that
# CPack staged from the install rules, the same tree as the setup's and the zip's
# (package.cmake): per machine into "Program Files\Zellora" (the public property
# INSTALLDIR moves it, and the next version finds that folder again), a Start-menu entry,
# an "Apps & Features" entry with name, publisher, version, icon and size, and a major
# upgrade, so that a newer version replaces an older one in place and an older one over a
# newer one is refused.
#
# Where the setup has installed Zellora, the MSI refuses with a message that names it:
# Windows Installer cannot run another program's uninstaller within its installation and
# still undo the installation when it fails, so the administrator removes that one first
# (the setup, the other way round, removes an MSI installation through Windows Installer).
set(stage ${CPACK_TEMPORARY_DIRECTORY})
set(version ${CPACK_PACKAGE_VERSION})
set(wxs ${CPACK_TOPLEVEL_DIRECTORY}/zellora.wxs)
set(msi ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
# The setup's "Apps & Features" entry (cpack/NSIS.template.in), and the MSI's own key.
set(setup_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zellora")
set(own_key "Software\\Zellora")

# One product code per version: the same version installed twice is one product for
# Windows Installer, never two entries.
string(UUID product NAMESPACE ${CPACK_ZELLORA_UPGRADE_CODE} NAME ${version} TYPE SHA1 UPPER)
file(GLOB_RECURSE staged LIST_DIRECTORIES false ${stage}/*)
# wixl takes no absolute source paths, only those relative to its working folder.
set(icon ${CPACK_ZELLORA_ICON})
cmake_path(RELATIVE_PATH icon BASE_DIRECTORY ${stage})
set(size 0)
foreach(file IN LISTS staged)
    file(SIZE ${file} bytes)
    math(EXPR size "${size} + (${bytes} + 1023) / 1024")
endforeach()

# The ids of a file, its component and its folder: stable across versions and unique,
# however the names are spelled.
function(msi_id kind relative out)
    string(MD5 hash "${relative}")
    set(${out} ${kind}${hash} PARENT_SCOPE)
endfunction()

# Writes the files of one staged folder, each as a component of its own, then its
# subfolders.
function(msi_folder relative indent)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${stage}/${relative} ${stage}/${relative}*)
    list(SORT entries)
    set(folders "")
    foreach(name IN LISTS entries)
        set(path ${relative}${name})
        if(IS_DIRECTORY ${stage}/${path})
            list(APPEND folders ${name})
            continue()
        endif()
        msi_id(c ${path} component)
        msi_id(f ${path} id)
        file(APPEND ${wxs} "${indent}<Component Id=\"${component}\" Guid=\"*\" Win64=\"yes\">\n")
        file(APPEND ${wxs} "${indent}  <File Id=\"${id}\" Name=\"${name}\" Source=\"${path}\" KeyPath=\"yes\"/>\n")
        if(path STREQUAL CPACK_ZELLORA_START_PROGRAM)
            file(APPEND ${wxs} "${indent}  <Shortcut Id=\"StartMenuEntry\" Directory=\"ProgramMenuFolder\" Name=\"Zellora\" Target=\"[#${id}]\" WorkingDirectory=\"INSTALLDIR\" Icon=\"zellora.ico\"/>\n")
        endif()
        file(APPEND ${wxs} "${indent}</Component>\n")
        set_property(GLOBAL APPEND PROPERTY msi_components ${component})
    endforeach()
    foreach(name IN LISTS folders)
        msi_id(d ${relative}${name} id)
        file(APPEND ${wxs} "${indent}<Directory Id=\"${id}\" Name=\"${name}\">\n")
        msi_folder(${relative}${name}/ "${indent}  ")
        file(APPEND ${wxs} "${indent}</Directory>\n")
    endforeach()
endfunction()

file(WRITE ${wxs} [[
<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
]])
file(APPEND ${wxs} "
  <Product Id=\"${product}\" UpgradeCode=\"${CPACK_ZELLORA_UPGRADE_CODE}\" Name=\"Zellora\"
           Version=\"${version}\" Manufacturer=\"${CPACK_PACKAGE_VENDOR}\" Language=\"1031\" Codepage=\"1252\">
    <Package InstallerVersion=\"500\" Compressed=\"yes\" InstallScope=\"perMachine\"
             Languages=\"1031\" SummaryCodepage=\"1252\" Manufacturer=\"${CPACK_PACKAGE_VENDOR}\"
             Description=\"Zellora ${version}\"/>
    <Media Id=\"1\" Cabinet=\"zellora.cab\" EmbedCab=\"yes\"/>
    <MajorUpgrade DowngradeErrorMessage=\"Eine neuere Version von Zellora ist bereits installiert. Um zu dieser älteren zurückzukehren, entfernen Sie zuerst die installierte.\"/>
    <Icon Id=\"zellora.ico\" SourceFile=\"${icon}\"/>
    <Property Id=\"ARPPRODUCTICON\" Value=\"zellora.ico\"/>
    <Property Id=\"ARPSIZE\" Value=\"${size}\"/>
    <Property Id=\"ARPNOMODIFY\" Value=\"1\"/>
    <Property Id=\"ARPNOREPAIR\" Value=\"1\"/>
    <Property Id=\"REBOOT\" Value=\"ReallySuppress\"/>
    <CustomAction Id=\"SetInstallLocation\" Property=\"ARPINSTALLLOCATION\" Value=\"[INSTALLDIR]\"
                  Execute=\"immediate\"/>
    <Property Id=\"SETUPINSTALLATION\">
      <RegistrySearch Id=\"SetupUninstaller\" Root=\"HKLM\" Key=\"${setup_key}\" Name=\"UninstallString\" Type=\"raw\" Win64=\"yes\"/>
    </Property>
    <Property Id=\"SETUPVERSION\">
      <RegistrySearch Id=\"SetupVersion\" Root=\"HKLM\" Key=\"${setup_key}\" Name=\"DisplayVersion\" Type=\"raw\" Win64=\"yes\"/>
    </Property>
    <Property Id=\"SETUPFOLDER\">
      <RegistrySearch Id=\"SetupFolder\" Root=\"HKLM\" Key=\"${setup_key}\" Name=\"InstallLocation\" Type=\"raw\" Win64=\"yes\"/>
    </Property>
    <Condition Message=\"Zellora [SETUPVERSION] ist mit dem Setup installiert, in [SETUPFOLDER]. Entfernen Sie es zuerst unter „Apps &amp; Features“, dann installieren Sie dieses Paket.\">Installed OR NOT SETUPINSTALLATION</Condition>
    <!-- The folder of the installed version, which a major upgrade removes before this one
         is installed: taken where INSTALLDIR is not given. -->
    <Property Id=\"SAVEDINSTALLDIR\">
      <RegistrySearch Id=\"SavedInstallDir\" Root=\"HKLM\" Key=\"${own_key}\" Name=\"InstallDir\" Type=\"raw\" Win64=\"yes\"/>
    </Property>
    <CustomAction Id=\"UseSavedInstallDir\" Property=\"INSTALLDIR\" Value=\"[SAVEDINSTALLDIR]\" Execute=\"immediate\"/>
    <InstallUISequence>
      <Custom Action=\"UseSavedInstallDir\" Sequence=\"51\">SAVEDINSTALLDIR AND NOT INSTALLDIR</Custom>
    </InstallUISequence>
    <InstallExecuteSequence>
      <Custom Action=\"UseSavedInstallDir\" Sequence=\"51\">SAVEDINSTALLDIR AND NOT INSTALLDIR</Custom>
      <Custom Action=\"SetInstallLocation\" Sequence=\"1001\"/>
      <!-- Where WiX puts the major upgrade's removal of the older version: right after
           InstallValidate. wixl otherwise moves it behind InstallFinalize once the sequence
           holds these actions, and there Wine's removal of the older version takes the new
           one's registration under the UpgradeCode with it, so that an older package no
           longer sees the newer one. -->
      <RemoveExistingProducts Sequence=\"1401\"/>
    </InstallExecuteSequence>
    <Directory Id=\"TARGETDIR\" Name=\"SourceDir\">
      <Directory Id=\"ProgramMenuFolder\"/>
      <Directory Id=\"ProgramFiles64Folder\">
        <Directory Id=\"INSTALLDIR\" Name=\"Zellora\">
          <Component Id=\"InstallFolder\" Guid=\"${CPACK_ZELLORA_FOLDER_COMPONENT}\" Win64=\"yes\">
            <RegistryValue Root=\"HKLM\" Key=\"${own_key}\" Name=\"InstallDir\" Type=\"string\" Value=\"[INSTALLDIR]\" KeyPath=\"yes\"/>
          </Component>
")
set_property(GLOBAL APPEND PROPERTY msi_components InstallFolder)
msi_folder("" "          ")
file(APPEND ${wxs} "        </Directory>
      </Directory>
    </Directory>
    <Feature Id=\"Zellora\" Title=\"Zellora\" Level=\"1\">
")
get_property(components GLOBAL PROPERTY msi_components)
foreach(component IN LISTS components)
    file(APPEND ${wxs} "      <ComponentRef Id=\"${component}\"/>\n")
endforeach()
file(APPEND ${wxs} "    </Feature>
  </Product>
</Wix>
")

execute_process(COMMAND wixl --arch x64 -o ${msi} ${wxs}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)

# The file version in a program's or DLL's version resource (VS_FIXEDFILEINFO: its
# signature, the structure's version, then the file version's two halves), or "".
function(pe_file_version file out)
    set(${out} "" PARENT_SCOPE)
    file(READ ${file} hex HEX)
    set(from 0)
    while(TRUE)
        string(SUBSTRING "${hex}" ${from} -1 rest)
        string(FIND "${rest}" "bd04effe" at)
        if(at LESS 0)
            return()
        endif()
        math(EXPR at "${from} + ${at}")
        # The structure lies on a 4-byte boundary; a match elsewhere is other bytes.
        math(EXPR misaligned "${at} % 8")
        if(misaligned EQUAL 0)
            break()
        endif()
        math(EXPR from "${at} + 1")
    endwhile()
    set(parts "")
    # Each half is a little-endian DWORD of two words, the higher one first in the version.
    foreach(offset 16 24)
        math(EXPR start "${at} + ${offset}")
        string(SUBSTRING "${hex}" ${start} 8 dword)
        foreach(word 4 0)
            string(SUBSTRING "${dword}" ${word} 4 bytes)
            string(SUBSTRING "${bytes}" 2 2 high)
            string(SUBSTRING "${bytes}" 0 2 low)
            math(EXPR number "0x${high}${low}")
            list(APPEND parts ${number})
        endforeach()
    endforeach()
    list(JOIN parts . version)
    set(${out} ${version} PARENT_SCOPE)
endfunction()

# The Start-menu entry carries the AppUserModelID that the running window has
# (desktop/relaunch.h), so that the task bar shows both as one program; wixl knows no
# ShortcutProperty, so the table is added here.
execute_process(COMMAND msibuild ${msi}
    -q "CREATE TABLE `MsiShortcutProperty` (`MsiShortcutProperty` CHAR(72) NOT NULL, `Shortcut_` CHAR(72) NOT NULL, `PropertyKey` CHAR(0) NOT NULL, `PropVariantValue` CHAR(0) NOT NULL PRIMARY KEY `MsiShortcutProperty`)"
    -q "INSERT INTO `MsiShortcutProperty` (`MsiShortcutProperty`, `Shortcut_`, `PropertyKey`, `PropVariantValue`) VALUES ('AppUserModelID', 'StartMenuEntry', '{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}, 5', '${CPACK_ZELLORA_APP_ID}')"
    COMMAND_ERROR_IS_FATAL ANY)

# wixl leaves every file unversioned, and Windows Installer then keeps a versioned file of
# that name that is already there (left by an earlier installation) as newer: each
# program and DLL gets its version, so that the newer one wins.
foreach(file IN LISTS staged)
    if(NOT file MATCHES "\\.(exe|dll)$")
        continue()
    endif()
    pe_file_version(${file} version)
    if(version STREQUAL "")
        continue()
    endif()
    file(RELATIVE_PATH path ${stage} ${file})
    msi_id(f ${path} id)
    execute_process(COMMAND msibuild ${msi} -q "UPDATE `File` SET `Version` = '${version}' WHERE `File` = '${id}'"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
