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
</TS>
