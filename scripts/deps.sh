#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing, so a rerun costs nothing.
#   scripts/deps.sh           what ./play and ./test need
#   scripts/deps.sh --tools   also what the content tools need (rsvg-convert for the icon)
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev lld pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libglm-dev nlohmann-json3-dev libtinygltf-dev
  libbullet-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev
  fonts-dejavu-core fonts-bebas-neue xvfb xauth
  libgl1-mesa-dri
  python3-matplotlib
)
if [ "${1:-}" = "--tools" ]; then
  packages+=(librsvg2-bin hyperfine)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "outpost: installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "error: packages are missing (${missing[*]}) and sudo is not available; install them as root" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
# apt's own chatter goes to a log; only its verdict reaches the terminal.
log=$(mktemp -t outpost-deps-XXXXXX.log)
if ! { "${sudo_cmd[@]}" apt-get update -qq && \
       "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "error: installing the packages failed; the whole log is $log" >&2
  exit 1
fi
rm -f "$log"
