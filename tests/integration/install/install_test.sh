#!/usr/bin/env bash
# Installs the build tree into a temporary prefix whose path holds a space and
# runs the installed programs from another folder, where neither the source
# nor the build tree is reachable through their own location:
#   - the app renders its first screen offline; the server serves its demo
#     data; all three answer --help and --version, and a wrong switch or a
#     missing value with one line and status 2;
#   - the menu entry and the AppStream metainfo validate, the icon is there;
#   - without its resources folder the app says in one line where it looked
#     and stops (no crash); WANDORA_RESOURCES points it elsewhere;
#   - an installation that cannot be written to still works and is left as
#     it was; installing into a place that cannot be written to fails.
#
# Usage: install_test.sh BUILD_DIR CMAKE VERSION
set -uo pipefail

build="$1"
cmake="$2"
version="$3"

work="$(mktemp -d /tmp/wandora-install-XXXXXX)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix="$work/install prefix/usr"
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere" "$work/home"
cd "$elsewhere" || exit 1

# The programs must not lean on this process's surroundings.
unset WANDORA_RESOURCES
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

failures=0
rc=0
# run NAME COMMAND...: status in $rc, output in $work/NAME.out and NAME.err.
run() {
  local name="$1"
  shift
  "$@" >"$work/$name.out" 2>"$work/$name.err"
  rc=$?
}
# expect WHAT TEST...: reports the check; the output of the last run on failure.
last=""
expect() {
  local what="$1"
  shift
  if "$@"; then
    echo "ok   $what"
  else
    echo "FAIL $what"
    if [ -n "$last" ]; then
      echo "  status $rc; stdout:"
      sed 's/^/    /' "$work/$last.out" | head -20
      echo "  stderr:"
      sed 's/^/    /' "$work/$last.err" | head -20
    fi
    failures=$((failures + 1))
  fi
}
status_is() { [ "$rc" -eq "$1" ]; }
failed_cleanly() { [ "$rc" -ne 0 ] && [ "$rc" -lt 128 ]; }
one_error_line() { [ "$(wc -l <"$work/$last.err")" -eq 1 ] && [ ! -s "$work/$last.out" ]; }
err_has() { grep -qF -- "$1" "$work/$last.err"; }
out_has() { grep -qF -- "$1" "$work/$last.out"; }
some_file() { compgen -G "$1" >/dev/null; }
is_png() { [ "$(head -c 4 "$1" | tail -c 3)" = "PNG" ]; }
listing() { find "$prefix" -printf '%p %s %T@ %m\n' | sort; }

# --- install ------------------------------------------------------------------
last=install
run install "$cmake" --install "$build" --prefix "$prefix"
expect "cmake --install into a prefix with a space" status_is 0
[ "$rc" -eq 0 ] || exit 1
last=""
for file in bin/wandora bin/wandora-guide-server bin/wandora-pack \
  share/wandora/Info.plist share/wandora/imageResource.plist share/wandora/Settings.bundle/Root.plist \
  share/wandora/pages share/wandora/images share/wandora/tours/first-visit.tour \
  share/wandora/tracks/west-lake-walk.gpx share/wandora/guide-demo/cities.json \
  share/applications/org.wandora.Wandora.desktop share/metainfo/org.wandora.Wandora.metainfo.xml \
  share/icons/hicolor/scalable/apps/org.wandora.Wandora.svg; do
  expect "installed $file" test -e "$prefix/$file"
done
expect "installed the demo commentary" some_file "$prefix/share/wandora/guide-demo/audio/*.mp3"

# --- menu entry and metainfo --------------------------------------------------
last=desktop
run desktop desktop-file-validate "$prefix/share/applications/org.wandora.Wandora.desktop"
expect "desktop-file-validate" status_is 0
icon="$(sed -n 's/^Icon=//p' "$prefix/share/applications/org.wandora.Wandora.desktop")"
expect "the menu entry's icon ($icon) is in the hicolor theme" some_file "$prefix/share/icons/hicolor/*/apps/$icon.*"
last=metainfo
run metainfo appstreamcli validate --no-net "$prefix/share/metainfo/org.wandora.Wandora.metainfo.xml"
expect "appstreamcli validate --no-net" status_is 0
expect "the metainfo carries the version" grep -qF "version=\"$version\"" \
  "$prefix/share/metainfo/org.wandora.Wandora.metainfo.xml"

# --- command lines --------------------------------------------------------------
check_command_line() {  # PROGRAM ARGS-OF-A-MISSING-VALUE...
  local program="$1"
  shift
  local path="$prefix/bin/$program"
  last="$program-help"
  run "$last" "$path" --help
  expect "$program --help" status_is 0
  expect "$program --help names the program" out_has "$program"
  last="$program-version"
  run "$last" "$path" --version
  expect "$program --version" status_is 0
  expect "$program --version says $version" out_has "$program $version"
  last="$program-unknown"
  run "$last" "$path" --no-such-switch
  expect "$program --no-such-switch: status 2" status_is 2
  expect "$program --no-such-switch: one line naming it" one_error_line
  expect "$program --no-such-switch: named" err_has "--no-such-switch"
  last="$program-missing"
  run "$last" "$path" "$@"
  expect "$program $*: status 2" status_is 2
  expect "$program $*: one line" one_error_line
}
check_command_line wandora --home
check_command_line wandora-guide-server --port
check_command_line wandora-pack import x.zip --home
last=wandora-help
expect "wandora --help lists --screenshot" out_has "--screenshot"
last=wandora-guide-server-help
expect "wandora-guide-server --help lists --demo" out_has "--demo"
last=wandora-pack-help
expect "wandora-pack --help lists its commands" out_has "validate FILE.zip"

# --- the installed programs at work, away from the build tree ---------------------
# What the installation looks like before the programs run: they must not
# write into it (it is read-only for its users). Unprivileged runs are kept out
# by the permissions as well; for root the listing is the check.
chmod -R a-w "$prefix"
before="$(listing)"

last=screenshot
run screenshot "$prefix/bin/wandora" --offline --home "$work/home" --screenshot "$work/first.png"
expect "installed wandora --offline --screenshot from another folder" status_is 0
expect "the screenshot is a picture" is_png "$work/first.png"

last=server
"$prefix/bin/wandora-guide-server" --demo --port 0 --data "$work/server data" \
  >"$work/server.out" 2>"$work/server.err" &
server=$!
for _ in $(seq 1 200); do
  grep -q "^Web dimg: " "$work/server.out" && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
expect "installed wandora-guide-server --demo listens" out_has "Web API: http://127.0.0.1:"
expect "it seeded the installed demo commentary" some_file "$work/server data/*/audio/*.mp3"
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null

expect "running left the installation as it was" test "$before" = "$(listing)"
chmod -R u+w "$prefix"

# --- resources missing or elsewhere -------------------------------------------------
mv "$prefix/share/wandora" "$work/moved resources"
last=no-resources
run no-resources "$prefix/bin/wandora" --offline --home "$work/home" --screenshot "$work/none.png"
expect "without resources: a failure status, no crash" failed_cleanly
expect "without resources: one line" one_error_line
expect "without resources: it names where it looked" err_has "$prefix/share/wandora"

last=wrong-override
WANDORA_RESOURCES="$work/nowhere" run wrong-override "$prefix/bin/wandora" --offline --screenshot "$work/none.png"
expect "WANDORA_RESOURCES to nothing: a failure status" failed_cleanly
expect "WANDORA_RESOURCES to nothing: one line naming it" err_has "$work/nowhere"

last=no-demo
run no-demo "$prefix/bin/wandora-guide-server" --demo --port 0 --data "$work/server data 2"
expect "server without its demo data: status 1" status_is 1
expect "server without its demo data: one line naming the folder" err_has "$prefix/share/wandora/guide-demo"

last=override
WANDORA_RESOURCES="$work/moved resources" run override "$prefix/bin/wandora" --offline --home "$work/home" \
  --screenshot "$work/override.png"
expect "WANDORA_RESOURCES names the moved resources" status_is 0
expect "... and the screenshot is a picture" is_png "$work/override.png"
mv "$work/moved resources" "$prefix/share/wandora"

# --- installing where nothing can be written -----------------------------------------
# As root the permissions would not stop the install; an unprivileged user
# installs instead (the build tree is readable by everyone).
mkdir -p "$work/read-only"
chmod 555 "$work/read-only"
chmod 755 "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
last=read-only
run read-only "${as_user[@]}" "$cmake" --install "$build" --prefix "$work/read-only/usr"
expect "installing into a read-only place fails" failed_cleanly
expect "... naming it" err_has "$work/read-only/usr"
expect "... and leaves it empty" test -z "$(ls -A "$work/read-only")"

echo
if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
