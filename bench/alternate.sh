# Shared by the benchmark scripts that compare Zellora with the floor program. Source it,
# define run_floor and run_zellora, then call run_alternately.

# run_alternately RUNS: both programs RUNS times, alternately and in alternating order, so
# that the machine's noise hits both alike.
run_alternately() {
    i=0
    while [ $i -lt "$1" ]; do
        if [ $((i % 2)) -eq 0 ]; then run_floor; run_zellora; else run_zellora; run_floor; fi
        i=$((i + 1))
    done
}

# median FILE COLUMN: the median of one space-separated column of numbers.
median() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# quartiles FILE COLUMN: the lower and the upper quartile of one column (nearest rank), as
# LOW-HIGH: the middle half of the runs lies there.
quartiles() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { printf "%s-%s", v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)] }'
}

# print_comparison FLOOR_FILE ZELLORA_FILE [RATIO_NOTE]: the medians of the firstpaint
# lines of both programs (first paint, peak memory, CPU time, the window's mapping), below
# each its quartiles,
# and the ratios of the medians.
print_comparison() {
    printf '%-8s %15s %15s %15s %15s\n' "" "first paint ms" "peak memory kB" "CPU ms to paint" "mapped ms"
    for name in floor zellora; do
        if [ $name = floor ]; then file=$1; else file=$2; fi
        printf '%-8s %15s %15s %15s %15s\n' $name "$(median "$file" 1)" "$(median "$file" 2)" "$(median "$file" 3)" \
            "$(median "$file" 4)"
        printf '%-8s %15s %15s %15s %15s\n' "" "$(quartiles "$file" 1)" "$(quartiles "$file" 2)" \
            "$(quartiles "$file" 3)" "$(quartiles "$file" 4)"
    done
    awk -v a="$(median "$2" 1)" -v b="$(median "$1" 1)" -v c="$(median "$2" 2)" -v d="$(median "$1" 2)" \
        -v e="$(median "$2" 3)" -v f="$(median "$1" 3)" -v g="$(median "$2" 4)" -v h="$(median "$1" 4)" \
        -v note="${3:-}" \
        'BEGIN { printf "%-8s %15.2f %15.2f %15.2f %15.2f%s\n", "ratio", a / b, c / d, e / f, g / h, note }'
}

# check_startup_limits FLOOR_FILE ZELLORA_FILE: says whether the first paint lies within
# 1.05 of the floor's and the peak memory within 1.10, and fails when it does not.
check_startup_limits() {
    awk -v a="$(median "$2" 1)" -v b="$(median "$1" 1)" -v c="$(median "$2" 2)" -v d="$(median "$1" 2)" \
        'BEGIN { over = a > 1.05 * b || c > 1.10 * d; print over ? "over a limit" : "within the limits"; exit over }'
}
