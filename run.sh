#!/usr/bin/env bash
# ./run.sh [DIR]: installs what is missing, builds, prepares the working
# directory DIR (default ~/.local/share/horizonet) from data/ without
# overwriting a user's file, and starts the main program there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/setup.sh"

workdir=${1:-$HOME/.local/share/horizonet}
mkdir -p "$workdir"
for f in "$here"/data/*; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  # The programs match file names without regard to case: a user's file in
  # any spelling is kept.
  if [ -z "$(find "$workdir" -maxdepth 1 -iname "$name" -print -quit)" ]; then
    cp "$f" "$workdir/$name"
  fi
done

cd "$workdir"
program=hznt
[ -x "$here/build/bin/hznt" ] || program=hzntslpr
exec "$here/build/bin/$program"
