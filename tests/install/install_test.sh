#!/usr/bin/env bash
# The installation as a user makes it: `cmake --install` into a prefix of its own (with a blank
# in its path). The installed programs find their libraries beside themselves, the installed
# vqregsvr registers the libraries of the installed folder, the installed vqadmin prepares the
# demo, and the installed program, started from PREFIX/bin on a fresh machine folder, reaches its
# login window and ends through File > Exit with exit code 0.
set -euo pipefail
cmake=$1 build=$2 user=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/install prefix"
program_folder="$prefix/lib/vequant"
export VEQUANT_HOME="$work/machine"

fail() { echo "$*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for file in bin/vequant bin/vqadmin bin/vqregsvr lib/vequant/vqhelp lib/vequant/vequant-defaults.ini \
    "lib/vequant/Vequant Help.html" "lib/vequant/Vequant 54 Help.html" lib/vequant/Reports/Receipt_3P.rpt \
    share/applications/vequant.desktop share/icons/hicolor/48x48/apps/vequant.png \
    share/icons/hicolor/256x256/apps/vequant.png; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
[ "$(ls "$program_folder/Reports" | wc -l)" -eq 24 ] || fail "not every report template was installed"
grep -qxF "Exec=\"$prefix/bin/vequant\"" "$prefix/share/applications/vequant.desktop" ||
  fail "the desktop entry does not start the installed program: $(grep Exec= "$prefix/share/applications/vequant.desktop")"

# Every library of the system the program links is the installed one (the loader lists them).
loaded=$(LD_TRACE_LOADED_OBJECTS=1 "$prefix/bin/vequant")
! grep -q "not found" <<<"$loaded" || fail "the installed program misses libraries: $loaded"
libraries=$(sed -nE 's/^\s*(lib(vq|VQ)[^ ]*) => (.*) \(0x[0-9a-f]+\)$/\1|\3/p' <<<"$loaded")
[ -n "$libraries" ] || fail "the installed program links none of its own libraries: $loaded"
while IFS='|' read -r name path; do
  [ "$path" = "$program_folder/$name" ] || fail "$name is loaded from $path"
done <<<"$libraries"

registered=$("$prefix/bin/vqregsvr" --program-folder)
for library in libVQAPFinder.so libVQDBSetup.so libvqxapi.so; do
  grep -qxF "registered $program_folder/$library" <<<"$registered" || fail "$library was not registered: $registered"
done
"$prefix/bin/vqadmin" prepare-demo >/dev/null

# The preloaded user answers the first start's question as Escape would and exits at the login.
cp "$user" "$work/user.so"
status=0
said=$(LD_PRELOAD="$work/user.so" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$prefix/bin/vequant" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with exit code $status: $said"
for line in "box: Vequant - No Company" "login: Vequant - Login" "exit"; do
  grep -qxF "$line" <<<"$said" || fail "the installed program did not show \"$line\": $said"
done
echo "installed into a prefix of its own: the program reached its login window and ended"
