# Shared start of the bench scripts that time the real scrivlet-gold. Source
# it from a scripts/bench-*.sh script:
#
#   bench_args DEFAULT_ROUNDS [build-dir] [rounds]
#       sets root (the source tree), build, rounds and ours (the program),
#       and ends the script if the program is not built
#   bench_desktop
#       a private X server, window manager and home, as the end-to-end tests
#       have (tests/e2e/lib.sh), with the welcome dialog off: straight to the
#       main window, as the welcome dialog waits for the user
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bench_args() {
  build=${2:-$root/build}
  rounds=${3:-$1}
  ours=$build/scrivlet-gold
  [[ -x "$ours" ]] || { echo "no $ours: build the scrivlet-gold target first" >&2; exit 1; }
}

bench_desktop() {
  SCRIVLET_EXE=$ours
  export SCRIVLET_EXE
  # shellcheck source=../tests/e2e/lib.sh
  source "$root/tests/e2e/lib.sh"
  e2e_begin
  e2e_settings 'Scrivlet Gold' Settings newnote 0
}
