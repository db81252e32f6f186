# The licence of the face the program carries (resources/bundledfont.h): the copyright
# lines and the SIL Open Font License of Debian's package of the face, read from its
# machine-readable copyright file, for the Debian package's copyright (ZELLORA_FONT_COPYRIGHT
# and ZELLORA_FONT_LICENCE, in that file's format) and as plain text beside the Windows
# program (ZELLORA_FONT_LICENCE_TEXT). The OFL asks that the licence travel with the font.
set(ZELLORA_FONT_COPYRIGHT_FILE /usr/share/doc/${ZELLORA_FONT_PACKAGE}/copyright CACHE FILEPATH
    "Debian's copyright file of the program's fonts")
file(READ ${ZELLORA_FONT_COPYRIGHT_FILE} debian_copyright)
if(NOT debian_copyright MATCHES "\nFiles: \\*\nCopyright:\n(( [^\n]*\n)+)License: SIL-OFL-1.1\n(( [^\n]*\n)+)")
    message(FATAL_ERROR "${ZELLORA_FONT_COPYRIGHT_FILE} has no SIL-OFL-1.1 paragraph for Files: *")
endif()
set(copyright "${CMAKE_MATCH_1}")
set(licence "${CMAKE_MATCH_3}")
string(REGEX REPLACE "\n$" "" ZELLORA_FONT_COPYRIGHT "${copyright}")
# The paragraph's last line is an empty one (" ."), which ends no licence text.
string(REGEX REPLACE "(\n \\.)*\n$" "" ZELLORA_FONT_LICENCE "${licence}")

# Plain text: the continuation lines without their leading space, " ." as an empty line.
set(text "Zellora (zellora.exe) carries the fonts Liberation Sans Regular and Bold, unmodified,
from Debian's ${ZELLORA_FONT_PACKAGE}.
.
${ZELLORA_FONT_COPYRIGHT}
.
${ZELLORA_FONT_LICENCE}
")
string(REGEX REPLACE "(^|\n) ?\\.(\n)" "\\1\\2" text "${text}")
string(REGEX REPLACE "(^|\n) ?\\.(\n)" "\\1\\2" text "${text}")
string(REGEX REPLACE "(^|\n) " "\\1" text "${text}")
string(REPLACE "\n" "\r\n" ZELLORA_FONT_LICENCE_TEXT "${text}")
