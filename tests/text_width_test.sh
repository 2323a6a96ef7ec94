#!/bin/bash
# The manual page fits an 80-column terminal as man lays it out, and each --help a 79-column
# one (so that it never wraps, whatever the terminal does in the last column).
# usage: text_width_test.sh QUORBEL MANUAL_PAGE
set -u
quorbel=$1
page=$2
status=0

# Characters, not bytes: the page has curly quotes and arrows.
too_wide() {  # LIMIT WHAT
  python3 -c '
import sys
limit, what = int(sys.argv[1]), sys.argv[2]
wide = [(n, line) for n, line in enumerate(sys.stdin.read().splitlines(), 1) if len(line) > limit]
for n, line in wide:
    print(f"{what} line {n} has {len(line)} columns: {line}")
sys.exit(1 if wide else 0)' "$@"
}

help_text=$("$quorbel" --help) || { echo "quorbel --help failed"; exit 1; }
[ -n "$help_text" ] || { echo "quorbel --help wrote nothing"; exit 1; }
too_wide 79 "--help" <<<"$help_text" || status=1

# Every calculation's own --help too, its entry lines with their choices.
names=$("$quorbel" list | cut -f1) || { echo "quorbel list failed"; exit 1; }
[ -n "$names" ] || { echo "quorbel list wrote nothing"; exit 1; }
for name in $names; do
  usage=$("$quorbel" "$name" --help) || { echo "quorbel $name --help failed"; exit 1; }
  grep -q '^entries:$' <<<"$usage" || { echo "quorbel $name --help has no entries"; exit 1; }
  too_wide 79 "$name --help" <<<"$usage" || status=1
done

if command -v man >/dev/null 2>&1 && command -v python3 >/dev/null 2>&1; then
  manual=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>&1) || { echo "man failed"; exit 1; }
  [ "$(wc -l <<<"$manual")" -gt 100 ] || { echo "man gave too little: $manual"; exit 1; }
  too_wide 80 "man" <<<"$manual" || status=1
else
  echo "skipped: man or python3 is not installed"
  [ $status = 0 ] && exit 77
fi
exit $status
