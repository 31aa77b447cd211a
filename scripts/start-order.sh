#!/usr/bin/env bash
# Makes src/merge_app/main/start_order.txt again: the functions of veltrane that headless runs
# execute, one symbol a line, which the release link lays side by side. Run from the project
# root after a release build, with valgrind and python3 at hand:
#   scripts/start-order.sh [veltrane executable] [corpus folder]
# The runs, in this order (their functions first come first in the list): one with no input
# files, the smallest DataSources case of the corpus and its smallest program case. Their inputs
# are copies whose version is lowered to one the merge accepts, as the merge benchmark does.
set -euo pipefail
exe=$(realpath "${1:-build/release/src/veltrane}")
corpus=${2:-../shared/corpus}
out=src/merge_app/main/start_order.txt
[ -x "$exe" ] || { echo "no executable $exe"; exit 1; }
[ -d "$corpus/cases" ] || { echo "no corpus at $corpus"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

smallest() { # $1: pattern of case folders; prints the one with the smallest base.xml
  local best='' size bytes dir
  for dir in "$corpus"/cases/$1; do
    bytes=$(stat -c %s "$dir/base.xml")
    if [ -z "$best" ] || [ "$bytes" -lt "$size" ]; then
      best=$dir
      size=$bytes
    fi
  done
  echo "$best"
}

run=0
profile() { # the arguments of one veltrane run, profiled into $work/cg.<n>
  run=$((run + 1))
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/cg.$run" \
    "$exe" "$@" -merge_changes -hide_proj_info -no_msg >/dev/null 2>&1 || true
}

profile
for pattern in '*-DataSources' '*-Prg_*'; do
  case_dir=$(smallest "$pattern")
  copy="$work/case$run"
  mkdir -p "$copy"
  for side in theirs ours base; do
    sed -E '0,/<Version val="[^"]*"/s//<Version val="14081.00"/' "$case_dir/$side.xml" \
      >"$copy/$side.xml"
  done
  profile "$copy/theirs.xml" "$copy/ours.xml" "$copy/base.xml" "$copy/merged.xml"
done

python3 - "$exe" "$work"/cg.* >"$out" <<'EOF'
# The functions each profile ran in the executable itself, in the order the profiles were
# made, each once. Callgrind names a file and a function in full at its first mention and by
# number after it, per output file.
import re, sys
exe, profiles = sys.argv[1], sys.argv[2:]
seen, order = set(), []
for path in sorted(profiles, key=lambda p: int(p.rsplit('.', 1)[1])):
    objects, functions, current = {}, {}, None
    for line in open(path, errors='replace'):
        m = re.match(r'(c?ob|c?fn)=\((\d+)\)(?: (.*))?$', line.rstrip('\n'))
        if not m:
            continue
        kind, number, name = m.groups()
        table = objects if kind.endswith('ob') else functions
        if name is not None:
            table[number] = name
        if kind == 'ob':
            current = objects.get(number)
        elif kind == 'fn' and current == exe:
            symbol = functions[number]
            if symbol not in seen and not symbol.startswith('0x'):
                seen.add(symbol)
                order.append(symbol)
print('\n'.join(order))
EOF
echo "$(wc -l <"$out") functions in $out"
