#!/usr/bin/env bash
# The system as a Linux desk gets it:
#   - `cmake --install` lays out the launcher, hzcalc, the programs side by
#     side, the delivered files, the desktop entry, the icons, the manual
#     pages and the AppStream metainfo; each passes its validator;
#   - the launcher prepares a working directory as it should (nothing of the
#     user's overwritten, whatever the case of its name; the delivered atlas
#     kept as hzntATL.DLV) and starts the main program there;
#   - the Debian package made by cpack holds the same tree, names its
#     dependencies, and runs from where dpkg puts it.
#   tests/checks/install_check.sh BIN_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
build=$(cd "$bin/.." && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is not installed" >&2; exit 1; }; }
for tool in desktop-file-validate appstreamcli man lexgrog dpkg-deb cpack identify; do need "$tool"; done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL: no project version in $build/CMakeCache.txt" >&2; exit 1; }

# ---- The installed tree ------------------------------------------------------
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; exit 1; }

expected=(bin/horizonet bin/hzcalc lib/horizonet/hzplay lib/horizonet/hzcalc-pdf
          share/applications/horizonet.desktop
          share/metainfo/net.horizonet.Horizonet.metainfo.xml
          share/man/man1/horizonet.1.gz share/man/man1/hzcalc.1.gz share/man/man1/hzplay.1.gz
          share/doc/horizonet/README.md share/doc/horizonet/copyright)
for p in hznt hzntedhm hzntedtg hzntedxr hzntslpr; do
  [ -x "$bin/$p" ] && expected+=("lib/horizonet/$p")
done
for f in "$here"/data/*; do expected+=("share/horizonet/$(basename "$f")"); done
for s in 16 22 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${s}x${s}/apps/horizonet.png"); done
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "the install lacks $f"; done
for f in "$prefix"/bin/* "$prefix"/lib/horizonet/*; do [ -x "$f" ] || fail "${f#"$prefix"/} is not executable"; done
for f in "$here"/data/*; do
  cmp -s "$f" "$prefix/share/horizonet/$(basename "$f")" || fail "share/horizonet/$(basename "$f") differs from data/"
done
[ -e "$prefix/bin/hznt" ] && fail "the programs belong in lib/horizonet, not in bin"

# The desktop entry: valid without a word (no error, warning or hint), and
# its command is the installed launcher.
desktop=$prefix/share/applications/horizonet.desktop
if ! desktop-file-validate "$desktop" >"$tmp/desktop.log" 2>&1 || [ -s "$tmp/desktop.log" ]; then
  fail "desktop-file-validate: $(cat "$tmp/desktop.log")"
fi
grep -qx 'Exec=horizonet' "$desktop" || fail "the desktop entry does not start horizonet"
grep -qx 'Icon=horizonet' "$desktop" || fail "the desktop entry does not name the icon"
grep -qx 'Categories=Network;HamRadio;' "$desktop" || fail "the desktop entry's categories"
grep -qx 'StartupWMClass=horizonet' "$desktop" || fail "the desktop entry does not name the window class"

metainfo=$prefix/share/metainfo/net.horizonet.Horizonet.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$tmp/metainfo.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$tmp/metainfo.log")"
grep -q '<launchable type="desktop-id">horizonet.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not name the desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

# The manual pages: no warning from the formatter, a NAME line whatis reads,
# and the sections the user looks for.
for m in horizonet hzcalc hzplay; do
  page=$prefix/share/man/man1/$m.1.gz
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$tmp/$m.txt")
  [ -z "$warnings" ] || fail "man --warnings $m.1: $warnings"
  lexgrog "$page" >/dev/null 2>&1 || fail "lexgrog cannot read the NAME of $m.1"
  zcat "$page" | grep -q "\"horizonet $version\"" || fail "$m.1 does not carry version $version"
done
for section in OPTIONS "THE PROGRAMS" KEYS FILES PRINTING "UPDATING THE ATLAS"; do
  grep -q "^$section\$" "$tmp/horizonet.txt" || fail "horizonet(1) has no $section section"
done
# Every subcommand of hzcalc has its paragraph and an example in hzcalc(1).
usage=$("$prefix/bin/hzcalc" --help | sed -n 's/^  hzcalc \([^ ]*\).*/\1/p')
[ -n "$usage" ] || fail "hzcalc --help lists no command"
for c in $usage; do
  grep -q "^       $c\b" "$tmp/hzcalc.txt" || fail "hzcalc(1) does not describe \"$c\""
  grep -q "^              \$ hzcalc $c\b" "$tmp/hzcalc.txt" || fail "hzcalc(1) has no example of \"$c\""
done

# The icons: square at their size, with a transparent corner and an opaque centre.
for s in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${s}x${s}/apps/horizonet.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${s}x${s}" ] || fail "icon $s is not ${s}x${s}"
  corner=$(convert "$icon" -format '%[fx:int(255*p{0,0}.a)]' info: 2>/dev/null)
  middle=$(convert "$icon" -format "%[fx:int(255*p{$((s / 2)),$((s / 2))}.a)]" info: 2>/dev/null)
  [ "$corner" = 0 ] && [ "$middle" = 255 ] || fail "icon $s: corner alpha $corner, centre alpha $middle"
done

# ---- The launcher ------------------------------------------------------------
launcher=$prefix/bin/horizonet
[ "$("$launcher" --version)" = "horizonet $version" ] || fail "horizonet --version: $("$launcher" --version 2>&1)"
"$launcher" --help | grep -q -- '--dir DIR' || fail "horizonet --help does not explain --dir"
for args in "--bogus" "--dir" "--dir=" "extra"; do
  # shellcheck disable=SC2086
  "$launcher" $args >/dev/null 2>&1
  rc=$?
  [ $rc -eq 2 ] || fail "horizonet $args exits $rc, not 2"
done

# A copy of the installed tree whose main program is a stand-in that notes
# where it was started, so that the preparing can be watched without a window.
stand=$tmp/stand
cp -a "$prefix" "$stand"
cat >"$stand/lib/horizonet/hznt" <<'SH'
#!/bin/sh
pwd > "$HZ_STARTED"
SH
chmod +x "$stand/lib/horizonet/hznt"
export HZ_STARTED=$tmp/started.txt
run_launcher() {
  rm -f "$HZ_STARTED"
  "$@" >"$tmp/launch.log" 2>&1
}
delivered=$stand/share/horizonet

# A new directory, made with its parents: every delivered file, the atlas copy.
home=$tmp/home
mkdir -p "$home"
run_launcher env HOME="$home" XDG_DATA_HOME= "$stand/bin/horizonet" || fail "first start: $(cat "$tmp/launch.log")"
work=$home/.local/share/horizonet
[ "$(cat "$HZ_STARTED" 2>/dev/null)" = "$work" ] || fail "the main program did not start in $work"
for f in "$delivered"/*; do cmp -s "$f" "$work/$(basename "$f")" || fail "first start: $(basename "$f") not copied"; done
cmp -s "$delivered/hzntATL.DAT" "$work/hzntATL.DLV" || fail "first start: no hzntATL.DLV"
[ "$(ls "$work" | wc -l)" -eq "$(( $(ls "$delivered" | wc -l) + 1 ))" ] || fail "first start left other files: $(ls "$work")"

# XDG_DATA_HOME, when absolute, names the base; a relative one is ignored.
run_launcher env HOME="$home" XDG_DATA_HOME="$tmp/xdg" "$stand/bin/horizonet" || fail "XDG start failed"
[ "$(cat "$HZ_STARTED" 2>/dev/null)" = "$tmp/xdg/horizonet" ] || fail "XDG_DATA_HOME not used"
(cd "$tmp" && run_launcher env HOME="$home" XDG_DATA_HOME=rel "$stand/bin/horizonet") || fail "relative XDG start failed"
[ "$(cat "$HZ_STARTED" 2>/dev/null)" = "$work" ] || fail "a relative XDG_DATA_HOME was not ignored"
[ -e "$tmp/rel" ] && fail "a relative XDG_DATA_HOME made a directory"

# A user's directory: files in other spellings, a changed atlas, a dangling
# link, a name with blanks and pattern characters.
user="$tmp/my [station] *"
mkdir -p "$user"
printf 'MY HOME\r\n' >"$user/HZNTHOME.DAT"
printf ' 42 \r\n' >"$user/hzntss#.dat"
printf 'changed atlas' >"$user/HzntAtl.Dat"
ln -s "$tmp/nowhere" "$user/hzntmain.cfg"
run_launcher "$stand/bin/horizonet" --dir "$user" || fail "user start: $(cat "$tmp/launch.log")"
[ "$(cat "$HZ_STARTED" 2>/dev/null)" = "$user" ] || fail "--dir: the main program did not start in the directory"
[ "$(cat "$user/HZNTHOME.DAT")" = "$(printf 'MY HOME\r')" ] || fail "the user's HZNTHOME.DAT was overwritten"
[ "$(cat "$user/hzntss#.dat")" = "$(printf ' 42 \r')" ] || fail "the user's hzntss#.dat was overwritten"
[ "$(cat "$user/HzntAtl.Dat")" = "changed atlas" ] || fail "the user's atlas was overwritten"
[ -L "$user/hzntmain.cfg" ] && [ ! -e "$tmp/nowhere" ] || fail "the dangling hzntmain.cfg link was replaced or followed"
for f in hzntHOME.DAT "hzntss#.DAT" hzntATL.DAT hzntATL.DLV; do [ -e "$user/$f" ] && fail "a second spelling $f was made"; done
cmp -s "$delivered/hzntATL.IDX" "$user/hzntATL.IDX" || fail "the missing hzntATL.IDX was not copied"
# The atlas copy comes once the directory's atlas is the delivered one, and a
# user's own copy is kept.
cp "$delivered/hzntATL.DAT" "$user/HzntAtl.Dat"
run_launcher "$stand/bin/horizonet" --dir="$user" || fail "second user start failed"
cmp -s "$delivered/hzntATL.DAT" "$user/hzntATL.DLV" || fail "no hzntATL.DLV beside the delivered atlas"
printf 'mine' >"$user/hzntATL.DLV"
run_launcher "$stand/bin/horizonet" --dir "$user" || fail "third user start failed"
[ "$(cat "$user/hzntATL.DLV")" = mine ] || fail "the user's hzntATL.DLV was overwritten"

# A working directory that is a file: a message, nothing started.
printf 'x' >"$tmp/afile"
run_launcher "$stand/bin/horizonet" --dir "$tmp/afile"
rc=$?
[ $rc -eq 1 ] && grep -q "not a directory" "$tmp/launch.log" || fail "--dir FILE: status $rc, $(cat "$tmp/launch.log")"
[ -e "$HZ_STARTED" ] && fail "--dir FILE started the main program"
[ "$(cat "$tmp/afile")" = x ] || fail "--dir FILE changed the file"

# The build tree's launcher (what run.sh starts) takes the programs beside it
# and the delivered files from data/.
mkdir "$tmp/treebin"
cp "$bin/horizonet" "$tmp/treebin/"
cp "$stand/lib/horizonet/hznt" "$tmp/treebin/hznt"
run_launcher "$tmp/treebin/horizonet" --dir "$tmp/tree-work" || fail "build-tree launcher: $(cat "$tmp/launch.log")"
for f in "$here"/data/*; do cmp -s "$f" "$tmp/tree-work/$(basename "$f")" || fail "build-tree launcher: $(basename "$f")"; done
grep -q 'build/bin/horizonet' "$here/run.sh" || fail "run.sh does not start the launcher"

# ---- The Debian package ------------------------------------------------------
if [ -f "$build/CPackConfig.cmake" ]; then
  mkdir "$tmp/pkg"
  if (cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg") >"$tmp/cpack.log" 2>&1; then
    deb=$(ls "$tmp"/pkg/horizonet_*.deb 2>/dev/null | head -n 1)
    [ -n "$deb" ] || fail "cpack made no horizonet_*.deb: $(ls "$tmp/pkg")"
    info=$(dpkg-deb -I "$deb" 2>&1)
    echo "$info" | grep -q "^ Package: horizonet$" || fail "the package is not named horizonet"
    echo "$info" | grep -q "^ Version: $version$" || fail "the package version is not $version"
    echo "$info" | grep -q "^ Depends:.*libsdl2" || fail "the package does not depend on SDL2: $(echo "$info" | grep Depends)"
    echo "$info" | grep -q "^ Section: hamradio$" || fail "the package section"
    dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x failed"
    # The package holds what cmake --install lays out, under /usr.
    (cd "$prefix" && find . -type f | sort) >"$tmp/installed.list"
    (cd "$tmp/root/usr" && find . -type f | sort) >"$tmp/packaged.list"
    diff "$tmp/installed.list" "$tmp/packaged.list" >"$tmp/lists.diff" || fail "package and install differ: $(cat "$tmp/lists.diff")"
    [ "$("$tmp/root/usr/bin/horizonet" --version 2>&1)" = "horizonet $version" ] || fail "the packaged horizonet --version"
    [ "$("$tmp/root/usr/bin/hzcalc" grid 51.5 -0.12 2>&1)" = IO91WM ] || fail "the packaged hzcalc"
    played=$("$tmp/root/usr/lib/horizonet/hzplay" 2>&1)
    echo "$played" | grep -q '^usage: hzplay' || fail "the packaged hzplay: $played"
  else
    fail "cpack -G DEB: $(tail -n 20 "$tmp/cpack.log")"
  fi
else
  fail "no CPackConfig.cmake in $build"
fi

if [ $failures -eq 0 ]; then
  echo "install: the tree, the launcher and the package as they should be (version $version)"
fi
[ $failures -eq 0 ]
