#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 (the "fuzz" preset: libFuzzer with AddressSanitizer and UBSan)
# and runs each for a bounded time, from its seed corpus in fuzz/corpus/<target>/.
#   fuzz/run.sh            every target, 10 seconds each
#   fuzz/run.sh 60         every target, 60 seconds each
#   fuzz/run.sh 30 fuzz_base32 fuzz_meeting_link
# The targets run one after the other: `fuzz/run.sh 120` takes some 30 minutes for the fifteen, and the
# build before it (CMAKE_BUILD_PARALLEL_LEVEL bounds its jobs).
# Exits non-zero when a target finds a crash, a leak or a broken invariant; the input that found it is
# left as crash-*/leak-*/timeout-* in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_launch_url fuzz_base32 fuzz_meeting_link fuzz_defaults_file
                                     fuzz_local_config fuzz_rest_answer fuzz_appcast fuzz_release_notes
                                     fuzz_archive_extractor fuzz_installer_manifest fuzz_world_file
                                     fuzz_helper_request fuzz_keyed_archive fuzz_property_list fuzz_simple_svg)

for tool in clang-14 clang++-14; do
    command -v "$tool" >/dev/null || { echo "fuzz/run.sh needs $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

findings=build/fuzz/findings
mkdir -p "$findings"
# fuzz_archive_extractor runs the extractor as "nobody" when it runs as root; an input that fails
# there is written by that user.
[ "$(id -u)" -eq 0 ] && chmod 1777 "$findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for target in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus"
    echo "== $target: ${seconds}s" >&2
    # The seeds stay as they are in the tree; what the run finds goes to the build's corpus.
    # A target that reads a grammar has the grammar's tokens and names in fuzz/dictionaries/<target>.dict.
    dictionary=()
    [ -f "fuzz/dictionaries/$target.dict" ] && dictionary=(-dict="fuzz/dictionaries/$target.dict")
    if ! build/fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
            "${dictionary[@]}" -artifact_prefix="$findings/$target-" -print_final_stats=1 "$corpus" "fuzz/corpus/$target" \
            2> "build/fuzz/$target.log"; then
        failed+=("$target")
        tail -40 "build/fuzz/$target.log" >&2
    else
        grep -E "^stat::number_of_executed_units|^Done" "build/fuzz/$target.log" >&2 || true
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]} (inputs in $findings)" >&2
    exit 1
fi
echo "Every fuzz target ran ${seconds}s without a fault" >&2
