#!/bin/sh
# Renders the gallery window and each of its pages into docs/images/, headless.
# Usage: docs/screenshots.sh [BUILD_DIR]   (default: build, as ./kest test makes it)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
gallery=${1:-$root/build}/examples/gallery/kest-gallery
export QT_QPA_PLATFORM=offscreen

"$gallery" --screenshot "$root/docs/images/gallery.png"
for page in $("$gallery" --list-pages); do
    "$gallery" --page "$page" --screenshot "$root/docs/images/$page.png"
done
# The pages with the most to look at, in the demo sheet on a light and a dark palette.
for palette in light dark; do
    for page in sliders inputs; do
        "$gallery" --page "$page" --palette "$palette" --screenshot "$root/docs/images/$page-$palette.png"
    done
done
