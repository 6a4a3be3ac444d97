"""Writes data/defaultplaces.dat and data/defaultplaces_jp.dat (Lua: label groups, landscapes and
places on the Earth, the Moon and Mars). The landscape panoramas they name are made by
tools/data/extras/landscapes.py, which also gives the rotations below.

Coordinates: degrees east and north, from public sources (city centres and observatory sites as
published by the observatories and in gazetteers, lunar landing sites from the mission reports
(NASA NSSDCA), Martian sites and features from the IAU Gazetteer of Planetary Nomenclature and the
mission pages)."""
import os

import common

# name, Japanese text, marker size, text size, red, green, blue, alpha
# The "Default" group as the store makes it itself: 0.03, 0.8 and the default place-name colour
# #AAAAAA.
LOCATION_NAME_GREY = 170 / 255.0
GROUPS = [
    ('Default', 0.03, 0.8, LOCATION_NAME_GREY, LOCATION_NAME_GREY, LOCATION_NAME_GREY, 1.0),
    ('City', 0.03, 0.8, 1.0, 1.0, 0.6, 1.0),
    ('Observatory', 0.05, 0.8, 0.6, 0.9, 1.0, 1.0),
    ('Site', 0.05, 0.8, 1.0, 0.8, 0.5, 1.0),
    ('Feature', 0.08, 1.0, 0.8, 0.8, 0.8, 0.9),
]

# target, landscape name, image, vertical scale, vertical offset, rotation (degrees; the
# generated panoramas have north in the middle and need none, the two photographs are turned so
# that their north falls under the compass label N)
LANDSCAPES = [
    ('Planet', 'Default', 'landscape_rock.png', 1, 0, 0),
    ('Satellite', 'Default', 'landscape_rock.png', 1, 0, 0),
    ('Planet.Earth', 'Kivora', 'landscape_kivora.png', 1, 0, 0),
    ('Planet.Mars', 'Default', 'landscape_spirit.png', 1, 0, 40),
    ('Planet.Mars', 'Spirit', 'landscape_spirit.png', 1, 0, 40),
    ('Satellite.Moon', 'Default', 'landscape_apollo17.png', 1, 0, 40),
    ('Satellite.Moon', 'Apollo17', 'landscape_apollo17.png', 1, 0, 40),
]

# Places with a landscape of their own (place key name -> landscape name); all others "Default".
PLACE_LANDSCAPES = {'Kivora': 'Kivora', 'Apollo17': 'Apollo17', 'Spirit': 'Spirit'}

# (body target, key name, English text, Japanese text, longitude E, latitude N, group)
PLACES = [
    # the home place of the settings ([Landing] Lon, Lat, NameE, NameJ)
    ('Planet.Earth', 'Kivora', 'Kivora', 'キヴォラ', 139.54124, 35.6725, 'Default'),
    ('Planet.Earth', 'Tokyo', 'Tokyo', '東京', 139.6917, 35.6895, 'City'),
    ('Planet.Earth', 'Osaka', 'Osaka', '大阪', 135.5023, 34.6937, 'City'),
    ('Planet.Earth', 'Sapporo', 'Sapporo', '札幌', 141.3545, 43.0621, 'City'),
    ('Planet.Earth', 'Fukuoka', 'Fukuoka', '福岡', 130.4017, 33.5904, 'City'),
    ('Planet.Earth', 'Naha', 'Naha', '那覇', 127.6809, 26.2124, 'City'),
    ('Planet.Earth', 'Beijing', 'Beijing', '北京', 116.4074, 39.9042, 'City'),
    ('Planet.Earth', 'Seoul', 'Seoul', 'ソウル', 126.9780, 37.5665, 'City'),
    ('Planet.Earth', 'Shanghai', 'Shanghai', '上海', 121.4737, 31.2304, 'City'),
    ('Planet.Earth', 'HongKong', 'Hong Kong', '香港', 114.1694, 22.3193, 'City'),
    ('Planet.Earth', 'Singapore', 'Singapore', 'シンガポール', 103.8198, 1.3521, 'City'),
    ('Planet.Earth', 'Bangkok', 'Bangkok', 'バンコク', 100.5018, 13.7563, 'City'),
    ('Planet.Earth', 'Delhi', 'Delhi', 'デリー', 77.1025, 28.7041, 'City'),
    ('Planet.Earth', 'Mumbai', 'Mumbai', 'ムンバイ', 72.8777, 19.0760, 'City'),
    ('Planet.Earth', 'Dubai', 'Dubai', 'ドバイ', 55.2708, 25.2048, 'City'),
    ('Planet.Earth', 'Cairo', 'Cairo', 'カイロ', 31.2357, 30.0444, 'City'),
    ('Planet.Earth', 'Moscow', 'Moscow', 'モスクワ', 37.6173, 55.7558, 'City'),
    ('Planet.Earth', 'Istanbul', 'Istanbul', 'イスタンブール', 28.9784, 41.0082, 'City'),
    ('Planet.Earth', 'Athens', 'Athens', 'アテネ', 23.7275, 37.9838, 'City'),
    ('Planet.Earth', 'Rome', 'Rome', 'ローマ', 12.4964, 41.9028, 'City'),
    ('Planet.Earth', 'Paris', 'Paris', 'パリ', 2.3522, 48.8566, 'City'),
    ('Planet.Earth', 'London', 'London', 'ロンドン', -0.1276, 51.5072, 'City'),
    ('Planet.Earth', 'Berlin', 'Berlin', 'ベルリン', 13.4050, 52.5200, 'City'),
    ('Planet.Earth', 'Madrid', 'Madrid', 'マドリード', -3.7038, 40.4168, 'City'),
    ('Planet.Earth', 'Stockholm', 'Stockholm', 'ストックホルム', 18.0686, 59.3293, 'City'),
    ('Planet.Earth', 'Reykjavik', 'Reykjavik', 'レイキャビク', -21.9426, 64.1466, 'City'),
    ('Planet.Earth', 'NewYork', 'New York', 'ニューヨーク', -74.0060, 40.7128, 'City'),
    ('Planet.Earth', 'Washington', 'Washington', 'ワシントン', -77.0369, 38.9072, 'City'),
    ('Planet.Earth', 'Chicago', 'Chicago', 'シカゴ', -87.6298, 41.8781, 'City'),
    ('Planet.Earth', 'LosAngeles', 'Los Angeles', 'ロサンゼルス', -118.2437, 34.0522, 'City'),
    ('Planet.Earth', 'SanFrancisco', 'San Francisco', 'サンフランシスコ', -122.4194, 37.7749,
     'City'),
    ('Planet.Earth', 'Vancouver', 'Vancouver', 'バンクーバー', -123.1207, 49.2827, 'City'),
    ('Planet.Earth', 'MexicoCity', 'Mexico City', 'メキシコシティ', -99.1332, 19.4326, 'City'),
    ('Planet.Earth', 'Havana', 'Havana', 'ハバナ', -82.3666, 23.1136, 'City'),
    ('Planet.Earth', 'Lima', 'Lima', 'リマ', -77.0428, -12.0464, 'City'),
    ('Planet.Earth', 'Santiago', 'Santiago', 'サンティアゴ', -70.6693, -33.4489, 'City'),
    ('Planet.Earth', 'BuenosAires', 'Buenos Aires', 'ブエノスアイレス', -58.3816, -34.6037,
     'City'),
    ('Planet.Earth', 'SaoPaulo', 'Sao Paulo', 'サンパウロ', -46.6333, -23.5505, 'City'),
    ('Planet.Earth', 'RioDeJaneiro', 'Rio de Janeiro', 'リオデジャネイロ', -43.1729, -22.9068,
     'City'),
    ('Planet.Earth', 'CapeTown', 'Cape Town', 'ケープタウン', 18.4241, -33.9249, 'City'),
    ('Planet.Earth', 'Nairobi', 'Nairobi', 'ナイロビ', 36.8219, -1.2921, 'City'),
    ('Planet.Earth', 'Lagos', 'Lagos', 'ラゴス', 3.3792, 6.5244, 'City'),
    ('Planet.Earth', 'Sydney', 'Sydney', 'シドニー', 151.2093, -33.8688, 'City'),
    ('Planet.Earth', 'Melbourne', 'Melbourne', 'メルボルン', 144.9631, -37.8136, 'City'),
    ('Planet.Earth', 'Auckland', 'Auckland', 'オークランド', 174.7633, -36.8485, 'City'),
    ('Planet.Earth', 'Honolulu', 'Honolulu', 'ホノルル', -157.8583, 21.3069, 'City'),
    ('Planet.Earth', 'Anchorage', 'Anchorage', 'アンカレッジ', -149.9003, 61.2181, 'City'),
    ('Planet.Earth', 'MaunaKea', 'Mauna Kea Observatories', 'マウナケア天文台群', -155.4681,
     19.8207, 'Observatory'),
    ('Planet.Earth', 'LaSilla', 'La Silla Observatory', 'ラ・シヤ天文台', -70.7375, -29.2567,
     'Observatory'),
    ('Planet.Earth', 'Paranal', 'Paranal Observatory', 'パラナル天文台', -70.4042, -24.6275,
     'Observatory'),
    ('Planet.Earth', 'ALMA', 'ALMA', 'アルマ望遠鏡', -67.7550, -23.0193, 'Observatory'),
    ('Planet.Earth', 'Greenwich', 'Royal Observatory Greenwich', 'グリニッジ天文台', -0.0015,
     51.4779, 'Observatory'),
    ('Planet.Earth', 'Nobeyama', 'Nobeyama', '野辺山', 138.4726, 35.9442, 'Observatory'),
    ('Planet.Earth', 'Okayama', 'Okayama', '岡山', 133.5944, 34.5761, 'Observatory'),
    ('Planet.Earth', 'Kiso', 'Kiso', '木曽', 137.6253, 35.7975, 'Observatory'),
    ('Planet.Earth', 'Palomar', 'Palomar Observatory', 'パロマー天文台', -116.8650, 33.3564,
     'Observatory'),
    ('Planet.Earth', 'KittPeak', 'Kitt Peak', 'キットピーク国立天文台', -111.5997, 31.9583,
     'Observatory'),
    ('Planet.Earth', 'LaPalma', 'Roque de los Muchachos', 'ロケ・デ・ロス・ムチャチョス天文台',
     -17.8920, 28.7606, 'Observatory'),
    ('Planet.Earth', 'SidingSpring', 'Siding Spring', 'サイディング・スプリング天文台', 149.0661,
     -31.2733, 'Observatory'),
    ('Planet.Earth', 'Parkes', 'Parkes', 'パークス天文台', 148.2635, -32.9983, 'Observatory'),
    ('Planet.Earth', 'Arecibo', 'Arecibo', 'アレシボ天文台', -66.7528, 18.3464, 'Observatory'),
    ('Planet.Earth', 'SouthPole', 'South Pole', '南極点', 0.0, -89.99, 'Site'),
    ('Satellite.Moon', 'Apollo11', 'Apollo 11', 'アポロ11号', 23.4731, 0.6741, 'Site'),
    ('Satellite.Moon', 'Apollo12', 'Apollo 12', 'アポロ12号', -23.4216, -3.0124, 'Site'),
    ('Satellite.Moon', 'Apollo14', 'Apollo 14', 'アポロ14号', -17.4714, -3.6453, 'Site'),
    ('Satellite.Moon', 'Apollo15', 'Apollo 15', 'アポロ15号', 3.6339, 26.1322, 'Site'),
    ('Satellite.Moon', 'Apollo16', 'Apollo 16', 'アポロ16号', 15.5011, -8.9734, 'Site'),
    ('Satellite.Moon', 'Apollo17', 'Apollo 17', 'アポロ17号', 30.7723, 20.1911, 'Site'),
    ('Satellite.Moon', 'Luna9', 'Luna 9', 'ルナ9号', -64.37, 7.08, 'Site'),
    ('Satellite.Moon', 'Luna16', 'Luna 16', 'ルナ16号', 56.30, -0.51, 'Site'),
    ('Satellite.Moon', 'Luna17', 'Luna 17', 'ルナ17号', -35.00, 38.24, 'Site'),
    ('Satellite.Moon', 'Surveyor1', 'Surveyor 1', 'サーベイヤー1号', -43.34, -2.47, 'Site'),
    ('Satellite.Moon', 'ChangE3', "Chang'e 3", '嫦娥3号', -19.51, 44.12, 'Site'),
    ('Satellite.Moon', 'ChangE4', "Chang'e 4", '嫦娥4号', 177.59, -45.44, 'Site'),
    ('Satellite.Moon', 'SLIM', 'SLIM', 'スリム', 25.25, -13.32, 'Site'),
    ('Satellite.Moon', 'Tycho', 'Tycho', 'ティコ', -11.36, -43.31, 'Feature'),
    ('Satellite.Moon', 'Copernicus', 'Copernicus', 'コペルニクス', -20.08, 9.62, 'Feature'),
    ('Satellite.Moon', 'Plato', 'Plato', 'プラトン', -9.30, 51.62, 'Feature'),
    ('Satellite.Moon', 'Aristarchus', 'Aristarchus', 'アリスタルコス', -47.49, 23.73, 'Feature'),
    ('Satellite.Moon', 'MareTranquillitatis', 'Mare Tranquillitatis', '静かの海', 31.4, 8.5,
     'Feature'),
    ('Satellite.Moon', 'MareImbrium', 'Mare Imbrium', '雨の海', -15.6, 32.8, 'Feature'),
    ('Satellite.Moon', 'MareSerenitatis', 'Mare Serenitatis', '晴れの海', 17.5, 28.0, 'Feature'),
    ('Satellite.Moon', 'MareCrisium', 'Mare Crisium', '危難の海', 59.1, 17.0, 'Feature'),
    ('Satellite.Moon', 'OceanusProcellarum', 'Oceanus Procellarum', '嵐の大洋', -57.4, 18.4,
     'Feature'),
    ('Planet.Mars', 'OlympusMons', 'Olympus Mons', 'オリンポス山', -133.8, 18.65, 'Feature'),
    ('Planet.Mars', 'VallesMarineris', 'Valles Marineris', 'マリネリス峡谷', -59.2, -13.9,
     'Feature'),
    ('Planet.Mars', 'HellasPlanitia', 'Hellas Planitia', 'ヘラス平原', 70.5, -42.4, 'Feature'),
    ('Planet.Mars', 'ArsiaMons', 'Arsia Mons', 'アルシア山', -120.5, -8.3, 'Feature'),
    ('Planet.Mars', 'PavoniMons', 'Pavonis Mons', 'パヴォニス山', -112.9, 0.8, 'Feature'),
    ('Planet.Mars', 'AscraeusMons', 'Ascraeus Mons', 'アスクレウス山', -104.4, 11.8, 'Feature'),
    ('Planet.Mars', 'ElysiumMons', 'Elysium Mons', 'エリシウム山', 146.9, 25.0, 'Feature'),
    ('Planet.Mars', 'UtopiaPlanitia', 'Utopia Planitia', 'ユートピア平原', 117.5, 46.7,
     'Feature'),
    ('Planet.Mars', 'Viking1', 'Viking 1', 'バイキング1号', -47.95, 22.27, 'Site'),
    ('Planet.Mars', 'Viking2', 'Viking 2', 'バイキング2号', 134.29, 47.67, 'Site'),
    ('Planet.Mars', 'Pathfinder', 'Mars Pathfinder', 'マーズ・パスファインダー', -33.22, 19.13,
     'Site'),
    ('Planet.Mars', 'Spirit', 'Spirit', 'スピリット', 175.47, -14.57, 'Site'),
    ('Planet.Mars', 'Opportunity', 'Opportunity', 'オポチュニティ', -5.53, -1.95, 'Site'),
    ('Planet.Mars', 'Phoenix', 'Phoenix', 'フェニックス', -125.75, 68.22, 'Site'),
    ('Planet.Mars', 'Curiosity', 'Curiosity', 'キュリオシティ', 137.44, -4.59, 'Site'),
    ('Planet.Mars', 'InSight', 'InSight', 'インサイト', 135.62, 4.50, 'Site'),
    ('Planet.Mars', 'Perseverance', 'Perseverance', 'パーセベランス', 77.45, 18.44, 'Site'),
    ('Planet.Mars', 'Zhurong', 'Zhurong', '祝融', 109.93, 25.07, 'Site'),
]


def lua_string(text, japanese):
    """A Lua string literal of the text's bytes (CP932 in the Japanese file); backslashes (also
    CP932 trail bytes), quotes and line breaks are escaped byte-wise."""
    raw = text.encode('cp932') if japanese else text.encode('ascii')
    out = bytearray(b'"')
    for b in raw:
        if b in (0x5C, 0x22):
            out += b'\\' + bytes([b])
        elif b == 0x0A:
            out += b'\\n'
        elif b == 0x0D:
            out += b'\\r'
        else:
            out.append(b)
    return bytes(out + b'"')


def number(x):
    return ('%.10g' % x).encode()


def places_script(japanese):
    lines = []
    for name, marker, size, r, g, b, a in GROUPS:
        lines.append(b'Places:addLabelGroup(' + lua_string(name, False) + b', ' +
                     b', '.join(number(v) for v in (marker, size, r, g, b, a)) + b');')
    lines.append(b'')
    for target, name, image, scale, offset, rotation in LANDSCAPES:
        lines.append(b'Places:addLandscape(' + b', '.join(
            [lua_string(target, False), lua_string(name, False), lua_string(image, False),
             number(scale), number(offset), number(rotation)]) + b');')
    previous = None
    for body, key, text, jp, lon, lat, group in PLACES:
        if body != previous:
            lines.append(b'')
            previous = body
        lines.append(b'Places:addPlace(' + b', '.join(
            [lua_string(body + '.' + key, False), lua_string(jp if japanese else text, japanese),
             number(lon), number(lat), lua_string(group, False),
             lua_string(PLACE_LANDSCAPES.get(key, 'Default'), False)]) + b');')
    return b'\n'.join(lines) + b'\n'


def main():
    common.ensure_dirs()
    with open(os.path.join(common.DATA, 'defaultplaces.dat'), 'wb') as f:
        f.write(places_script(False))
    with open(os.path.join(common.DATA, 'defaultplaces_jp.dat'), 'wb') as f:
        f.write(places_script(True))
    print('%d label groups, %d landscapes, %d places' % (len(GROUPS), len(LANDSCAPES),
                                                         len(PLACES)))


if __name__ == '__main__':
    main()
