#!/bin/sh
# Builds the page's WebAssembly module with emscripten (Debian package emscripten, 3.1.6) into
# web/drawport.js and web/drawport.wasm. Usage: web/build.sh [BUILD_DIRECTORY] (default build-web).
set -eu
web=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$web/../build-web"}

# Debian's emscripten runs its JavaScript tools (the optimiser, acorn) with the system's node,
# which finds Debian's node modules only through NODE_PATH. Its libraries come prebuilt in its
# own (frozen) cache.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

jobs=$(nproc 2>/dev/null || echo 2)
emcmake cmake -S "$web" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs"
cp "$build/drawport.js" "$build/drawport.wasm" "$web/"
echo "web/drawport.js and web/drawport.wasm built"
