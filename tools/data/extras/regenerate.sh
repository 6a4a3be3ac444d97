#!/bin/sh
# Regenerates the third part of the default data set: the Milky Way pictures and landscape
# panoramas (runtime/textures/), the media lists and files (runtime/media/), the credit rolls
# (runtime/title/), Qt's Japanese translation source (runtime/translations/qt_jp.ts) and the
# tool-window icons (res/):
#   tools/data/extras/regenerate.sh
# Needs Debian's python3 with python3-numpy and python3-pil, ffmpeg (with libvpx and libvorbis),
# Qt's lconvert (qt6-l10n-tools), g++ with qt6-base-dev, and apt-get download access. The Debian
# packages with the sources (stellarium-data, tango-icon-theme, qt6-translations-l10n) are
# downloaded into a scratch folder (KIVORA_EXTRAS_WORK, default /tmp/kivora-extras) and unpacked
# there, never installed. The converters read the files that the first two data sets put under
# runtime/data/ and runtime/textures/; run those first when they change. The hand-written files
# (scripts/, ui/, stylesheets/, state/, kivora.ini.sample) are not touched.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=${KIVORA_EXTRAS_WORK:-/tmp/kivora-extras}
export KIVORA_EXTRAS_WORK="$work"
mkdir -p "$work"
py=/usr/bin/python3
cd "$here"
for step in milkyway landscapes media icons credits; do
    echo "== $step"
    "$py" "$here/$step.py"
done
echo "== store icons"
g++ -std=c++20 -fPIC "$root/tools/art/make_artwork.cpp" -o "$work/make_artwork" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make_artwork" "$root/res" store-icons
echo "== translations"
"$here/translations.sh"
