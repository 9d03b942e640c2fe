#!/usr/bin/env bash
# Renders the game's icon from its SVG. The PNG is committed, so building and installing
# need none of this; run it after changing outpost.svg (needs rsvg-convert: scripts/deps.sh --tools).
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert --width 256 --height 256 --format png --output outpost.png outpost.svg
