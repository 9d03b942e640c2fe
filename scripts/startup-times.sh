#!/usr/bin/env bash
# Start-up figures of the built game with hyperfine (scripts/deps.sh --tools installs it):
# --help, a headless run to its first frame and to the first frame of the game scene, and,
# when a display is there, a windowed run to its first frame.
#   scripts/startup-times.sh [build dir]     (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/app/outpost
save=$(mktemp -d -t outpost-startup-XXXXXX)
trap 'rm -rf "$save"' EXIT
runs=(--help
      "--headless --frames 1 --save-dir $save"
      "--headless --frames 73 --save-dir $save")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  runs+=("--mute --frames 1 --save-dir $save")
fi
commands=()
for r in "${runs[@]}"; do commands+=("$bin $r"); done
hyperfine -N --warmup 3 --runs 20 "${commands[@]}"
