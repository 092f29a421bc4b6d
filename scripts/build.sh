#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/): every target, or only
# BUILD_TARGET when set. Extra arguments go to the cmake configure step, e.g.
# -DSCRIVLET_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
generator=()
if command -v ninja >/dev/null && [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
  generator=(-G Ninja)
fi
cmake -S . -B "$build_dir" "${generator[@]}" "$@" >/dev/null
target=()
if [[ -n "${BUILD_TARGET:-}" ]]; then
  target=(--target "$BUILD_TARGET")
fi
cmake --build "$build_dir" -j"$(nproc)" "${target[@]}"
