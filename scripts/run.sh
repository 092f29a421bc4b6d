#!/usr/bin/env bash
# Installs what building and running need, builds the program, and starts it.
# Arguments go to the program: `bash scripts/run.sh note.slg` opens that note.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh run
# The program alone: the tests and benchmarks need what the test command
# installs.
BUILD_TARGET=scrivlet-gold bash scripts/build.sh -DSCRIVLET_BENCHMARKS=OFF
# From where it was started, so that relative paths name the user's files.
cd "$here"
exec "$root/build/scrivlet-gold" "$@"
