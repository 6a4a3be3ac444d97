<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
        <source>Could not save the image to %1.</source>
        <translation>画像を %1 に保存できませんでした。</translation>
    </message>
    <message>
        <source>Could not save the scene state to %1.</source>
        <translation>シーンの状態を %1 に保存できませんでした。</translation>
    </message>
    <message>
        <source>Could not save the favorites to %1.</source>
        <translation>お気に入りを %1 に保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>QTimeSettingDialog</name>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
</context>
<context>
    <name>QPlaceSettingDialog</name>
    <message>
        <source>Places</source>
        <translation>地点</translation>
    </message>
</context>
<context>
    <name>QTargetBrowserDialog</name>
    <message>
        <source>Targets</source>
        <translation>ターゲット</translation>
    </message>
</context>
<context>
    <name>QOptionSettingDialog</name>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
</context>
<context>
    <name>QScriptEditorWindow</name>
    <message>
        <source>Script Editor</source>
        <translation>スクリプトエディタ</translation>
    </message>
    <message>
        <source>Scripts cannot be saved yet. Close and lose the edited script?</source>
        <translation>スクリプトはまだ保存できません。編集中のスクリプトを破棄して閉じますか？</translation>
    </message>
</context>
<context>
    <name>QScriptOutputWindow</name>
    <message>
        <source>Script Console</source>
        <translation>スクリプトコンソール</translation>
    </message>
</context>
<context>
    <name>QUIBrowserWindow</name>
    <message>
        <source>UI Browser</source>
        <translation>UI ブラウザ</translation>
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
</context>
</TS>
