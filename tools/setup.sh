# Sourced by run.sh and test.sh: installs what is missing and builds into
# build/. Set HZ_PACKAGES before sourcing to ask for more packages, and
# HZ_BUILD_TARGET to build one target only.
here=${here:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

# What the build needs (see the README for why each is there).
packages=(cmake g++ make pkg-config libx11-dev libxrender-dev libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libcairo2-dev zlib1g-dev
          fonts-dejavu-core ${HZ_PACKAGES:-})

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

# HZ_JOBS: how many compilers at once (default: every processor).
jobs=${HZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
# HZ_WERROR=ON (test.sh sets it) makes every compiler warning an error.
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DHZ_WERROR="${HZ_WERROR:-OFF}" >/dev/null
# HZ_BUILD_TARGET names what to build (run.sh: the programs only); every
# target when it is not set.
cmake --build "$here/build" -j"$jobs" ${HZ_BUILD_TARGET:+--target "$HZ_BUILD_TARGET"}
