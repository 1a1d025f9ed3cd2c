# Shared by scripts/run, scripts/test and scripts/fuzz: install what is missing, then configure
# and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

# What building and running the program needs, and what the tests, the benchmarks and the
# fuzz target need besides.
RUN_PACKAGES="$ROOT/scripts/packages.txt"
TEST_PACKAGES="$ROOT/scripts/packages-test.txt"

# missing_packages LIST... : the packages of the lists that are not installed.
missing_packages() {
  local pkg
  cat "$@" | while read -r pkg; do
    pkg="${pkg%%#*}"
    pkg="$(echo "$pkg" | tr -d '[:space:]')"
    [ -n "$pkg" ] || continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$pkg"
    fi
  done
}

# install_packages LIST... : installs the missing packages of the lists.
install_packages() {
  local missing
  missing="$(missing_packages "$@" | tr '\n' ' ')"
  [ -n "${missing// /}" ] || return 0
  echo "Installing missing Debian packages: $missing"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo -n)
    elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
      sudo=(sudo)
    else
      echo "error: these Debian packages are missing: $missing" >&2
      echo "Install them as root (apt-get install $missing) or run this script with sudo rights." >&2
      exit 1
    fi
  fi
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}

# Only the program: a fresh build leaves the tests and benchmarks out; a build that has them
# keeps them but builds only the program now.
build_program() {
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_TESTS=OFF
  fi
  cmake --build "$BUILD" --target kelvaro --parallel "$(nproc)"
}

# Everything: the program, the tests and the benchmarks (switched on again in a build that
# scripts/run made).
build_project() {
  if [ ! -f "$BUILD/CMakeCache.txt" ] || grep -q '^KELVARO_TESTS:BOOL=OFF' "$BUILD/CMakeCache.txt"; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_TESTS=ON
  fi
  cmake --build "$BUILD" --parallel "$(nproc)"
}
