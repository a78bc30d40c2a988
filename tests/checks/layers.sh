#!/usr/bin/env bash
# The layers of the source tree: which folder may include which.
#
#   bash tests/checks/layers.sh [BINDIR]     (BINDIR is not used; test.sh passes it)
#
# Every quoted include ("folder/file.h") of every .h and .cpp is read and
# checked against the table below; anything the table does not allow fails
# the check, and so does a folder the table has no row for (a new folder gets
# its row here, with the layer it belongs to). A folder may always include
# its own headers. Rows name a folder exactly, or "folder/*" for each of its
# sub-folders that has no row of its own; "*" allows every folder.
#
# Two rules besides the table:
#   - the window device (common/pc/window) is included only by the executables'
#     entry points, the *_main.cpp files: programs never know which device
#     they run on;
#   - SDL and X11 (<SDL...>, <X11/...>) are included only in common/pc/window
#     (and by the window measurements of bench/).
#
# HZ_LAYERS_TREE checks another tree (the check's own test plants a bad
# include in a copy and expects it to fail).
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
tree=${HZ_LAYERS_TREE:-$here}

# folder               may include, besides itself
table='
core                   -
common/pc              core
common                 core common/pc
common/pc/headless     common/pc
common/pc/window       common common/pc
print                  core common common/pc
print/pdf              core common common/pc print
link                   core common common/pc
link/*                 core common common/pc link
forms                  core common common/pc
main                   core common common/pc print link main/*
main/*                 core common common/pc print link main main/*
editors/*              core common common/pc forms print
printsel               core common common/pc print
atlasgen             core common common/pc editors/atlas main
hzplay                 core common common/pc common/pc/headless main editors/* printsel
tools                  core common common/pc common/pc/headless print link main main/* editors/* atlasgen tools/*
tools/*                core common common/pc common/pc/headless print print/pdf link main main/* editors/* printsel atlasgen tools tools/*
tests/*                *
bench                  *
'

# Lists "FILE TARGET" for every quoted include with a folder, and
# "FILE <SYSTEM>" for every SDL or X11 include.
includes() {
  (cd "$tree" && grep -rHE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' \
     --exclude-dir=build --exclude-dir='build-*' --exclude-dir=.git . ) |
    sed -nE 's|^\./([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/[^"]*)".*|\1 \2|p
             s|^\./([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*<((SDL\|X11/)[^>]*)>.*|\1 <\2>|p'
}

includes | awk -v table="$table" '
  BEGIN {
    n = split(table, lines, "\n")
    for (i = 1; i <= n; ++i) {
      if (split(lines[i], f, " ") < 2) continue
      allowed[f[1]] = ""
      for (j = 2; j <= length(f); ++j) if (f[j] != "-") allowed[f[1]] = allowed[f[1]] " " f[j]
    }
    bad = 0
  }
  function dir(path) { sub(/\/[^\/]*$/, "", path); return path }
  function parent(path) { if (path !~ /\//) return ""; return dir(path) }
  # The row of a folder: its own, else "PARENT/*" of the nearest parent with one.
  function row(folder,   p) {
    if (folder in allowed) return folder
    for (p = parent(folder); p != ""; p = parent(p)) if ((p "/*") in allowed) return p "/*"
    return ""
  }
  # Whether the row allows a target folder.
  function allows(r, folder, target,   n, k, w, t) {
    if (target == folder) return 1
    n = split(allowed[r], w, " ")
    for (k = 1; k <= n; ++k) {
      if (w[k] == "*" || w[k] == target) return 1
      if (w[k] ~ /\/\*$/) {
        t = substr(w[k], 1, length(w[k]) - 1)
        if (index(target, t) == 1) return 1
      }
    }
    return 0
  }
  {
    file = $1; target = $2; folder = dir(file)
    if (file !~ /\//) folder = "."
    if (target ~ /^</) {
      if (folder !~ /^common\/pc\/window/ && folder !~ /^bench/) {
        print file ": includes " target " (SDL and X11 only in common/pc/window)"; bad = 1
      }
      next
    }
    tfolder = dir(target)
    if (tfolder == "common/pc/window" && folder != "common/pc/window" && folder !~ /^(tests|bench)(\/|$)/) {
      if (file !~ /_main\.cpp$/) {
        print file ": includes " target " (the window device only in *_main.cpp entry points)"; bad = 1
      }
      next
    }
    r = row(folder)
    if (r == "") {
      if (!(folder in unknown)) print folder ": no row in the layer table of tests/checks/layers.sh"
      unknown[folder] = 1; bad = 1
      next
    }
    if (!allows(r, folder, tfolder)) {
      print file ": includes " target " (" r " may include" (allowed[r] == "" ? " nothing but itself" : ":" allowed[r]) ")"; bad = 1
    }
  }
  END { exit bad }
'
status=$?

# The check must see a bad include: with HZ_LAYERS_TREE unset, a copy of
# core/ with main/map.h planted in one file has to fail.
if [ -z "${HZ_LAYERS_TREE:-}" ]; then
  planted=$(mktemp -d)
  trap 'rm -rf "$planted"' EXIT
  cp -r "$here/core" "$planted/core"
  printf '#include "main/map.h"\n' >>"$planted/core/angles.cpp"
  if out=$(HZ_LAYERS_TREE=$planted bash "$0" 2>&1); then
    echo "layers: a planted include of main/map.h in core/ was not reported"; status=1
  elif ! grep -q '^core/angles.cpp: includes main/map.h' <<<"$out"; then
    echo "layers: the planted include was not reported as expected: $out"; status=1
  fi
fi

if [ $status -eq 0 ] && [ -z "${HZ_LAYERS_TREE:-}" ]; then echo "layers: every include is allowed"; fi
exit $status
