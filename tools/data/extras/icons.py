"""Copies the 16 x 16 tool-window icons from Debian's tango-icon-theme (public domain) into res/
under the resource names the windows use. storestate.png and storecamera.png have no Tango
counterpart: tools/art/make_artwork.cpp draws them (regenerate.sh runs it)."""
import os
import shutil

import extrascommon as ec

TANGO = 'usr/share/icons/Tango/16x16'

# resource name -> Tango icon
ICONS = {
    'filenew': 'actions/document-new.png',
    'fileopen': 'actions/document-open.png',
    'filesave': 'actions/document-save.png',
    'editundo': 'actions/edit-undo.png',
    'editredo': 'actions/edit-redo.png',
    'editcut': 'actions/edit-cut.png',
    'editcopy': 'actions/edit-copy.png',
    'editpaste': 'actions/edit-paste.png',
    'toolsplay': 'actions/media-playback-start.png',
    'toolsrec': 'actions/media-record.png',
    'browser_prev': 'actions/go-previous.png',
    'browser_forward': 'actions/go-next.png',
    'browser_stop': 'actions/process-stop.png',
    'browser_reload': 'actions/view-refresh.png',
    'browser_home': 'actions/go-home.png',
    'folderopen': 'status/folder-open.png',
    'folderclose': 'places/folder.png',
    'favorite': 'emblems/emblem-favorite.png',
}


def main():
    for name, relative in sorted(ICONS.items()):
        source = os.path.realpath(ec.package_file('tango-icon-theme', os.path.join(TANGO, relative)))
        target = os.path.join(ec.RES, name + '.png')
        shutil.copyfile(source, target + '.tmp')
        os.replace(target + '.tmp', target)
    print('res/: %d Tango icons' % len(ICONS))


if __name__ == '__main__':
    main()
