#!/usr/bin/env bash
# Runs scripts/check-layering over small source trees, one per case: each names a file to write
# (relative to the tree), its one line, and the exit status the check must end with (0 clean, 1
# refused). Every case starts from a clean tree in which the check passes.
set -u
check=${1:?usage: check_layering_test.sh path/to/check-layering}
command -v ninja > /dev/null || { echo "ninja is needed"; exit 1; }
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

clean_tree() { # $1: root
  rm -rf "$1" && mkdir -p "$1"/src/{compare,views/ui,merge,compare_app/main,foundation/ui}
  echo '#include "text/texts.h"' > "$1/src/compare/a.cpp"
  echo '#include "compare/a.h"' > "$1/src/views/a.cpp"
  echo '#include <QWidget>' > "$1/src/views/ui/a.cpp"
  echo '#include "views/a.h"' > "$1/src/merge/a.cpp"
  echo '#include "compare/a.h"' > "$1/src/compare_app/main/main.cpp"
  printf '%s\n' 'veltrane_module(compare FOLDER compare DEPS text)' \
    'veltrane_module(views FOLDER views DEPS compare Qt6::Gui)' \
    'veltrane_module(merge FOLDER merge DEPS compare)' \
    'add_executable(corbisant compare_app/main/main.cpp)' \
    'target_link_libraries(corbisant PRIVATE foundation model' '  text compare)' \
    > "$1/src/CMakeLists.txt"
}

# file | line | expected status | what the case shows
cases=(
  "src/compare_app/main/main.cpp|#include \"compare/a.h\"|0|the clean tree passes"
  "src/compare_app/shell/a.cpp|#include \"merge/merge_engine.h\"|1|compare program includes the merge engine"
  "src/compare_app/views/a.cpp|#include <merge_views/panes.h>|1|compare program includes the merge views"
  "src/compare_app/model/a.cpp|#include \"src/output/writer.h\"|1|compare program includes the writer by src/ path"
  "src/compare/b.cpp|#include \"views/form_painter.h\"|1|the comparison includes the views above it"
  "src/foundation/ui/b.cpp|#include \"views/ui/colors.h\"|1|a lower ui folder includes the views"
  "src/views/b.cpp|#include \"merge_views/detail.h\"|1|views include the merge program's views"
  "src/views/ui/b.cpp|#include \"merge_app/ui/main_window.h\"|1|views/ui include the merge shell"
  "src/views/b.cpp|#include \"compare_app/shell/a.h\"|1|views include the compare program"
  "src/merge/b.cpp|#include \"compare_app/model/a.h\"|1|the merge includes the compare program"
  "src/views/b.cpp|#include <QDialog>|1|a widget header outside views/ui"
  "src/views/ui/b.cpp|#include <QDialog>|0|a widget header inside views/ui"
  "src/CMakeLists.txt|target_link_libraries(corbisant PRIVATE compare\n  merge_app)|1|corbisant links merge_app"
  "src/CMakeLists.txt|veltrane_module(views FOLDER views DEPS compare output)|1|the views link the writer"
  "src/CMakeLists.txt|veltrane_module(compare_app_shell FOLDER compare_app/shell DEPS merge_views_ui)|1|a compare program library links the merge views"
  "src/CMakeLists.txt|veltrane_module(output FOLDER output DEPS merge)|0|the merge program links its own layers"
  "build/build.ninja|build src/corbisant: phony \| src/libmerge.a\nbuild src/libmerge.a: phony|1|the build links corbisant with the merge engine"
  "build/build.ninja|build src/corbisant: phony \| src/libcompare.a\nbuild src/libcompare.a: phony|0|the build links corbisant with the comparison"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected what <<< "${c//\\|/$'\x01'}"
  line=${line//$'\x01'/|}
  root="$work/tree"
  clean_tree "$root"
  mkdir -p "$(dirname "$root/$file")"
  printf '%b\n' "$line" >> "$root/$file"
  out=$(cd "$root" && CHECK_LAYERING_BUILD="$root/build" "$check" 2>&1)
  status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: $what: exit $status, expected $expected"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
done
echo "cases failed: $failures"
[ "$failures" -eq 0 ]
