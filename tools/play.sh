#!/usr/bin/env bash
# Installs what is missing, builds the game optimised (its narrations with it) and starts it.
# Arguments are passed on to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/install-packages.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release --parallel "$(nproc)" --target tavro-saga
exec build/release/Source/Game/tavro-saga "$@"
