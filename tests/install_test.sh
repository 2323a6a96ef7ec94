#!/usr/bin/env bash
# Installs the built program the ways a user would and runs what was installed:
# cmake --install into a DESTDIR, the manual page, and the Debian package.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script='k17.15\rm'
expect='FULL WAVE LENGTH IS:  139.02'

echo "-- cmake --install with DESTDIR and a prefix"
DESTDIR="$work/dest" cmake --install "$build" --prefix /opt/quorbel >/dev/null
installed="$work/dest/opt/quorbel/bin/quorbel"
page="$work/dest/opt/quorbel/share/man/man1/quorbel.1"
test -x "$installed"
test -f "$page"
grep -q "$expect" <<<"$(printf "$script" | "$installed")"
grep -q '^quorbel ' <<<"$("$installed" --version)"
grep -q '^Usage: quorbel' <<<"$("$installed" --help)"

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
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >/dev/null 2>&1)
deb=$(ls "$work"/pkg/*.deb)
contents=$(dpkg-deb --contents "$deb")
grep -q './usr/bin/quorbel$' <<<"$contents"
grep -q './usr/share/man/man1/quorbel.1' <<<"$contents"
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
