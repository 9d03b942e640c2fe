#!/usr/bin/env bash
# Configures and builds with one line of progress on the terminal; the full log goes to
# <build dir>/build.log and its end is shown when the build fails.
#   scripts/quiet-build.sh <build dir> [cmake configure args...] -- [cmake --build args...]
set -euo pipefail

build_dir=$1
shift
configure=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
[ $# -gt 0 ] && shift
build=("$@")

mkdir -p "$build_dir"
log="$build_dir/build.log"
: > "$log"
tty=0
[ -t 1 ] && tty=1

show() {  # one line that overwrites itself on a terminal
  if [ $tty -eq 1 ]; then printf '\r\033[K%s' "$1"; fi
}

show "configuring…"
if ! cmake -S . -B "$build_dir" -G Ninja "${configure[@]}" >>"$log" 2>&1; then
  [ $tty -eq 1 ] && printf '\n'
  tail -n 30 "$log" >&2
  echo "set-up failed while configuring; the whole log is $log" >&2
  exit 1
fi

status=0
# Ninja prints "[done/total] what" for every step; only the count goes to the terminal.
cmake --build "$build_dir" "${build[@]}" 2>&1 | tee -a "$log" | while IFS= read -r line; do
  case "$line" in
    \[*/*\]*) show "building ${line%%]*}]" ;;
  esac
done || status=$?
if [ $status -ne 0 ] || grep -q '^FAILED: ' "$log"; then
  [ $tty -eq 1 ] && printf '\n'
  grep -n -A 12 '^FAILED: ' "$log" | head -n 60 >&2 || tail -n 30 "$log" >&2
  echo "the build failed; the whole log is $log" >&2
  exit 1
fi
if [ $tty -eq 1 ]; then printf '\r\033[K'; fi
exit 0
