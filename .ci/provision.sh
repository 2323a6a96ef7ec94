# Sourced by the scripts: finding the tools they need, and installing the Debian packages
# that are missing (as root with apt-get; elsewhere nothing is installed).

have() { command -v "$1" >/dev/null 2>&1; }

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }

# Installs those of the given Debian packages that are missing; fails when it cannot.
provide() {
  have dpkg-query || return 1
  local missing=() package
  for package in "$@"; do
    installed "$package" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" = 0 ] && have apt-get || return 1
  echo "installing ${missing[*]}" >&2
  apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1 ||
    { apt-get update -qq >/dev/null 2>&1 && apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1; }
}

# Each command that is missing is had from its package: `need em++=emscripten npm=npm`.
need() {
  local pair
  for pair in "$@"; do
    have "${pair%%=*}" || { provide "${pair#*=}" && have "${pair%%=*}"; } || return 1
  done
}
