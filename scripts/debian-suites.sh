#!/bin/sh
# Prints "URI SUITE" for each suite of the given release (bookworm: also bookworm-updates,
# bookworm-security) that the machine's apt sources name, one-line and deb822 alike: the
# mirrors the scripts that fetch Debian sources or make Debian roots take.
#
# Usage: debian-suites.sh RELEASE
set -eu
release=$1
{
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } \
        | sed 's/\[[^]]*\]//' \
        | awk -v r="$release" '$1 == "deb" && index($3, r) == 1 { print $2, $3 }'
    { cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } \
        | awk -v r="$release" 'BEGIN { IGNORECASE = 1 }
               function flush() {
                   if (types ~ /(^| )deb( |$)/)
                       for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
                           if (index(s[j], r) == 1) print u[i], s[j]
                   types = ""; nu = 0; ns = 0 }
               /^[ \t]*$/ { flush(); next }
               tolower($1) == "types:" { types = ""; for (i = 2; i <= NF; i++) types = types " " $i; types = types " " }
               tolower($1) == "uris:" { nu = 0; for (i = 2; i <= NF; i++) u[++nu] = $i }
               tolower($1) == "suites:" { ns = 0; for (i = 2; i <= NF; i++) s[++ns] = $i }
               tolower($1) == "enabled:" && tolower($2) == "no" { types = "" }
               END { flush() }'
} | sort -u
