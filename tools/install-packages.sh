#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when any is missing.
# Sourced by the test and play commands.
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libpng-dev
  xvfb xauth espeak-ng clang-format git)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  # Another install on the machine may hold the package lock: wait for it instead of failing.
  lock_wait=(-o DPkg::Lock::Timeout=600)
  $sudo_cmd apt-get "${lock_wait[@]}" update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get "${lock_wait[@]}" install -y --no-install-recommends "${missing[@]}"
fi
