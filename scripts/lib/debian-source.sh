# Debian source packages, fetched once into a cache folder (sourced by scripts/build-web and
# scripts/play; not run on its own).
#
# Before sourcing, set `debian_source_tag` (the calling script's name, for its messages) and
# `debian_source_cache` (the folder that gets <package>-src folders), and define `apt_get`
# (apt-get as root, waiting for another apt's lock).

# `apt-get source` needs deb-src lines for the suite this machine runs.
have_deb_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# Adds Debian's source packages for this machine's suite to apt, when apt has none.
ensure_deb_src() {
  if have_deb_src; then return 0; fi
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  if [ -z "$codename" ]; then
    echo "$debian_source_tag: cannot tell this machine's Debian suite (no VERSION_CODENAME in /etc/os-release)" >&2
    exit 1
  fi
  echo "$debian_source_tag: adding Debian's source packages for $codename to apt"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo tee /etc/apt/sources.list.d/ridgeline-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt_get update -qq
}

# Fetches one Debian source package into $debian_source_cache/<name>-src (once) and prints
# its folder. The cache keeps what it fetched: empty the cache folder for a newer version.
fetch_source() {
  local pkg="$1" cache="$debian_source_cache" dir
  mkdir -p "$cache"
  dir="$(find "$cache" -maxdepth 1 -type d -name "$pkg-src" -print -quit)"
  if [ -z "$dir" ] || [ ! -f "$dir/.fetched" ]; then
    ensure_deb_src >&2
    # As root, apt downloads into the cache itself instead of handing the folder to its own user.
    local opts=()
    if [ "$(id -u)" -eq 0 ]; then opts=(-o APT::Sandbox::User=root); fi
    rm -rf "$cache/$pkg-src" "$cache/$pkg-dl"
    mkdir -p "$cache/$pkg-dl"
    (cd "$cache/$pkg-dl" && apt-get source -qq "${opts[@]}" "$pkg" >/dev/null)
    local unpacked
    unpacked="$(find "$cache/$pkg-dl" -mindepth 1 -maxdepth 1 -type d -print -quit)"
    if [ -z "$unpacked" ]; then
      echo "$debian_source_tag: apt-get source $pkg unpacked nothing" >&2
      exit 1
    fi
    mv "$unpacked" "$cache/$pkg-src"
    rm -rf "$cache/$pkg-dl"
    touch "$cache/$pkg-src/.fetched"
    dir="$cache/$pkg-src"
  fi
  echo "$dir"
}
