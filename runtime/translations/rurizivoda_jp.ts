<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>3DChart</name>
    <message>
        <source>Planets</source>
        <translation>惑星</translation>
    </message>
    <message>
        <source>TNOs</source>
        <translation>太陽系外縁天体</translation>
    </message>
    <message>
        <source>Color and Temperature of Stars</source>
        <translation>恒星の色と温度</translation>
    </message>
    <message>
        <source>Planets of Solar System</source>
        <translation>太陽系の惑星</translation>
    </message>
    <message>
        <source>Large Trans-Neptunian Objects</source>
        <translation>大きな太陽系外縁天体</translation>
    </message>
    <message>
        <source>%d K</source>
        <translation>%d K</translation>
    </message>
</context>
<context>
    <name>Information</name>
    <message>
        <source>Galaxy</source>
        <translation>銀河</translation>
    </message>
    <message>
        <source>
Type: Elliptical Galaxy</source>
        <translation>
種類: 楕円銀河</translation>
    </message>
    <message>
        <source>
Type: S0 Galaxy</source>
        <translation>
種類: S0銀河</translation>
    </message>
    <message>
        <source>
Type: Spiral Galaxy</source>
        <translation>
種類: 渦巻銀河</translation>
    </message>
    <message>
        <source>
Type: Irregular Galaxy</source>
        <translation>
種類: 不規則銀河</translation>
    </message>
    <message>
        <source>
Type: Fixed star
HIP num.: </source>
        <translation>
種類: 恒星
HIP番号: </translation>
    </message>
    <message>
        <source>Sun
Type: Fixed star</source>
        <translation>太陽
種類: 恒星</translation>
    </message>
    <message>
        <source>Pluto
Type: Dwarf Planet
Minor Planet Number: 134340</source>
        <translation>冥王星
種類: 準惑星
小惑星番号: 134340</translation>
    </message>
    <message>
        <source>
Type: Planet</source>
        <translation>
種類: 惑星</translation>
    </message>
    <message>
        <source>
Type: Satellite</source>
        <translation>
種類: 衛星</translation>
    </message>
    <message>
        <source>
Type: Spacecraft</source>
        <translation>
種類: 探査機</translation>
    </message>
    <message>
        <source>
Type: Constellation</source>
        <translation>
種類: 星座</translation>
    </message>
    <message>
        <source>
Type: Globular Cluster</source>
        <translation>
種類: 球状星団</translation>
    </message>
    <message>
        <source>
Type: Other</source>
        <translation>
種類: その他</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>ly</source>
        <translation>光年</translation>
    </message>
    <message>
        <source>AU</source>
        <translation>AU</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>姿勢</translation>
    </message>
    <message>
        <source>View Angle</source>
        <translation>視野角</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Waiting for connection...</source>
        <translation>接続を待っています...</translation>
    </message>
    <message>
        <source>
Type: Comet</source>
        <translation>
種類: 彗星</translation>
    </message>
    <message>
        <source>Dwarf Planet</source>
        <translation>準惑星</translation>
    </message>
    <message>
        <source>Trans-Neptunian Object</source>
        <translation>太陽系外縁天体</translation>
    </message>
    <message>
        <source>Asteroid</source>
        <translation>小惑星</translation>
    </message>
    <message>
        <source>
Type: Dwarf Planet</source>
        <translation>
種類: 準惑星</translation>
    </message>
    <message>
        <source>
Type: Trans-Neptunian Object</source>
        <translation>
種類: 太陽系外縁天体</translation>
    </message>
    <message>
        <source>
Type: Asteroid</source>
        <translation>
種類: 小惑星</translation>
    </message>
    <message>
        <source>
Minor Planet Number: </source>
        <translation>
小惑星番号: </translation>
    </message>
    <message>
        <source>Position of Viewpoint</source>
        <translation>視点の位置</translation>
    </message>
    <message>
        <source>Position of Target</source>
        <translation>ターゲットの位置</translation>
    </message>
    <message>
        <source>Target : %s</source>
        <translation>ターゲット : %s</translation>
    </message>
    <message>
        <source>View direction : Azimuth=%.1lfdeg  Altitude=%.1lfdeg</source>
        <translation>視線方向 : 方位角=%.1lf度  高度=%.1lf度</translation>
    </message>
</context>
<context>
    <name>Labels</name>
    <message>
        <source>Andromeda Galaxy</source>
        <translation>アンドロメダ銀河</translation>
    </message>
    <message>
        <source>Virgo Cluster</source>
        <translation>おとめ座銀河団</translation>
    </message>
    <message>
        <source>Globular Cluster M13</source>
        <translation>球状星団M13</translation>
    </message>
    <message>
        <source>M13</source>
        <translation>M13</translation>
    </message>
    <message>
        <source>Omega Cen</source>
        <translation>オメガ星団</translation>
    </message>
    <message>
        <source>Our Galaxy</source>
        <translation>天の川銀河</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>太陽</translation>
    </message>
    <message>
        <source>Solar System</source>
        <translation>太陽系</translation>
    </message>
    <message>
        <source>Asteroid Belt</source>
        <translation>小惑星帯</translation>
    </message>
    <message>
        <source>Large Scale Structure of the Universe</source>
        <translation>宇宙の大規模構造</translation>
    </message>
    <message>
        <source>Galactic Center</source>
        <translation>銀河系中心</translation>
    </message>
    <message>
        <source>Complete View of Our Galaxy</source>
        <translation>天の川銀河の全景</translation>
    </message>
    <message>
        <source>Oort Cloud</source>
        <translation>オールトの雲</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>月</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Waiting for Network Connection...</source>
        <translation>ネットワーク接続を待っています...</translation>
    </message>
    <message>
        <source>Loading star data...</source>
        <translation>恒星データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading star name data...</source>
        <translation>恒星名データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading exoplanet data...</source>
        <translation>系外惑星データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading asteroid data...</source>
        <translation>小惑星データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading TNO data...</source>
        <translation>太陽系外縁天体データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading comet data...</source>
        <translation>彗星データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading solar system data...</source>
        <translation>太陽系データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Registering the solar system objects...</source>
        <translation>太陽系の天体を登録しています...</translation>
    </message>
    <message>
        <source>Loading nearby galaxy data...</source>
        <translation>近傍銀河データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading distant galaxy data...</source>
        <translation>遠方銀河データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading QSO data...</source>
        <translation>クェーサーデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading globular cluster data...</source>
        <translation>球状星団データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading our galaxy model...</source>
        <translation>天の川銀河モデルを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading globular cluster model...</source>
        <translation>球状星団モデルを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading NGC data...</source>
        <translation>NGCデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading constellation data...</source>
        <translation>星座データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading constellation illustration...</source>
        <translation>星座絵を読み込んでいます...</translation>
    </message>
    <message>
        <source>Initializing Oort cloud...</source>
        <translation>オールトの雲を初期化しています...</translation>
    </message>
    <message>
        <source>Initializing globular cluster...</source>
        <translation>球状星団を初期化しています...</translation>
    </message>
    <message>
        <source>Loading CF96 catalogue...</source>
        <translation>CF96カタログを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading Earth&apos;s atmosphere data...</source>
        <translation>地球大気データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading topography of Earth...</source>
        <translation>地球の地形を読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading topography of Mars...</source>
        <translation>火星の地形を読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading spacecraft models...</source>
        <translation>探査機モデルを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading textures of Sun and planets...</source>
        <translation>太陽と惑星のテクスチャを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading detailed textures of Earth...</source>
        <translation>地球の詳細テクスチャを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading texture of Earth&apos;s cloud...</source>
        <translation>地球の雲のテクスチャを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading texture of Earth&apos;s lights...</source>
        <translation>地球の夜景のテクスチャを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading texture of Earth&apos;s specular map...</source>
        <translation>地球の鏡面反射マップを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading textures of satellites...</source>
        <translation>衛星のテクスチャを読み込んでいます...</translation>
    </message>
    <message>
        <source>Creating textures of stars...</source>
        <translation>恒星のテクスチャを作成しています...</translation>
    </message>
    <message>
        <source>Loading texture of Milky Way...</source>
        <translation>天の川のテクスチャを読み込んでいます...</translation>
    </message>
    <message>
        <source>Loading textures of galaxies...</source>
        <translation>銀河のテクスチャを読み込んでいます...</translation>
    </message>
    <message>
        <source>The start state could not be kept.</source>
        <translation>起動時の状態を保存できませんでした。</translation>
    </message>
    <message>
        <source>The start state could not be forgotten.</source>
        <translation>起動時の状態を消去できませんでした。</translation>
    </message>
    <message>
        <source>The screen could not be captured.</source>
        <translation>画面をキャプチャできませんでした。</translation>
    </message>
    <message>
        <source>The flight path could not be saved.</source>
        <translation>飛行経路を保存できませんでした。</translation>
    </message>
    <message>
        <source>The movie could not be recorded.</source>
        <translation>ムービーを記録できませんでした。</translation>
    </message>
</context>
<context>
    <name>Planetarium</name>
    <message>
        <source>S</source>
        <translation>南</translation>
    </message>
    <message>
        <source>SE</source>
        <translation>南東</translation>
    </message>
    <message>
        <source>E</source>
        <translation>東</translation>
    </message>
    <message>
        <source>NE</source>
        <translation>北東</translation>
    </message>
    <message>
        <source>N</source>
        <translation>北</translation>
    </message>
    <message>
        <source>NW</source>
        <translation>北西</translation>
    </message>
    <message>
        <source>W</source>
        <translation>西</translation>
    </message>
    <message>
        <source>SW</source>
        <translation>南西</translation>
    </message>
    <message>
        <source>%d deg</source>
        <translation>%d度</translation>
    </message>
    <message>
        <source>%d^h</source>
        <translation>%d^h</translation>
    </message>
</context>
<context>
    <name>QFavoritesDialog</name>
    <message>
        <source>Favorites Editor</source>
        <translation>お気に入りの編集</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>フォルダを追加</translation>
    </message>
    <message>
        <source>Add Favorite</source>
        <translation>お気に入りを追加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>アドレス:</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>お気に入り</translation>
    </message>
</context>
<context>
    <name>QKivoraMainWindow</name>
    <message>
        <source>Kivora Pro</source>
        <translation>Kivora Pro</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>%1 について</translation>
    </message>
    <message>
        <source>Save as image</source>
        <translation>画像として保存</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>画像 (%1)</translation>
    </message>
    <message>
        <source>The favorites were not saved, so that %1 is kept.</source>
        <translation>%1 を残すため、お気に入りは保存されませんでした。</translation>
    </message>
    <message>
        <source>The favorites could not be saved.</source>
        <translation>お気に入りを保存できませんでした。</translation>
    </message>
    <message>
        <source>The image could not be saved.</source>
        <translation>画像を保存できませんでした。</translation>
    </message>
    <message>
        <source>The scene state could not be saved.</source>
        <translation>シーンの状態を保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>QLandscapeSettingDialog</name>
    <message>
        <source>Landscape Setting</source>
        <translation>風景設定</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>スケール</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Name must consist of ascii characters.</source>
        <translation>名前は ASCII 文字で入力してください。</translation>
    </message>
    <message>
        <source>Same landscape name exists on the celestial body.</source>
        <translation>この天体には同じ名前の風景があります。</translation>
    </message>
    <message>
        <source>Landscape Images (*.png)</source>
        <translation>風景画像 (*.png)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Video Compression</source>
        <translation>ビデオの圧縮</translation>
    </message>
    <message>
        <source>Compressor:</source>
        <translation>圧縮方式:</translation>
    </message>
</context>
<context>
    <name>QOptionSettingDialog</name>
    <message>
        <source>Option Setting</source>
        <translation>オプション設定</translation>
    </message>
    <message>
        <source>No mouse selection</source>
        <translation>マウスで選択しない</translation>
    </message>
    <message>
        <source>Mouse Over</source>
        <translation>マウスオーバー</translation>
    </message>
    <message>
        <source>Mouse Click</source>
        <translation>マウスクリック</translation>
    </message>
    <message>
        <source>Mouse Selection</source>
        <translation>マウスによる選択</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Orientation Speed</source>
        <translation>向きの速さ</translation>
    </message>
    <message>
        <source>Roll Speed</source>
        <translation>回転の速さ</translation>
    </message>
    <message>
        <source>Zoom Speed</source>
        <translation>ズームの速さ</translation>
    </message>
    <message>
        <source>Inertia Threshold</source>
        <translation>慣性のしきい値</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>ポインタ</translation>
    </message>
    <message>
        <source>Pointer Speed</source>
        <translation>ポインタの速さ</translation>
    </message>
    <message>
        <source>Interaction</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Landing/Takeoff</source>
        <translation>着陸/離陸</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>所要時間</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Target Change</source>
        <translation>ターゲットの変更</translation>
    </message>
    <message>
        <source>Don&apos;t Zoom</source>
        <translation>ズームしない</translation>
    </message>
    <message>
        <source>Larger Target Only</source>
        <translation>大きいターゲットのみ</translation>
    </message>
    <message>
        <source>Always Zoom</source>
        <translation>常にズーム</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Surface View</source>
        <translation>地表の眺め</translation>
    </message>
    <message>
        <source>Zoom Mode</source>
        <translation>ズームモード</translation>
    </message>
    <message>
        <source>Landing Mode</source>
        <translation>着陸モード</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>アニメーション</translation>
    </message>
    <message>
        <source>Point Smoothing</source>
        <translation>点のスムージング</translation>
    </message>
    <message>
        <source>Line Smoothing</source>
        <translation>線のスムージング</translation>
    </message>
    <message>
        <source>Text Smoothing</source>
        <translation>文字のスムージング</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>パフォーマンス</translation>
    </message>
    <message>
        <source>Stereoscopic</source>
        <translation>立体視</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Anaglyph (Mono)</source>
        <translation>アナグリフ (モノクロ)</translation>
    </message>
    <message>
        <source>Anaglyph (Color)</source>
        <translation>アナグリフ (カラー)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Separation</source>
        <translation>視差</translation>
    </message>
    <message>
        <source>GUI</source>
        <translation>GUI</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Japanese (jp)</source>
        <translation>日本語 (jp)</translation>
    </message>
    <message>
        <source>Pronunciation</source>
        <translation>ふりがな</translation>
    </message>
    <message>
        <source>Font Scale</source>
        <translation>文字の大きさ</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Change of the languages requires restart of this application.</source>
        <translation>言語の変更はアプリケーションの再起動後に有効になります。</translation>
    </message>
    <message>
        <source>A language name consists of letters, digits, &apos;_&apos; and &apos;-&apos; only.</source>
        <translation>言語名には英字、数字、&apos;_&apos;、&apos;-&apos; だけが使えます。</translation>
    </message>
    <message>
        <source>The language could not be stored.</source>
        <translation>言語を保存できませんでした。</translation>
    </message>
    <message>
        <source>The options could not be saved.</source>
        <translation>オプションを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>QPlaceSettingDialog</name>
    <message>
        <source>Place Setting</source>
        <translation>地点設定</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Lon.</source>
        <translation>経度</translation>
    </message>
    <message>
        <source>Lat.</source>
        <translation>緯度</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>表示名</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>風景</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Name must consist of ascii characters.</source>
        <translation>名前は ASCII 文字で入力してください。</translation>
    </message>
    <message>
        <source>Same place name exists on the celestial body.</source>
        <translation>この天体には同じ名前の地点があります。</translation>
    </message>
    <message>
        <source>New Place</source>
        <translation>新しい地点</translation>
    </message>
    <message>
        <source>No place added: the program keeps at most %1 places.</source>
        <translation>地点は追加されませんでした: 保持できる地点は %1 個までです。</translation>
    </message>
    <message>
        <source>No place added.</source>
        <translation>地点は追加されませんでした。</translation>
    </message>
    <message>
        <source>The places are not saved, so that %1 is kept: it did not load whole at the start (%2). Mend the file, then start the program again.</source>
        <translation>%1 は起動時にすべて読み込めなかったため (%2)、そのまま残すように地点は保存しません。ファイルを直してから、プログラムを起動し直してください。</translation>
    </message>
    <message>
        <source>%1 did not load whole at the start (%2): its places are not all listed, and Save keeps the file as it is.</source>
        <translation>%1 は起動時にすべて読み込めませんでした (%2)。地点はすべては表示されず、保存してもファイルはそのまま残ります。</translation>
    </message>
    <message>
        <source>The places could not be saved.</source>
        <translation>地点を保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>QScriptEditorWindow</name>
    <message>
        <source>Script Editor</source>
        <translation>スクリプトエディタ</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>ツール(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新規(&amp;N)</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open Script...</source>
        <translation>スクリプトを開く(&amp;O)...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save Script</source>
        <translation>スクリプトを保存(&amp;S)</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save Script As...</source>
        <translation>名前を付けて保存...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Y</source>
        <translation>Ctrl+Shift+Y</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Store &amp;State</source>
        <translation>状態を記録(&amp;S)</translation>
    </message>
    <message>
        <source>Store &amp;Camera</source>
        <translation>カメラを記録(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>実行(&amp;R)</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>F9</source>
        <translation>F9</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>%1 line %2 column</source>
        <translation>%1 行 %2 列</translation>
    </message>
    <message>
        <source>The script has been modified.
Do you want to save your changes?</source>
        <translation>スクリプトが変更されています。
変更を保存しますか？</translation>
    </message>
    <message>
        <source>Cannot read file %1:
%2.</source>
        <translation>ファイル %1 を読み込めません:
%2.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>ファイルを読み込みました</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>ファイルを保存しました</translation>
    </message>
    <message>
        <source>The file %1 is not all CP932 text; the characters that could not be read are shown replaced, and saving the script writes them so.</source>
        <translation>ファイル %1 には CP932 として読めない文字があります。読めない文字は置き換えて表示され、保存すると置き換えたまま書き込まれます。</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>中止(&amp;S)</translation>
    </message>
    <message>
        <source>The script could not be saved.</source>
        <translation>スクリプトを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>QScriptOutputWindow</name>
    <message>
        <source>Script Output</source>
        <translation>スクリプト出力</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>クリア(&amp;C)</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>中止</translation>
    </message>
</context>
<context>
    <name>QTargetBrowserDialog</name>
    <message>
        <source>Target Browser</source>
        <translation>ターゲットブラウザ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Solar System</source>
        <translation>太陽系</translation>
    </message>
    <message>
        <source>Spacecrafts</source>
        <translation>探査機</translation>
    </message>
    <message>
        <source>Small solar system bodies</source>
        <translation>太陽系小天体</translation>
    </message>
    <message>
        <source>Asteroids</source>
        <translation>小惑星</translation>
    </message>
    <message>
        <source>TNOs</source>
        <translation>太陽系外縁天体</translation>
    </message>
    <message>
        <source>Comets</source>
        <translation>彗星</translation>
    </message>
    <message>
        <source>Stars</source>
        <translation>恒星</translation>
    </message>
    <message>
        <source>Constellations</source>
        <translation>星座</translation>
    </message>
    <message>
        <source>Galaxies</source>
        <translation>銀河</translation>
    </message>
    <message>
        <source>Nearby Galaxies</source>
        <translation>近傍銀河</translation>
    </message>
    <message>
        <source>Globular Clusters</source>
        <translation>球状星団</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>その他</translation>
    </message>
</context>
<context>
    <name>QTimeSettingDialog</name>
    <message>
        <source>Time Seting</source>
        <translation>時刻設定</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Current Time</source>
        <translation>現在時刻</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Anim.</source>
        <translation>アニメ</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Realtime</source>
        <translation>リアルタイム</translation>
    </message>
    <message>
        <source>sec./s</source>
        <translation>秒/s</translation>
    </message>
    <message>
        <source>min./s</source>
        <translation>分/s</translation>
    </message>
    <message>
        <source>hour/s</source>
        <translation>時間/s</translation>
    </message>
    <message>
        <source>day/s</source>
        <translation>日/s</translation>
    </message>
    <message>
        <source>week/s</source>
        <translation>週/s</translation>
    </message>
    <message>
        <source>month/s</source>
        <translation>月/s</translation>
    </message>
    <message>
        <source>year/s</source>
        <translation>年/s</translation>
    </message>
</context>
<context>
    <name>QUIBrowserWindow</name>
    <message>
        <source>Kivora UI Browser</source>
        <translation>Kivora UI ブラウザ</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>進む</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source> - Kivora UI Browser</source>
        <translation> - Kivora UI ブラウザ</translation>
    </message>
    <message>
        <source>&amp;Add Favorite...</source>
        <translation>お気に入りに追加(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Edit Favorites...</source>
        <translation>お気に入りの編集(&amp;E)...</translation>
    </message>
    <message>
        <source>Favorite name</source>
        <translation>お気に入りの名前</translation>
    </message>
    <message>
        <source>The UI browser is unavailable: its web engine cannot be loaded.</source>
        <translation>UIブラウザは使えません: Webエンジンを読み込めません。</translation>
    </message>
</context>
<context>
    <name>Scales</name>
    <message>
        <source>1AU</source>
        <translation>1AU</translation>
    </message>
    <message>
        <source>10AU</source>
        <translation>10AU</translation>
    </message>
    <message>
        <source>100AU</source>
        <translation>100AU</translation>
    </message>
    <message>
        <source>1 thousand AU</source>
        <translation>1000AU</translation>
    </message>
    <message>
        <source>10 thousand AU</source>
        <translation>1万AU</translation>
    </message>
    <message>
        <source>1 l.y.</source>
        <translation>1光年</translation>
    </message>
    <message>
        <source>3 l.y.</source>
        <translation>3光年</translation>
    </message>
    <message>
        <source>10 l.y.</source>
        <translation>10光年</translation>
    </message>
    <message>
        <source>30 l.y.</source>
        <translation>30光年</translation>
    </message>
    <message>
        <source>100 l.y.</source>
        <translation>100光年</translation>
    </message>
    <message>
        <source>300 l.y.</source>
        <translation>300光年</translation>
    </message>
    <message>
        <source>1 thousand l.y.</source>
        <translation>1000光年</translation>
    </message>
    <message>
        <source>3 thousand l.y.</source>
        <translation>3000光年</translation>
    </message>
    <message>
        <source>10 thousand l.y.</source>
        <translation>1万光年</translation>
    </message>
    <message>
        <source>100 thousand l.y.</source>
        <translation>10万光年</translation>
    </message>
    <message>
        <source>1 million l.y.</source>
        <translation>100万光年</translation>
    </message>
    <message>
        <source>10 million l.y.</source>
        <translation>1000万光年</translation>
    </message>
    <message>
        <source>100 million l.y.</source>
        <translation>1億光年</translation>
    </message>
    <message>
        <source>1 billion l.y.</source>
        <translation>10億光年</translation>
    </message>
    <message>
        <source>10 billion l.y.</source>
        <translation>100億光年</translation>
    </message>
    <message>
        <source>13.7 billion l.y.</source>
        <translation>137億光年</translation>
    </message>
</context>
<context>
    <name>Time</name>
    <message>
        <source>MMM dd, yyyy   hh:mm:ss</source>
        <translation>yyyy年MM月dd日   hh:mm:ss</translation>
    </message>
</context>
<context>
    <name>Titles</name>
    <message>
        <source>Journey to the Edge of the Universe</source>
        <translation>宇宙の果てへの旅</translation>
    </message>
    <message>
        <source>Our Solar System</source>
        <translation>わたしたちの太陽系</translation>
    </message>
    <message>
        <source>Stars and Our Galaxy</source>
        <translation>星々と天の川銀河</translation>
    </message>
    <message>
        <source>Galaxies and the Universe</source>
        <translation>銀河と宇宙</translation>
    </message>
    <message>
        <source>Tonight&apos;s Sky</source>
        <translation>今夜の星空</translation>
    </message>
    <message>
        <source>Flight through Space</source>
        <translation>宇宙飛行</translation>
    </message>
    <message>
        <source>Digest Version</source>
        <translation>ダイジェスト版</translation>
    </message>
    <message>
        <source>Junior Version</source>
        <translation>ジュニア版</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>クレジット</translation>
    </message>
    <message>
        <source>Notices</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Aveq Theater</source>
        <translation>Aveq シアター</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>The window places could not be kept.</source>
        <translation>ウィンドウの位置を保存できませんでした。</translation>
    </message>
</context>
</TS>
