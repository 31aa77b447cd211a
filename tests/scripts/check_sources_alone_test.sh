#!/usr/bin/env bash
# Runs scripts/check-sources-alone over a small git repository with one unity batch: a source
# that uses a type only its neighbour's header declares must be named, the batch's first source
# is left to the build, and a source whose included header changed last is checked before one
# untouched for longer.
set -u
check=${1:?usage: check_sources_alone_test.sh path/to/check-sources-alone}
command -v c++ > /dev/null || { echo "a C++ compiler is needed"; exit 1; }
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

cd "$work" && git init -q . && git config user.email t@t && git config user.name t
mkdir -p src build
commit_at() { # $1: date, then the files
  local when=$1; shift
  git add "$@" && GIT_AUTHOR_DATE="$when" GIT_COMMITTER_DATE="$when" git commit -qm "$when"
}
echo 'struct Old { int v = 1; };' > src/old.h
echo '#include "mid.h"
int mid() { return kMid; }' > src/mid.cpp
echo 'constexpr int kMid = 2;' > src/mid.h
commit_at "2019-01-01T00:00:00Z" src/mid.cpp src/mid.h
echo '#include "old.h"
int old() { return Old{}.v; }' > src/old.cpp
commit_at "2020-01-01T00:00:00Z" src/old.h src/old.cpp
echo 'struct Shape { int sides = 3; };' > src/shape.h
echo '#include "shape.h"
int first() { return Shape{}.sides; }' > src/first.cpp
# Uses Shape without including its header: compiles only after first.cpp in the batch.
echo 'int second() { return Shape{}.sides; }' > src/second.cpp
commit_at "2021-01-01T00:00:00Z" src/shape.h src/first.cpp src/second.cpp
# The header changes last: its includer, itself the oldest source, must come first.
echo 'constexpr int kMid = 3;' > src/mid.h
commit_at "2023-01-01T00:00:00Z" src/mid.h

printf '#include "%s"\n' "$work/src/first.cpp" "$work/src/second.cpp" "$work/src/old.cpp" \
  "$work/src/mid.cpp" > build/unity_0_cxx.cxx
cat > build/compile_commands.json <<JSON
[{"directory": "$work/build", "file": "$work/build/unity_0_cxx.cxx",
  "command": "c++ -std=c++17 -I$work/src -o unity.o -c $work/build/unity_0_cxx.cxx"}]
JSON

c++ -std=c++17 -fsyntax-only build/unity_0_cxx.cxx || fail "the batch itself must compile"

order=$("$check" build --list | awk '{print $3}' | xargs -n1 basename | tr '\n' ' ')
[ "$order" = "mid.cpp second.cpp old.cpp " ] \
  || fail "check order: got '$order', want the header's includer first and first.cpp left out"

out=$("$check" build -j 2 2>&1); status=$?
[ $status -eq 1 ] || fail "a source that compiles only in its batch: exit $status, want 1"
grep -q "second.cpp does not compile on its own" <<< "$out" || fail "second.cpp not named: $out"
grep -q "first.cpp does not compile" <<< "$out" && fail "first.cpp named: $out"
grep -q "every source that follows another in its batch was checked (3)" <<< "$out" \
  || fail "no full-coverage line: $out"

echo '#include "shape.h"
int second() { return Shape{}.sides; }' > src/second.cpp
out=$("$check" build 2>&1) || fail "after the include is added: $out"
grep -q "3 of 3 checked sources compile on their own" <<< "$out" || fail "count line: $out"

# A budget spent before the first start checks nothing and says how far it reached.
out=$("$check" build --budget 0 2>&1) || fail "an empty budget fails: $out"
grep -q "checked 0 of 3 sources" <<< "$out" || fail "budget line: $out"

[ $failures -eq 0 ] && echo "check-sources-alone: every case passed"
exit $((failures > 0))
