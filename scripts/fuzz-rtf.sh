#!/bin/sh
# Builds the RTF reader's libFuzzer target (clang, ASan, UBSan) and fuzzes it
# for the given number of seconds, seeded from the shared RTF corpus, the
# hostile files and earlier crashes. New crash inputs land in
# tests/fuzz/crashes/, where the replay test picks them up.
#
#   scripts/fuzz-rtf.sh 600          fuzz for ten minutes
#   scripts/fuzz-rtf.sh --replay     run every kept input once and stop
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
shared=${SCRIVLET_SHARED_DIR:-$root/../shared}
mkdir -p "$out/corpus" "$out/seeds" "$root/tests/fuzz/crashes"

bin=$out/fuzz_rtf_reader
srcs="$root/tests/fuzz/fuzz_rtf_reader.cpp $root/notes/CodePage.cpp $root/platform/TextListLabel.cpp $(ls "$root"/notes/rtf/*.cpp)"
newest=$(ls -t $srcs "$root"/notes/*.h "$root"/notes/rtf/*.h | head -n 1)
if [ ! -x "$bin" ] || [ "$newest" -nt "$bin" ]; then
    echo "building $bin" >&2
    # shellcheck disable=SC2046,SC2086
    clang++ -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
        -fsanitize=fuzzer,address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined \
        -I"$root" $(pkg-config --cflags Qt6Gui) $srcs \
        $(pkg-config --libs Qt6Gui) -o "$bin"
fi

kept() {
    for f in "$root"/tests/notes/hostile/* "$root"/tests/fuzz/crashes/*; do
        [ -f "$f" ] && printf '%s\n' "$f"
    done
}

if [ "${1:-}" = "--replay" ]; then
    # libFuzzer runs the files it is given once each and exits non-zero on
    # the first crash.
    # shellcheck disable=SC2046
    exec "$bin" -runs=1 $(kept)
fi

seconds=${1:-60}
cp "$shared"/rtf-corpus/*.rtf "$out/seeds/" 2>/dev/null || echo "no shared corpus at $shared" >&2
kept | while read -r f; do cp "$f" "$out/seeds/"; done
exec "$bin" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$root/tests/fuzz/crashes/" "$out/corpus" "$out/seeds"
