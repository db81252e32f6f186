# What the scripts share that keep something made once per machine outside the clone (the
# Debian roots of scripts/debian-root.sh, the Windows libraries of
# scripts/windows/thirdparty.sh): a folder per key, a lock that keeps two runs apart, a
# mark written last, and the clean-up of entries that a failed run left unfinished.
# Sourced by bash scripts:
#
#   cache_open NAME KEY_TEXT   the entry for KEY_TEXT (what goes into the key, one setting
#                              a line) under ${XDG_CACHE_HOME:-$HOME/.cache}/zellora-NAME/:
#                              sets cache_dir (its folder), cache_key (the first 16 hex
#                              digits of KEY_TEXT's SHA-256) and cache_key_text
#   cache_complete_now         whether the entry is complete (its mark is there)
#   cache_answer MODE ANSWER   the modes every such script has besides making the entry:
#                                --key  print the key and what it is made of
#                                --dir  print ANSWER when the entry is complete, else say so
#                                       on stderr and exit 1
#                              and exits; returns for any other MODE
#   cache_lock                 removes the unfinished entries of other keys that no run
#                              holds, makes the entry's folder, writes key.txt and takes
#                              the entry's lock for the rest of the script (waiting for a
#                              run that holds it); the caller asks cache_complete_now
#                              again afterwards, as that run may have completed it
#   cache_mark_complete        writes the mark: the entry is used only from then on
#
# An entry holds key.txt, lock, complete and whatever the script puts there. Complete
# entries of other keys stay (another branch may use them); remove them by hand.

cache_open() {
    cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/zellora-$1"
    cache_key_text=$2
    cache_key=$(printf '%s\n' "$cache_key_text" | sha256sum | cut -c1-16)
    cache_dir="$cache_root/$cache_key"
}

cache_complete_now() { [ -f "$cache_dir/complete" ]; }

cache_answer() {
    case $1 in
        --key)
            echo "$cache_key"
            printf '%s\n' "$cache_key_text"
            exit 0 ;;
        --dir)
            if ! cache_complete_now; then
                echo "no complete cache entry in $cache_dir" >&2
                exit 1
            fi
            echo "$2"
            exit 0 ;;
    esac
}

cache_lock() {
    local other
    for other in "$cache_root"/*/; do
        other="${other%/}"
        [ "$other" = "$cache_dir" ] || [ -f "$other/complete" ] || [ ! -f "$other/key.txt" ] && continue
        if (exec 8>"$other/lock" && flock -n 8); then
            echo "cache: removing the unfinished entry $other" >&2
            rm -rf "$other"
        fi
    done
    while :; do
        mkdir -p "$cache_dir"
        exec 9>"$cache_dir/lock"
        flock -n 9 || { echo "cache: waiting for another run making $cache_dir" >&2; flock 9; }
        # A run that removed this entry as unfinished held its lock meanwhile: the lock then
        # taken is that of a file that is gone, and the entry is taken anew.
        [ "$(stat -L -c %i /dev/fd/9)" = "$(stat -c %i "$cache_dir/lock" 2>/dev/null)" ] && break
    done
    printf '%s\n' "$cache_key_text" >"$cache_dir/key.txt"
}

cache_mark_complete() { touch "$cache_dir/complete"; }
