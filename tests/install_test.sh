#!/usr/bin/env bash
# Installs the built program the ways a user would and runs what was installed:
# cmake --install into a DESTDIR, the manual page, and the Debian package (checked with
# lintian where it is installed, and built twice to see that its bytes repeat).
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script='k17.15\rm'
expect='FULL WAVE LENGTH IS:  139.02'
# Each shell's completion where that shell looks for it, and the file it is installed from.
# zsh's folder is site-functions, which its fpath has under /usr/local, and Debian's
# vendor-completions under /usr.
completions=(
  "share/bash-completion/completions/quorbel cli/quorbel.bash"
  "share/zsh/site-functions/_quorbel cli/_quorbel"
  "share/fish/vendor_completions.d/quorbel.fish cli/quorbel.fish"
)
# The completions under the prefix `$1` are those of the tree; `$2`: zsh's folder there.
check_completions() {
  local pair installed_at original zsh_folder=${2:-site-functions}
  for pair in "${completions[@]}"; do
    pair=${pair/site-functions/$zsh_folder}
    read -r installed_at original <<<"$pair"
    cmp "$1/$installed_at" "$source/$original" || { echo "$1/$installed_at is not $original"; exit 1; }
  done
}

echo "-- cmake --install with DESTDIR and a prefix"
DESTDIR="$work/dest" cmake --install "$build" --prefix /opt/quorbel >/dev/null
installed="$work/dest/opt/quorbel/bin/quorbel"
page="$work/dest/opt/quorbel/share/man/man1/quorbel.1"
test -x "$installed"
test -f "$page"
test -f "$work/dest/opt/quorbel/share/doc/quorbel/LICENSE"
test -f "$work/dest/opt/quorbel/share/doc/quorbel/README.md"
# The Debian-only files stay out of a plain install.
test ! -e "$page.gz"
test ! -e "$work/dest/opt/quorbel/share/doc/quorbel/copyright"
grep -q "$expect" <<<"$(printf "$script" | "$installed")"
version=$("$installed" --version)
grep -q '^quorbel [0-9]' <<<"$version"
grep -q '^Licence: MIT' <<<"$version"
grep -q '^Usage: quorbel' <<<"$("$installed" --help)"
check_completions "$work/dest/opt/quorbel"

echo "-- each shell finds its completion after an install to /usr/local and to ~/.local"
# The README's start-up lines, as a user copies them.
zsh_line=$(grep -m1 '^    fpath=(~/.local/share/zsh/site-functions' "$source/README.md" | sed 's/^    //')
fish_line=$(grep -m1 '^    set -p fish_complete_path' "$source/README.md" | sed 's/^    //')
[ -n "$zsh_line" ] && [ -n "$fish_line" ] || { echo "the README lacks the start-up lines"; exit 1; }
DESTDIR="$work/local" cmake --install "$build" --prefix /usr/local >/dev/null
check_completions "$work/local/usr/local"
# /usr/local itself is not written: each shell says where it would look.
bash_loader=/usr/share/bash-completion/bash_completion
looks_in() {  # FOLDER WHAT: FOLDER is among the lines on standard input
  grep -xF -- "$1" >/dev/null || { echo "$2 does not look in $1"; exit 1; }  # reads all: pipefail
}
if [ -f "$bash_loader" ]; then
  env -u XDG_DATA_DIRS -u BASH_COMPLETION_USER_DIR bash -c \
    ". $bash_loader; set -x; __load_completion quorbel; true" 2>&1 |
    sed -n 's/^+* *\[\[ -d \(.*\) \]\]$/\1/p' | looks_in /usr/local/share/bash-completion/completions bash
else
  echo "skipped for bash: no bash-completion here"
fi
if command -v zsh >/dev/null; then
  zsh -fc 'print -l $fpath' | looks_in /usr/local/share/zsh/site-functions zsh
else
  echo "skipped for zsh: not installed"
fi
home="$work/home"
mkdir -p "$home"
if command -v fish >/dev/null; then
  fish_paths() {  # START_LINE [NAME=VALUE...]: where fish started so looks
    local start=$1
    shift
    env -u XDG_DATA_DIRS HOME="$home" "$@" fish -c "$start; printf '%s\n' \$fish_complete_path"
  }
  fish_paths true XDG_DATA_DIRS=/usr/local/share:/usr/share |
    looks_in /usr/local/share/fish/vendor_completions.d "fish (XDG_DATA_DIRS with /usr/local)"
  fish_paths "$fish_line" |
    looks_in /usr/local/share/fish/vendor_completions.d "fish (the README's line)"
else
  echo "skipped for fish: not installed"
fi
# ~/.local as a user's own: each shell, started as that user, completes from there.
cmake --install "$build" --prefix "$home/.local" >/dev/null
check_completions "$home/.local"
as_user() { env -u XDG_DATA_DIRS -u XDG_DATA_HOME -u BASH_COMPLETION_USER_DIR HOME="$home" \
  PATH="$home/.local/bin:$PATH" "$@"; }
expect_antenna() {  # WHAT OUTPUT
  grep -qx antenna <<<"$2" || { echo "$1 does not complete 'quorbel ant' from ~/.local: $2"; exit 1; }
}
if [ -f "$bash_loader" ]; then
  expect_antenna bash "$(as_user bash -c ". $bash_loader; __load_completion quorbel &&
    COMP_WORDS=(quorbel ant) COMP_CWORD=1 && \$(complete -p quorbel | sed 's/.*-F \([^ ]*\).*/\1/') &&
    printf '%s\n' \"\${COMPREPLY[@]}\"")"
fi
if command -v zsh >/dev/null; then
  as_user zsh -fc "$zsh_line; autoload +X _quorbel" ||
    { echo "zsh does not find _quorbel in ~/.local with the README's line"; exit 1; }
fi
if command -v fish >/dev/null; then
  expect_antenna fish "$(as_user fish -c 'complete -C "quorbel ant"' | cut -f1)"
fi

echo "-- the manual page renders without a warning"
if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; exit 1; }
fi
if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; exit 1; }
fi

echo "-- the Debian package"
if ! command -v dpkg-deb >/dev/null || ! command -v cpack >/dev/null; then
  echo "skipped: no dpkg-deb or cpack here"
  exit 0
fi
pack() {
  (cd "$work" && SOURCE_DATE_EPOCH=1767052800 \
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$1" >/dev/null 2>&1)
  ls "$1"/*.deb
}
deb=$(pack "$work/pkg")
again=$(pack "$work/pkg-again")
cmp "$deb" "$again" || { echo "two packages of the same build differ"; exit 1; }
contents=$(dpkg-deb --contents "$deb")
for file in bin/quorbel share/man/man1/quorbel.1.gz share/doc/quorbel/copyright \
  share/doc/quorbel/changelog.gz share/doc/quorbel/README.md share/doc/quorbel/LICENSE; do
  grep -q " ./usr/$file\$" <<<"$contents" || { echo "the package lacks /usr/$file"; exit 1; }
done
if grep -q 'quorbel\.1$' <<<"$contents"; then
  echo "the package holds the manual page uncompressed"
  exit 1
fi
dpkg-deb -x "$deb" "$work/unpacked"
check_completions "$work/unpacked/usr" vendor-completions
doc="$work/unpacked/usr/share/doc/quorbel"
# The compressed copies hold the files they were made from, without a name or a time
# stamp in the gzip header (flags and time all zero), which would vary from build to build.
for pair in "share/man/man1/quorbel.1.gz docs/quorbel.1" "share/doc/quorbel/changelog.gz docs/changelog"; do
  read -r packed original <<<"$pair"
  gzip -dc "$work/unpacked/usr/$packed" | cmp - "$source/$original"
  header=$(head -c 8 "$work/unpacked/usr/$packed" | od -An -tx1 | tr -d ' \n')
  [ "$header" = 1f8b080000000000 ] || { echo "/usr/$packed has a name or a time stamp"; exit 1; }
done
# The licence paragraph of the copyright file, unfolded, is the grant in LICENSE; a line
# of blanks would end the paragraph early for a Debian parser.
diff <(sed -n '/^Permission/,$p' "$source/LICENSE") \
  <(sed -n '/^ Permission/,$p' "$doc/copyright" | sed 's/^ //; s/^\.$//')
if grep -qn '^[[:blank:]]\+$' "$doc/copyright"; then
  echo "the copyright file has a line of blanks"
  exit 1
fi

echo "-- lintian"
if command -v lintian >/dev/null; then
  # Errors and warnings fail; info and pedantic tags do not.
  lintian --fail-on error,warning "$deb"
else
  echo "skipped: no lintian here"
fi
if [ "$(id -u)" = 0 ] && [ "${CI:-}" = true ] && ! dpkg -s quorbel >/dev/null 2>&1; then
  # A throw-away CI machine: install it for real, run it, take it away again.
  dpkg -i "$deb" >/dev/null
  trap 'dpkg -r quorbel >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
  grep -q '^quorbel ' <<<"$(/usr/bin/quorbel --version)"
  grep -q "$expect" <<<"$(printf "$script" | /usr/bin/quorbel)"
else
  # Elsewhere into a private root, so the machine is left as it was.
  root="$work/root"
  mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
  touch "$root/var/lib/dpkg/status"
  dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$deb" >/dev/null 2>&1
  grep -q '^quorbel ' <<<"$("$root/usr/bin/quorbel" --version)"
fi
echo "install checks passed"
