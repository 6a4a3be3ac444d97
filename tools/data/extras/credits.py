"""Writes the credit rolls title/credit_roll_E.txt (ASCII) and title/credit_roll_J.txt (CP932)
from runtime/CREDITS.md, in the program's layout markup: every section and sub-section heading,
and for each credited source its table row (without the file and "used for" columns) or its list
item, wrapped into short centred lines.

The markup has no escapes, so the characters it reserves (backslash, braces, bar, ampersand,
underscore, caret, percent) are replaced in the credited texts; the copyright sign becomes the
markup's own \\c command. The Japanese roll has Japanese headings and keeps the sources' own
(Latin) names."""
import os
import re
import textwrap
import unicodedata

import extrascommon as ec

JAPANESE_HEADINGS = {
    'Solar System': '太陽系',
    'Published tables (facts entered by hand)': '公表された表（手で入力した値）',
    'Converted data': '変換したデータ',
    'Textures': 'テクスチャ',
    'Spacecraft': '探査機',
    'Stars and deep sky': '恒星と深宇宙',
    'Made by this project (synthetic - models, not observations)':
        'このプロジェクトによる合成データ（観測ではなくモデル）',
    'Sky pictures, landscapes, media, titles, scripts and pages':
        '天の川・風景・メディア・タイトル・スクリプト・ページ',
    'Converted pictures': '変換した画像',
    'Made by this project (GPL-3.0-or-later)': 'このプロジェクトによる作成',
    'Other sources': 'その他の出典',
}

TITLE_E = ['Kivora Plus', 'Credits of the default data set']
TITLE_J = ['Kivora Plus', '標準データセットのクレジット']
CLOSING_E = ['kivoraQt is free software under the GNU General Public License,',
             'version 3 or any later version.']
CLOSING_J = ['kivoraQt は GNU 一般公衆利用許諾書 第3版以降の', 'フリーソフトウェアです。']

WIDTH = 64


def plain(text):
    """Markdown text as plain ASCII that the markup reads as text."""
    text = text.replace('\u00a9', '\x01')                       # copyright sign, kept apart
    text = re.sub(r'\*\*|`', '', text)
    text = re.sub(r'\[([^\]]*)\]\([^)]*\)', r'\1', text)
    text = text.replace('\u2014', '-').replace('\u2013', '-').replace('\u00d7', 'x')
    text = text.replace('\u201c', '"').replace('\u201d', '"').replace('\u2019', "'")
    text = unicodedata.normalize('NFKD', text)
    text = ''.join(c for c in text if not unicodedata.combining(c))
    text = text.encode('ascii', 'ignore').decode()
    for c, r in (('\\', '/'), ('{', '('), ('}', ')'), ('|', '/'), ('&', 'and'), ('_', '-'),
                 ('^', ''), ('%', ' percent')):
        text = text.replace(c, r)
    text = re.sub(r'\s+', ' ', text).strip()
    return text.replace('\x01', '\\c ')


def heading_key(text):
    text = plain(re.sub(r'\(`[^`]*`\)', '', text))
    return text.strip()


def parse_credits(path):
    """[(level, heading), ...] and the entries under each: [(kind, level, text)]."""
    items = []
    table_header = None
    bullet = None
    for raw in open(path, encoding='utf-8').read().split('\n'):
        line = raw.rstrip()
        if bullet is not None and line.startswith('  ') and line.strip():
            bullet += ' ' + line.strip()
            continue
        if bullet is not None:
            items.append(('entry', plain(bullet)))
            bullet = None
        if line.startswith('#'):
            level = len(line) - len(line.lstrip('#'))
            if level >= 2:
                items.append(('heading%d' % level, heading_key(line.lstrip('#').strip())))
            table_header = None
        elif line.startswith('|'):
            cells = [c.strip() for c in line.strip('|').split('|')]
            if table_header is None:
                table_header = [c.lower() for c in cells]
            elif not set(''.join(cells)) <= set('-: '):
                keep = [plain(c) for c, h in zip(cells, table_header)
                        if h not in ('file', 'used for') and c]
                items.append(('entry', ' - '.join(keep)))
        elif line.startswith('- '):
            bullet = line[2:]
            table_header = None
        elif not line.strip():
            table_header = None if table_header is None else table_header
    if bullet is not None:
        items.append(('entry', plain(bullet)))
    return items


def roll(items, japanese):
    out = []

    def add(text):
        out.append(text)

    title, closing = (TITLE_J, CLOSING_J) if japanese else (TITLE_E, CLOSING_E)
    add('\\Center \\Size[1.4]\\Color[0.75,0.85,1,1]' + title[0] + '\\\\')
    add('\\Size[0.8]' + title[1] + '\\\\')
    add('\\Vspace[1.5]\\\\')
    for kind, text in items:
        if kind == 'heading2':
            name = JAPANESE_HEADINGS[text] if japanese else text
            add('\\Vspace[1.2]\\\\')
            add('\\Size[1]\\Color[1,0.8,0.4,1]' + name + '\\\\')
        elif kind == 'heading3':
            name = JAPANESE_HEADINGS[text] if japanese else text
            add('\\Vspace[0.5]\\\\')
            add('\\Size[0.75]\\Color[0.7,0.85,1,1]' + name + '\\\\')
        else:
            add('\\Size[0.6]\\Color[1,1,1,1]')
            for piece in textwrap.wrap(text, WIDTH, break_on_hyphens=False):
                add(piece + '\\\\')
            add('\\Vspace[0.3]\\\\')
    add('\\Vspace[1.5]\\\\')
    add('\\Size[0.6]\\Color[0.8,0.8,0.8,1]' + closing[0] + '\\\\')
    add(closing[1])
    text = '\n'.join(out) + '\n'
    return text.encode('cp932') if japanese else text.encode('ascii')


def main():
    items = parse_credits(os.path.join(ec.RUNTIME, 'CREDITS.md'))
    for name, japanese in (('credit_roll_E.txt', False), ('credit_roll_J.txt', True)):
        data = roll(items, japanese)
        ec.write_atomic(os.path.join(ec.TITLE, name), data)
        print('title/%s: %d lines, %d bytes' % (name, data.count(b'\n'), len(data)))


if __name__ == '__main__':
    main()
