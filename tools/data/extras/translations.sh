#!/bin/sh
# Builds runtime/translations/qt_jp.ts: Qt's own Japanese translation of its widgets and dialogs
# (qtbase_ja.qm of Debian's qt6-translations-l10n, converted back to a translation source with
# lconvert), merged with this project's entries in qt_jp_own.ts, which take precedence. The build
# compiles the result to qt_jp.qm.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${KIVORA_EXTRAS_WORK:-/tmp/kivora-extras}
lconvert=${LCONVERT:-/usr/lib/qt6/bin/lconvert}
qm=$(/usr/bin/python3 -c "import sys; sys.path.insert(0, '$here'); import extrascommon as ec; print(ec.package_file('qt6-translations-l10n', 'usr/share/qt6/translations/qtbase_ja.qm'))")
out="$here/../../../runtime/translations/qt_jp.ts"
"$lconvert" -locations none -sort-contexts -target-language ja_JP -i "$qm" -i "$here/qt_jp_own.ts" -o "$out.tmp"
mv "$out.tmp" "$out"
echo "translations/qt_jp.ts: $(grep -c '<message' "$out") messages"
