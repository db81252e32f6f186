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
