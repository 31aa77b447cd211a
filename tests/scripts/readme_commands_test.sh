#!/usr/bin/env bash
# Runs the commands the README gives a new user, exactly as written there, from the source
# folder, and checks what each is said to print. A README whose commands no longer run (a target
# renamed, a fixture moved, a preset gone) fails here instead of on a newcomer's machine.
# Usage: readme_commands_test.sh SOURCE_DIR
set -uo pipefail
root=${1:?source folder}
cd "$root" || exit 2
readme=README.md

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The run line: the first line of the shell block under the "Run" heading.
run_line=$(awk '/^## Run/{inrun=1} inrun && /^```sh/{getline; print; exit}' "$readme")
# The corbisant line: the one backticked command that runs the bundled compare pair.
corbisant_line=$(grep -o '`cmake --build --preset [a-z]* --target corbisant && [^`]*`' "$readme" |
                 head -1 | tr -d '`')

[ -n "$run_line" ] || fail "the README has no run line under its Run heading"
[ -n "$corbisant_line" ] || fail "the README has no corbisant line for the bundled pair"

if [ -n "$run_line" ]; then
  echo "run line: $run_line"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash -c "$run_line" 2>&1)
  echo "$out" | tail -5
  echo "$out" | grep -qx 'veltrane exit code: 0' || fail "the run line did not print 'veltrane exit code: 0'"
  merged=$(echo "$run_line" | grep -o '[^ ]*/merged_models.xml' | head -1)
  if [ -z "$merged" ] || ! grep -q '<Application' "$merged" 2>/dev/null; then
    fail "the run line wrote no merged models file ($merged)"
  fi
fi

if [ -n "$corbisant_line" ]; then
  echo "corbisant line: $corbisant_line"
  # Without a display, as on a build machine: no window waits for its close.
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash -c "$corbisant_line" 2>&1)
  echo "$out" | tail -5
  echo "$out" | grep -qx 'corbisant exit code: 101' ||
    fail "the corbisant line did not print 'corbisant exit code: 101'"
fi

echo "readme commands: $((2 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
