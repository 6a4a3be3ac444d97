#!/bin/sh
# Regenerates the Solar System part of the default data set under runtime/ from public sources:
#   tools/data/solarsystem/regenerate.sh
# Needs Debian's python3 with python3-numpy, python3-scipy, python3-erfa and python3-pil, a C
# compiler and lib3ds-dev. Debian packages with the sources (kstars-data, stellarium-data,
# ferret-datasets, marble-qt-data) are downloaded with apt-get download into a work folder
# (KIVORA_DATA_WORK, default /tmp/kivora-ssdata) and unpacked there, never installed. The staged
# sources are read from KIVORA_DATA_SOURCES (default /work/shared/data-sources).
set -e
cd "$(dirname "$0")"
PY=/usr/bin/python3
$PY make_ssystem.py      # data/ssystem.dat (+ _jp), orbit files, body textures
$PY make_cf96.py         # data/cf96.dat, prints the fit's accuracy
$PY make_minor.py        # data/mp.dat, data/TNO.dat, data/comets.dat, orbit folders
$PY make_topo.py         # data/earth_topo.dat, data/mars_topo.dat
$PY make_places.py       # data/defaultplaces.dat (+ _jp)
$PY make_spacecraft.py   # spacecraft/marsprobe.dat, probe.3ds, marsprobe.trj
$PY make_emmap.py        # data/emmap.dat (about a minute and a half)
