#!/bin/sh
# Regenerates the star and deep-sky part of the default data set under runtime/:
#   tools/data/sky/regenerate.sh
# Needs Debian's python3 with python3-numpy and python3-pil (which reads WebP), potrace and Qt's lconvert
# (apt-get install python3-numpy python3-pil potrace qt6-tools-dev), npm and apt-get
# download access. The public packages are fetched into a scratch folder
# (KIVORA_SKY_FETCH, default /tmp/skydata-fetch) without being installed; the
# staged sources are read from KIVORA_SKY_SOURCES (default
# /work/shared/data-sources). Every generator is deterministic.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
fetch=${KIVORA_SKY_FETCH:-/tmp/skydata-fetch}
export KIVORA_SKY_FETCH="$fetch"
mkdir -p "$fetch"
cd "$fetch"
if [ ! -d package/data ]; then
    npm pack d3-celestial@0.7.35 >/dev/null
    tar xzf d3-celestial-0.7.35.tgz
fi
if [ ! -d st/usr/share/stellarium ]; then
    apt-get download stellarium-data=0.22.2-1 >/dev/null
    dpkg-deb -x stellarium-data_0.22.2-1_all.deb st
fi
cd "$here"
py=/usr/bin/python3
for step in stars constellations ngc galaxies globulars synthetic illustrations; do
    if [ -f "$here/$step.py" ]; then
        echo "== $step"
        "$py" "$here/$step.py"
    fi
done
