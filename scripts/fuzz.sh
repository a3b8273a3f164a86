#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for FUZZ_SECONDS (60 by default) from its checked-in
# seed corpus, with a fixed seed; any crash, leak or failed check fails the script.
source "$(dirname "$0")/prelude.sh"
ensure_packages "${build_packages[@]}" "${fuzz_packages[@]}"

seconds=${FUZZ_SECONDS:-60}
cmake --workflow --preset fuzz
for target in str_to_int float_to_str run; do
    corpus=build/fuzz/corpus/$target
    log=build/fuzz/$target.log
    mkdir -p "$corpus"
    echo "== fuzzing $target for $seconds s"
    status=0
    build/fuzz/tests/fuzz/${target}_fuzzer -seed=1 -max_total_time="$seconds" -max_len=300 \
        -print_final_stats=1 -artifact_prefix=build/fuzz/"$target"- \
        "$corpus" tests/fuzz/corpus/"$target" >"$log" 2>&1 || status=$?
    grep -E "^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|new_units_added)|ERROR|SUMMARY" "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -40 "$log"
        echo "fuzzing $target found a failure (exit $status); the input is in build/fuzz/$target-*"
        exit 1
    fi
done
