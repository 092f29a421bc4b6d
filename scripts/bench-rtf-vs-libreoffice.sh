#!/bin/sh
# Reads and writes the same 10 MB note with Scrivlet Gold's RTF code (the
# bench_rtf benchmark) and with LibreOffice in one run, and prints the ratios.
#
#   scripts/bench-rtf-vs-libreoffice.sh [build-dir]
#
# Needs LibreOffice Writer (apt-get install libreoffice-writer-nogui) and a
# build with SCRIVLET_BENCHMARKS=ON.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench=$build/tests/bench/bench_rtf
[ -x "$bench" ] || { echo "no $bench: build the bench_rtf target first" >&2; exit 1; }
command -v soffice >/dev/null || { echo "soffice not found: install libreoffice-writer-nogui" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="-env:UserInstallation=file://$work/lo-profile"
"$bench" --write-note="$work/note.rtf"
echo "note: $(wc -c < "$work/note.rtf") bytes of RTF"

# LibreOffice's first start sets up its profile; keep that out of the timing.
printf '{\\rtf1 warm}' > "$work/warm.rtf"
soffice "$profile" --headless --convert-to txt --outdir "$work/warm" "$work/warm.rtf" >/dev/null 2>&1

seconds() { python3 -c 'import sys,time; print(time.time())'; }

t0=$(seconds)
soffice "$profile" --headless --convert-to "txt:Text (encoded):UTF8" --outdir "$work/lo" "$work/note.rtf" >/dev/null 2>&1
t1=$(seconds)
cp "$work/lo/note.txt" "$work/text.txt"
t2=$(seconds)
soffice "$profile" --headless --convert-to rtf --outdir "$work/lo-rtf" "$work/text.txt" >/dev/null 2>&1
t3=$(seconds)

"$bench" --benchmark_filter='BM_(LoadNoteFile|SaveNoteFile)/10000000' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json > "$work/ours.json" 2>/dev/null

python3 - "$work/ours.json" "$t0" "$t1" "$t2" "$t3" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
t0, t1, t2, t3 = map(float, sys.argv[2:6])
ours = {}
for b in data["benchmarks"]:
    if b.get("aggregate_name") == "median":
        unit = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1}[b["time_unit"]]
        ours[b["run_name"].split("/")[0]] = b["real_time"] * unit
lo_read, lo_write = t1 - t0, t3 - t2
load, save = ours["BM_LoadNoteFile"], ours["BM_SaveNoteFile"]
print(f"LibreOffice read  (RTF to text, whole process): {lo_read:7.2f} s")
print(f"Scrivlet loadNoteFile (median wall time):        {load:7.3f} s   {lo_read / load:6.1f}x faster (goal 30x)")
print(f"LibreOffice write (text to RTF, whole process): {lo_write:7.2f} s")
print(f"Scrivlet saveNoteFile (median wall time):        {save:7.3f} s   {lo_write / save:6.1f}x faster (goal 30x)")
PY
