#!/bin/sh
# Brings runtime/translations/rurizivoda_jp.ts up to date with the program's texts: Qt's lupdate
# (Debian qt6-l10n-tools) scans the sources, the .ui forms and listed_texts.cpp (texts the code
# translates through tables or variables). Existing translations are kept, new texts come in
# unfinished, texts no longer in the program are dropped. The build compiles the .ts files into the
# .qm files the program loads (CMakeLists.txt, qt6_add_translation); qt_jp.ts is Qt's own and comes
# from tools/data/extras/translations.sh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$root"
"$lupdate" -silent -locations none -no-obsolete -no-ui-lines -I . \
    -tr-function-alias translate+=translatedText,translate+=drawFormattedLabel,translate+=translatedFormat \
    app shell gui scripting core solarsystem deepsky foundation tools/translations/listed_texts.cpp \
    -ts runtime/translations/rurizivoda_jp.ts
