#!/bin/sh
# Builds the libFuzzer target of the master/slave decoder with clang in build-fuzz/ and runs it on
# the corpus folder build-fuzz/sync-corpus; extra arguments go to libFuzzer (for example
# -max_total_time=60). Not part of CI.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIVORA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j3 --target sync_decoder_fuzz
mkdir -p build-fuzz/sync-corpus
exec build-fuzz/tests/fuzz/sync_decoder_fuzz build-fuzz/sync-corpus "$@"
