#!/usr/bin/env bash
# ./run.sh [DIR]: installs what is missing, builds, prepares the working
# directory DIR (default ${XDG_DATA_HOME:-~/.local/share}/horizonet) from
# data/ without overwriting a user's file, and starts the main program there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Only what is started here: the five programs and hzcalc (./test.sh builds
# the tests, fuzzers and benchmarks as well).
HZ_BUILD_TARGET=hz_programs
source "$here/tools/setup.sh"

# The same launcher as the installed one: it prepares the working directory
# and starts the main program there. "./run.sh DIR" is "--dir DIR".
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then set -- --dir "$@"; fi
exec "$here/build/bin/horizonet" "$@"
