#!/usr/bin/env bash
# Installs what is missing, checks the format and the one-definition rule over the layers, then builds
# and runs every test twice: optimised (RelWithDebInfo) and sanitised (ASan + UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/install-packages.sh

jobs=$(nproc)
status=0

echo "== Format =="
git ls-files 'Source/*.cpp' 'Source/*.h' 'Tests/*.cpp' 'Tests/*.h' \
  | xargs clang-format --dry-run -Werror || status=1
run_config() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel "$jobs"
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 600
}

echo "== One definition per name (the layers linked whole with LTO) =="
{ cmake -S . -B build/odr -G Ninja -DCMAKE_BUILD_TYPE= -DTAVRO_ODR_CHECK=ON -DTAVRO_BENCHMARKS=OFF &&
  cmake --build build/odr --parallel "$jobs" --target OdrCheck; } || status=1
echo "== RelWithDebInfo =="
run_config build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
echo "== Sanitised (address, undefined) =="
# The runtime's own record of dynamic thread-local blocks is left off: under load it sometimes holds a
# wild range for a block of the GL driver's, and the leak check at exit then crashes while scanning it.
# The blocks themselves stay reachable through the C library's own table, so no leak goes unseen.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_config build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTAVRO_SANITIZE=ON -DTAVRO_BENCHMARKS=OFF || status=1
exit $status
