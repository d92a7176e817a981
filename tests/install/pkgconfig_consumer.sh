#!/bin/sh
# usage: pkgconfig_consumer.sh PREFIX SOURCE OUTPUT CXX FLAGS
set -eu
prefix=$1 source=$2 output=$3 cxx=$4 flags=$5
pcdir=$(dirname "$(find "$prefix" -name KestWidget.pc | head -n 1)")
export PKG_CONFIG_PATH="$pcdir${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++17 -fPIC -DQT_NO_KEYWORDS -Wall -Wextra -Werror $flags "$source" -o "$output" $(pkg-config --cflags --libs KestWidget)
LD_LIBRARY_PATH="$(pkg-config --variable=libdir KestWidget)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$output"
