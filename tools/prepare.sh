# Shared by ./play and ./check.

step() { printf '\n== %s\n' "$*" >&2; }

# Installs what packages.txt names and this machine lacks. $1 is "play" or "check".
install_packages() {
  local name missing=() sudo=()
  while read -r name; do
    case $name in
      '' | '#'*) ;;
      '[check]') [ "$1" = check ] || break ;;
      *) [ "$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null)" = installed ] || missing+=("$name") ;;
    esac
  done <packages.txt
  [ ${#missing[@]} -gt 0 ] || return 0

  step "Installing ${missing[*]}"
  if ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system: install the equivalents of packages.txt, then use CMake's presets." >&2
    return 1
  fi
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# Progress goes to standard error, because standard output belongs to the game's script answers.
build() {
  step "Building ($1)"
  [ -f "build/$1/build.ninja" ] || cmake --preset "$1" >&2
  cmake --build "build/$1" >&2
}
