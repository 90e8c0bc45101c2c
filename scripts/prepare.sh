# Shared by run.sh and test.sh: installs the Debian packages the build and the tests need when
# they are missing, then configures and builds out of source in build/ (run.sh the programs,
# test.sh everything). The tests need nothing
# beyond VEQUANT_PACKAGES; run.sh also installs VEQUANT_RUN_PACKAGES, the programs the running
# program starts (the calculator of File > Calculator: xcalc).
# shellcheck shell=bash

VEQUANT_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libsqlite3-dev libsodium-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils fonts-dejavu-core
  libcups2-dev cups-daemon
)

VEQUANT_RUN_PACKAGES=(
  x11-apps
)

vq_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else
    echo "Missing packages must be installed as root, and sudo is not available: $*" >&2
    return 1
  fi
}

# Installs the missing ones of VEQUANT_PACKAGES and of the lists named as arguments.
vq_install_packages() {
  local missing=()
  local wanted=("${VEQUANT_PACKAGES[@]}")
  local list p
  for list in "$@"; do
    local -n extra="$list"
    wanted+=("${extra[@]}")
    unset -n extra
  done
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! vq_as_root apt-get install -y --no-install-recommends "${missing[@]}"; then
    vq_as_root apt-get update
    vq_as_root apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# Configures build/ and builds the targets named as arguments (all of them when none is named),
# with CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, else one per core.
vq_build() {
  local jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEQUANT_WERROR=ON >/dev/null
  cmake --build build --parallel "$jobs" "${targets[@]}"
}
