#!/usr/bin/env bash
# Runs the program under valgrind through redirected sessions that use every screen
# and every way a run can end. Any leak or invalid access fails the run, and so does
# an exit status other than the one the session must end with.
#
#   tools/valgrind_run.sh [path/to/quorbel]     (default: build/quorbel, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${1:-build/quorbel}
if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind is not installed" >&2
  exit 2
fi
if [ ! -x "$binary" ]; then
  cmake -S . -B build >/dev/null
  cmake --build build -j"$(nproc)" --target quorbel >/dev/null
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-valgrind.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Every screen once, most of them with their try-again step; then X.
every_screen='k'
every_screen+='17.15\rn14.2\rm'                                 # antenna design, twice
every_screen+='214.2\rm'                                        # transmission line
every_screen+='3112\r470\rm' every_screen+='320.5\r100\rm'      # Ohm's law: current, voltage
every_screen+='3312\r0.025\rm' every_screen+='3m'               # resistance; the sub-menu's M
every_screen+='4112\r2\rm' every_screen+='4212\r470\rm'         # power formulas
every_screen+='432\r100\rm' every_screen+='4m'
every_screen+='580\r100\rm'                                     # efficiency
every_screen+='630\rm'                                          # radio horizon
every_screen+='74700\rn5\rn12345678901\rm'                      # ohms to colours
every_screen+='8YELLOW\rVIOLET\rRED\rn8PINK\rRED\rRED\rm'       # colours to ohms
every_screen+='91\r2\r20\rm'                                    # air coil
every_screen+='1abc\r&H7F\r\x14\rm'                             # redo from start, Ctrl-T
every_screen+='10\rx'                                           # the first-entry guard

# name | input | the exit status it must end with | a text its output must hold
sessions=(
  "every screen|$every_screen|0|THE INDUCTANCE IS:"
  "division by zero|k3312\r0\r|1|Division by zero in module QUORBEL"
  "overflow|k11E-40\r|1|Overflow in module QUORBEL"
  "input past end|k17.1|1|Input past end of file in module QUORBEL"
  "end of input at a menu|k4|0|KNOWN VOLTAGE & CURRENT"
  "empty input|||(press any key to continue)"
)

failed=0
for session in "${sessions[@]}"; do
  IFS='|' read -r name input want_status want_text <<<"$session"
  want_status=${want_status:-0}
  printf "$input" >"$scratch/input"
  set +e
  valgrind -q --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=9 \
    --log-file="$scratch/valgrind.log" "$binary" <"$scratch/input" >"$scratch/output" 2>"$scratch/stderr"
  status=$?
  set -e
  verdict=ok
  if [ -s "$scratch/valgrind.log" ] || [ "$status" = 9 ]; then
    verdict="valgrind found errors"
  elif [ "$status" != "$want_status" ]; then
    verdict="exit status $status, not $want_status"
  elif ! grep -qF -- "$want_text" "$scratch/output"; then
    verdict="the output lacks \"$want_text\""
  fi
  echo "$name: $verdict"
  if [ "$verdict" != ok ]; then
    cat "$scratch/valgrind.log" "$scratch/stderr" >&2
    failed=1
  fi
done

if [ "$failed" != 0 ]; then
  echo "valgrind run failed" >&2
  exit 1
fi
echo "valgrind: no leak and no invalid access in ${#sessions[@]} sessions"
