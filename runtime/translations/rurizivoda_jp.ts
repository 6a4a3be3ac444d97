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
        <source>Cannot write file %1:
%2.</source>
        <translation>ファイル %1 に書き込めません:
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
