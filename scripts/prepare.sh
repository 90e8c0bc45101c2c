# Shared by run.sh and test.sh: installs the Debian packages the build needs when they are
# missing, then configures and builds out of source in build/.
# shellcheck shell=bash

VEQUANT_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libsqlite3-dev libsodium-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils fonts-dejavu-core
)

vq_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else
    echo "Missing packages must be installed as root, and sudo is not available: $*" >&2
    return 1
  fi
}

vq_install_packages() {
  local missing=()
  local p
  for p in "${VEQUANT_PACKAGES[@]}"; do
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

vq_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEQUANT_WERROR=ON >/dev/null
  cmake --build build --parallel "$jobs"
}
