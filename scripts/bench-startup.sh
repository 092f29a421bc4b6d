#!/usr/bin/env bash
# Start-up time of Scrivlet Gold beside a bare Qt 6 window, in one run.
#
#   scripts/bench-startup.sh [build-dir] [rounds]
#
# Builds a bare Qt 6 program (a QMainWindow holding a QTextEdit), then
# launches it and scrivlet-gold alternately on a private X server (Xvfb) with
# a window manager (openbox): one warm-up round, then `rounds` rounds (7 by
# default). Each launch is timed from just before the process starts to the
# moment its window is on the screen with its text box painted:
#   bare:  the first paint of the text box;
#   ours:  the first paint of the note box after the main window's whole load
#          (window shown, splash shown and painted, settings read, note
#          emptied, captions set, splash closed).
# Both programs print that moment on the monotonic clock (ours through its
# "scrivlet.timing" logging category, silent by default). Prints both
# medians and the ratio (the goal is 1.2 or less), the median moment of each
# of our start-up steps, and both programs' CPU time to that moment, which the
# load of a shared machine disturbs less than the wall clock.
# shellcheck source-path=SCRIPTDIR source=bench-lib.sh
source "$(dirname "$0")/bench-lib.sh"
bench_args 7 "$@"

bare_dir=$build/bench-bare-window
bare=$bare_dir/bare-window
mkdir -p "$bare_dir"
cat >"$bare_dir/bare-window.cpp.new" <<'CPP'
// A bare Qt 6 window: what any Qt Widgets note pad pays before it can be used.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {
struct FirstPaint : QObject {
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        using namespace std::chrono;
        std::fprintf(stderr, "scrivlet.timing: ready %.3f\n",
                     duration<double, std::milli>(steady_clock::now().time_since_epoch()).count());
        std::fflush(stderr);
        return true;
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *edit = new QTextEdit(&window);
    window.setCentralWidget(edit);
    window.setWindowTitle(QStringLiteral("Bare"));
    FirstPaint watcher;
    edit->viewport()->installEventFilter(&watcher);
    window.show();
    return app.exec();
}
CPP
if ! cmp -s "$bare_dir/bare-window.cpp.new" "$bare_dir/bare-window.cpp" || [[ ! -x "$bare" ]]; then
  mv "$bare_dir/bare-window.cpp.new" "$bare_dir/bare-window.cpp"
  # shellcheck disable=SC2046
  c++ -std=c++17 -O2 -fPIC -o "$bare" "$bare_dir/bare-window.cpp" $(pkg-config --cflags --libs Qt6Widgets) \
    || { echo "could not build the bare Qt window" >&2; exit 1; }
else
  rm -f "$bare_dir/bare-window.cpp.new"
fi

bench_desktop

python3 - "$bare" "$ours" "$rounds" <<'PY'
import os, statistics, subprocess, sys, time

bare, ours, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
env = dict(os.environ, QT_LOGGING_RULES="scrivlet.timing.info=true")

def launch(exe):
    """Milliseconds from starting `exe` to its 'ready' mark, and all marks."""
    t0 = time.monotonic() * 1000
    p = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    marks = []
    ready = None
    deadline = time.monotonic() + 30
    for line in p.stderr:
        parts = line.split()
        if len(parts) == 3 and parts[0] == "scrivlet.timing:":
            marks.append((parts[1], float(parts[2]) - t0))
            if parts[1] == "ready":
                ready = float(parts[2]) - t0
                break
        if time.monotonic() > deadline:
            break
    # CPU time, the machine's noise aside: read once the program is idle.
    time.sleep(0.3)
    try:
        with open(f"/proc/{p.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")
    except OSError:
        cpu = float("nan")
    p.terminate()
    try:
        p.wait(5)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    if ready is None:
        sys.exit(f"{exe} gave no 'ready' mark")
    return ready, marks, cpu

times = {"bare": [], "ours": []}
cpus = {"bare": [], "ours": []}
ours_marks = []
for r in range(rounds + 1):
    order = [("bare", bare), ("ours", ours)]
    if r % 2:
        order.reverse()
    for name, exe in order:
        ready, marks, cpu = launch(exe)
        if r == 0:
            continue  # warm-up: disk cache, font cache, X server
        times[name].append(ready)
        cpus[name].append(cpu)
        if name == "ours":
            ours_marks.append(marks)

med_bare = statistics.median(times["bare"])
med_ours = statistics.median(times["ours"])
print(f"rounds: {rounds} after one warm-up, launches interleaved")
print("bare Qt 6 QMainWindow+QTextEdit, launch to painted (ms): " + " ".join(f"{t:.0f}" for t in times["bare"]))
print("scrivlet-gold, launch to loaded and painted (ms):        " + " ".join(f"{t:.0f}" for t in times["ours"]))
# Where our time goes: the median of each mark over the rounds.
names = [n for n, _ in ours_marks[0]]
steps = "  ".join(f"{n} {statistics.median(dict(m).get(n, float('nan')) for m in ours_marks):.0f}" for n in names)
print(f"scrivlet-gold marks, median ms since launch: {steps}")
cpu_bare, cpu_ours = statistics.median(cpus["bare"]), statistics.median(cpus["ours"])
print(f"CPU time to the painted window (user+system, all threads; clock ticks of "
      f"{1000 / os.sysconf('SC_CLK_TCK'):.0f} ms), median: bare {cpu_bare:.0f} ms, ours {cpu_ours:.0f} ms, "
      f"ratio {cpu_ours / cpu_bare:.2f}")
print(f"median bare {med_bare:.1f} ms, ours {med_ours:.1f} ms, ratio {med_ours / med_bare:.2f} (goal <= 1.2)")
PY
