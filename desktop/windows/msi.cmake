# The MSI for schools, written with wixl by CPack's External generator from the tree that
# CPack staged from the install rules, the same tree as the setup's and the zip's
# (package.cmake): per machine into "Program Files\Zellora" (the public property
# INSTALLDIR moves it), a Start-menu entry, an "Apps & Features" entry with name,
# publisher, version, icon and size, and a major upgrade, so that a newer version
# replaces an older one in place and an older one over a newer one is refused.
set(stage ${CPACK_TEMPORARY_DIRECTORY})
set(version ${CPACK_PACKAGE_VERSION})
set(wxs ${CPACK_TOPLEVEL_DIRECTORY}/zellora.wxs)
set(msi ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)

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
    <InstallExecuteSequence>
      <Custom Action=\"SetInstallLocation\" Sequence=\"1001\"/>
    </InstallExecuteSequence>
    <Directory Id=\"TARGETDIR\" Name=\"SourceDir\">
      <Directory Id=\"ProgramMenuFolder\"/>
      <Directory Id=\"ProgramFiles64Folder\">
        <Directory Id=\"INSTALLDIR\" Name=\"Zellora\">
")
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
set(CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
