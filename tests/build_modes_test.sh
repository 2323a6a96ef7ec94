#!/usr/bin/env bash
# A packager's plain Release must build with any compiler, so its warnings are not
# errors there; our own builds (no build type, Debug, RelWithDebInfo) keep them errors.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

werror_of() {  # build type, or empty for none
  local dir="$work/${1:-none}"
  cmake -S "$source" -B "$dir" ${1:+-DCMAKE_BUILD_TYPE=$1} -DQUORBEL_TESTS=OFF \
    -DQUORBEL_BENCH=OFF >/dev/null
  sed -n 's/^QUORBEL_WERROR:BOOL=//p' "$dir/CMakeCache.txt"
}

status=0
for pair in "Release OFF" "MinSizeRel OFF" "RelWithDebInfo ON" "Debug ON" " ON"; do
  read -r type expected <<<"$pair"
  [ -n "$expected" ] || { expected=$type; type=; }
  actual=$(werror_of "$type")
  if [ "$actual" != "$expected" ]; then
    echo "build type '${type:-none}': warnings as errors $actual, expected $expected"
    status=1
  fi
done
# The option still wins over the default, both ways.
dir="$work/forced"
cmake -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUORBEL_WERROR=ON -DQUORBEL_TESTS=OFF \
  -DQUORBEL_BENCH=OFF >/dev/null
grep -q '^QUORBEL_WERROR:BOOL=ON$' "$dir/CMakeCache.txt" || { echo "-DQUORBEL_WERROR=ON ignored"; status=1; }
exit $status
