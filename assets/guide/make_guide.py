#!/usr/bin/env python3
"""Writes the user guide, one HTML file per language, from the text below.

    python3 assets/guide/make_guide.py

assets/guide/ja/index.html   Japanese
assets/guide/en/index.html   English

The program shows the file of its language in its guide window (Help > User guide, F1) at the
section of the page showing; the section names of the pages are those of src/app/GuideSections.h.
The pictures (images/*.png beside each file) are taken of the window by the build
(tools/guide/guide_pictures.cpp). The messages are quoted from the language files'
table (assets/lang/make_language_files.py), so the guide says exactly what the window shows.
The HTML keeps to what Qt's text browser shows (HTML 4 tags, simple tables, no scripts).
"""
import html
import importlib.util
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))


def language_rows():
    spec = importlib.util.spec_from_file_location(
        "language", os.path.join(os.path.dirname(HERE), "lang", "make_language_files.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return {row[0]: (row[2], row[3]) for row in module.ROWS}


TEXTS = language_rows()


def shown(key, lang):
    """A language text as the window shows it: lines for '#', '...' for what is filled in."""
    text = re.sub(r"%\d", "…", TEXTS[key][0 if lang == "ja" else 1])
    return "<br>".join(html.escape(line, quote=False) for line in text.split("#"))


def picture(name, ja, en):
    return {
        "ja": f'<p><img src="images/{name}.png" alt="{html.escape(ja)}"></p>',
        "en": f'<p><img src="images/{name}.png" alt="{html.escape(en)}"></p>',
    }


def table(rows):
    cells = "".join("<tr>" + "".join(f"<td>{c}</td>" for c in row) + "</tr>" for row in rows)
    return f'<table border="1" cellspacing="0" cellpadding="4">{cells}</table>'


# ---- The sections: (anchor, heading level, Japanese title, English title, Japanese, English) ----

SECTIONS = []


def section(anchor, level, title_ja, title_en, body_ja, body_en):
    SECTIONS.append((anchor, level, title_ja, title_en, body_ja, body_en))


section("about", 2, "VIREO について", "About VIREO", """
<p>VIREO は、ラジコンヘリコプター用フライバーレスジャイロ KALM07 の設定ツールです。
USBシリアル（FTDI）アダプタでつないだユニットを自動で見つけ、各軸のジャイロゲインとオプションを読み込み、
編集し、書き込みます。ゲインの動作状態をリアルタイムに表示し、設定値をファイルに保存したり開いたり、
機体に合わせたプリセットに戻したり、ファームウェアを更新したりできます。</p>
<p>必要なもの：KALM07 ユニット、FTDI の USB シリアルアダプタとケーブル、ユニットの電源（受信機用バッテリー）。</p>
<p>大事なこと：画面で値を変えても、<b>WRITE</b> を押すまでユニットには何も送られません。
ユニットを上書きする操作（リセット、ファームウェアのアップデート）の前には、VIREO が今の設定値を自動でバックアップします。</p>
""", """
<p>VIREO configures the KALM07 flybarless gyro of radio-controlled helicopters. It finds the unit on
its USB-serial (FTDI) adapter by itself, reads the gyro gains of each axis and the options,
lets you edit them and writes them back. It shows what the gyro is doing live, saves the values
to a file and opens them again, resets the unit to a preset for your helicopter and updates its
firmware.</p>
<p>You need: the KALM07 unit, an FTDI USB-serial adapter with its cable, and power for the unit
(the receiver battery).</p>
<p>Good to know: changing a value on screen sends nothing to the unit until you press
<b>WRITE</b>. Before anything that overwrites the unit (a reset, a firmware update) VIREO keeps a
backup of the present values by itself.</p>
""")

section("start", 2, "画面の見かた", "The window", picture("start", "起動直後の画面", "The window after start")["ja"] + """
<ul>
<li><b>上の帯</b>：ファームウェアのバージョンとユニットの種類（接続後）、接続ランプ、<b>CONNECT</b> ボタン。
接続ランプは、赤の点滅なら未接続、緑の点滅なら接続中でユニットが応答しています。</li>
<li><b>タブ</b>：CONTROL PARAMETER SETTING（ゲイン）、GAIN CONTROL STATUS（動作状態）、OPTION SETTING（オプション）、
UPDATE（ファームウェア）、RESET（リセット）。ユニットの種類とファームウェアによっては、一部のタブが表示されません。</li>
<li><b>READ</b> と <b>WRITE</b>：右上のボタン。ゲインとオプションのページで使えます。</li>
<li><b>メニュー</b>：ファイル（開く、保存、終了）、言語（日本語・英語の切り替え）、ヘルプ（このガイド、サポート用レポート、バージョン情報）。</li>
</ul>
<p>ボタンや数値にマウスを合わせると、説明（ツールチップ）が出ます。どのページでも <b>F1</b> を押すと、このガイドのそのページの説明が開きます。</p>
""", picture("start", "起動直後の画面", "The window after start")["en"] + """
<ul>
<li><b>The header</b>: the firmware version and the kind of the unit (once connected), the
connection lamp and the <b>CONNECT</b> button. The lamp blinks red while not connected and green
while connected and the unit answers.</li>
<li><b>The tabs</b>: CONTROL PARAMETER SETTING (gains), GAIN CONTROL STATUS (what the gyro does
now), OPTION SETTING (options), UPDATE (firmware) and RESET. Depending on the unit's kind and
firmware some tabs are not shown.</li>
<li><b>READ</b> and <b>WRITE</b>: the buttons at the top right, for the gain and the option
pages.</li>
<li><b>The menus</b>: File (open, save, exit), Language (Japanese or English), Help (this guide,
the report for support, the version).</li>
</ul>
<p>Point at a button or a number to see what it is (a tooltip). On any page, <b>F1</b> opens this
guide at that page.</p>
""")

section("connect", 2, "ユニットをつなぐ", "Connecting the unit", """
<ol>
<li>USB アダプタをパソコンに挿し、ケーブルをユニットにつなぎ、ユニットに電源を入れます。</li>
<li><b>CONNECT</b> を押します（キーボードなら Ctrl+L）。VIREO が FTDI アダプタのポートを順に試し、応答したユニットにつなぎます。
COM ポートを選ぶ必要はありません。</li>
<li>つながると接続ランプが緑で点滅し、ボタンが <b>DISCONNECT</b> に変わり、ファームウェアのバージョンとユニットの種類が表示されます。
VIREO はユニットの設定値をすべて読み込み、画面に表示します。</li>
</ol>
<p>切断するには <b>DISCONNECT</b> を押します。まだ書き込んでいない変更があるときは、先に確認します。</p>
<h3>ドライバ（Windows）</h3>
<p>Windows 10 と 11 は、アダプタを初めて挿したときに Windows Update で FTDI の VCP ドライバを入れます
（インターネットにつながっていない場合は FTDI の VCP ドライバをインストールしてください）。
デバイス マネージャーの「ポート (COM と LPT)」に「USB Serial Port (COMn)」が出ていれば準備完了です。
ドライバが入っていないときは、VIREO がそう表示します。</p>
<h3>権限（Linux）</h3>
<p>Linux では、新しいユーザーは /dev/ttyUSB0 を開けないことがよくあります。VIREO はポートと理由と対処を表示します。
デバイスの所有グループ（Debian と Ubuntu では dialout）に参加してログインし直すか
（<code>sudo usermod -aG dialout $USER</code>）、udev ルール 60-vireo.rules をインストールしてアダプタを挿し直してください。
Debian パッケージでインストールした場合、udev ルールは入っています。</p>
<h3>遅延（レイテンシ）</h3>
<p>FTDI のドライバは、応答を最大 16 ms ためてから渡します。Linux では VIREO が自動で短くします（root 権限は不要です）。
Windows では VIREO は設定を読むだけで変更しません。2 ms より長いときは、アップデートの前にかかる時間と直し方を表示します：
デバイス マネージャー → ポート (COM と LPT) → USB Serial Port (COMn) → プロパティ → ポートの設定 → 詳細設定 →
Latency Timer (msec) を 1 にして、アダプタを挿し直します。1 ms ならファームウェアのアップデートは約 14 秒、16 ms では約 80 秒かかります。</p>
<h3>見つからないとき</h3>
<ul>
<li>ユニットの電源とケーブルを確かめてください。</li>
<li>ほかのプログラム（もう一つの VIREO、ターミナルソフト）がポートを使っていると開けません。そのプログラムを閉じてください。</li>
<li>それでもだめなら、ヘルプ → サポート用レポートを保存 で、どのポートをなぜ使えなかったかを確認できます。</li>
</ul>
""", """
<ol>
<li>Plug the USB adapter into the computer, connect the cable to the unit and switch the unit on.</li>
<li>Press <b>CONNECT</b> (Ctrl+L). VIREO tries the ports of the FTDI adapters and connects to the
one where the unit answers. There is no COM port to choose.</li>
<li>Connected, the lamp blinks green, the button turns into <b>DISCONNECT</b> and the header shows
the firmware version and the kind of the unit. VIREO reads every value of the unit and shows
it.</li>
</ol>
<p>To disconnect, press <b>DISCONNECT</b>. If there are changes not yet written, VIREO asks first.</p>
<h3>The driver (Windows)</h3>
<p>Windows 10 and 11 install FTDI's VCP driver through Windows Update when the adapter is first
plugged in (offline, install FTDI's VCP driver yourself). When the Device Manager lists a
"USB Serial Port (COMn)" under "Ports (COM &amp; LPT)", all is set. If the driver is missing,
VIREO says so.</p>
<h3>Permission (Linux)</h3>
<p>On Linux a new user often may not open /dev/ttyUSB0. VIREO names the port, the reason and the fix:
join the group that owns the device (dialout on Debian and Ubuntu) and log in again
(<code>sudo usermod -aG dialout $USER</code>), or install the udev rule 60-vireo.rules and plug
the adapter in again. The Debian package installs the rule for you.</p>
<h3>Latency</h3>
<p>The FTDI driver holds every reply for up to 16 ms. On Linux VIREO shortens this by itself (no
root needed). On Windows VIREO only reads the setting and never changes it; above 2 ms it tells
you before an update how long it will take and how to set it: Device Manager, Ports (COM &amp;
LPT), USB Serial Port (COMn), Properties, Port Settings, Advanced, Latency Timer (msec) = 1, then
plug the adapter in again. At 1 ms a firmware update takes about 14 s, at 16 ms about 80 s.</p>
<h3>When the unit is not found</h3>
<ul>
<li>Check the unit's power and the cable.</li>
<li>A port that another program uses (a second VIREO, a terminal program) cannot be opened: close
that program.</li>
<li>If it still fails, Help &gt; Save a report for support shows which ports VIREO tried and why each
could not be used.</li>
</ul>
""")

GAINS = ["P", "I", "D", "FF", "HLD", "CTL"]


def gain_rows(lang):
    column = 0 if lang == "ja" else 1
    rows = []
    for g in GAINS:
        rows.append([f"<b>{html.escape(TEXTS[f'CPS{g}Help1'][column])}</b>",
                     html.escape(TEXTS[f"CPS{g}Help3"][column].replace("#", " "), quote=False)])
    return table(rows)


section("page-control", 2, "CONTROL PARAMETER SETTING ページ（ゲイン）", "CONTROL PARAMETER SETTING page (gains)",
        picture("control", "CONTROL PARAMETER SETTING ページ", "The CONTROL PARAMETER SETTING page")["ja"] + """
<p>エルロン、エレベーター、ラダーの各軸のジャイロゲインを、モード（MODE0、MODE1、EXTRA）ごとに設定します。
どのモードを使うかは送信機のスイッチで切り替わります（GAIN CONTROL STATUS ページで確かめられます）。</p>
<ul>
<li><b>モード選択</b>：表示・編集するモードを選びます。</li>
<li><b>標準値</b>：ユニットが持っている、そのゲインの標準の値です。</li>
<li><b>設定値</b>：ユニットに保存されている値（最後に読み込んだか書き込んだ値）です。</li>
<li><b>入力欄</b>：書き込む値です。数字を入力するか、矢印ボタンか上下の矢印キーで増減します。
Tab で次の欄に移ると値が確定し、範囲を超えているとメッセージが出て元の値に戻ります。</li>
</ul>
<p>値が分からない欄（読み込めなかった値）は空欄で灰色になり、その値は書き込まれません。
ゲインの名前にマウスを合わせると、ページの下にそのゲインの説明が出ます。</p>
""" + gain_rows("ja") + """
<p>変更したら <b>WRITE</b> を押してユニットに書き込みます（<a href="#read-edit-write">読み込み・編集・書き込み</a>）。</p>
""", picture("control", "CONTROL PARAMETER SETTING ページ", "The CONTROL PARAMETER SETTING page")["en"] + """
<p>The gyro gains of aileron, elevator and rudder, for each mode (MODE0, MODE1, EXTRA). The
transmitter's switch selects the mode the gyro works in (the GAIN CONTROL STATUS page shows
which).</p>
<ul>
<li><b>Mode</b>: the mode whose gains are shown and edited.</li>
<li><b>Std.</b> (standard): the unit's own standard value of the gain.</li>
<li><b>Unit</b>: what the unit holds, as last read or written.</li>
<li><b>The entry field</b>: the value to write. Type it, or use the arrow buttons or the Up and
Down keys. Moving on with Tab takes the value; a value out of range is refused with a message
and the field returns to its earlier value.</li>
</ul>
<p>A value that is not known (it could not be read) shows empty and grey, and it is never
written. Point at a gain's name to see what it does at the bottom of the page.</p>
""" + gain_rows("en") + """
<p>When you are done, press <b>WRITE</b> to write the values to the unit
(<a href="#read-edit-write">Read, edit, write</a>).</p>
""")

section("page-status", 2, "GAIN CONTROL STATUS ページ（動作状態）", "GAIN CONTROL STATUS page (live status)",
        picture("status", "GAIN CONTROL STATUS ページ", "The GAIN CONTROL STATUS page")["ja"] + """
<p>接続中、VIREO は 0.5 秒ごとにユニットの動作状態を読み、このページに表示します。送信機のスイッチやボリュームを操作して、
モードとゲインが思ったとおりに切り替わるかを確かめます。</p>
<ul>
<li><b>MODE0(POS0)、MODE1(POS1)、EXTRA(POS2)</b>：点灯しているのが、その軸で今使われているモードです。</li>
<li><b>VOLUME GAIN(%)</b>：ボリュームで決まるゲイン。</li>
<li><b>TX GAIN(%)</b>：送信機のゲインチャンネルが送っているゲイン。ゲインチャンネルの入力がないときは「-」。</li>
<li><b>TOTAL GAIN(%)</b>：VOLUME GAIN × TX GAIN ÷ 100。ユニットが今使っているゲインです。</li>
<li><b>チャンネル入力</b>：ユニットが入力を検出しているチャンネルが点灯します。入力がひとつもないときは NON が点灯し、
ゲインチャンネルのつなぎ方についての説明がその下に出ます。</li>
</ul>
<p>未接続のときは値が空欄で灰色になります。古い値を表示し続けることはありません。</p>
""", picture("status", "GAIN CONTROL STATUS ページ", "The GAIN CONTROL STATUS page")["en"] + """
<p>While connected, VIREO reads what the gyro is doing twice a second and shows it here. Move the
transmitter's switches and knobs and check that the modes and gains change as you expect.</p>
<ul>
<li><b>MODE0(POS0), MODE1(POS1), EXTRA(POS2)</b>: the lit lamp is the mode the axis works in now.</li>
<li><b>VOLUME GAIN(%)</b>: the gain the volume sets.</li>
<li><b>TX GAIN(%)</b>: the gain the transmitter's gain channel sends; "-" when there is no gain
channel input.</li>
<li><b>TOTAL GAIN(%)</b>: VOLUME GAIN x TX GAIN / 100, the gain the unit works with now.</li>
<li><b>Channel Input</b>: the channels the unit detects an input on are lit. With no input at all
NON lights, and the line below says how the gain channels should be connected.</li>
</ul>
<p>While not connected the values are empty and grey: old values are never shown as live.</p>
""")

section("page-options", 2, "OPTION SETTING ページ（オプション）", "OPTION SETTING page (options)", """
<p>オプションは SETTING1、SETTING2、SETTING3 の 3 ページに分かれています。ゲインと同じく、変更は <b>WRITE</b> でユニットに書き込みます
（補正ゲインだけは「設定」ボタンでも書き込めます）。ユニットの種類によっては SETTING2 と SETTING3 が表示されません。</p>
""", """
<p>The options are on three pages, SETTING1, SETTING2 and SETTING3. As with the gains, <b>WRITE</b>
writes your changes to the unit (the pirouette gain alone can also be written with its SET
button). Depending on the unit's kind, SETTING2 and SETTING3 are not shown.</p>
""")

section("options-1", 3, "SETTING1：デッドバンド、ピルエット補正、E-RING", "SETTING1: dead band, pirouette compensation, E-RING",
        picture("options-1", "SETTING1", "SETTING1")["ja"] + """
<ul>
<li><b>デッドバンド</b>：スティック中立付近の不感帯の幅（無し、1us、2us、3us）。広くすると中立付近の小さな信号の揺れを無視します。</li>
<li><b>ピルエット補正</b>：ピルエット中の機体の傾きを補正します。「使用する」にすると、ほかの項目が使えるようになります。
「確認」を押すとユニットが補正方向を表示します（スワッシュの傾きを見てください）。逆なら「補正方向反転」にします。
補正ゲインのあるファームウェアでは、値を入れて「設定」で書き込みます。</li>
<li><b>E-RING</b>：エルロンとエレベーターを合わせた舵角を制限します。</li>
</ul>
""", picture("options-1", "SETTING1", "SETTING1")["en"] + """
<ul>
<li><b>Dead band</b>: the width of the dead band around the stick centre (none, 1us, 2us, 3us). A
wider band ignores small signal jitter around the centre.</li>
<li><b>Pirouette compensation</b>: keeps the helicopter level while it pirouettes. Tick
"Use" to enable the rest. CHECK makes the unit show the compensation direction (watch which way
the swash tilts); if it is the wrong way, tick "Reverse direction". With firmware that has a
compensation gain, enter it and write it with SET.</li>
<li><b>E-RING</b>: limits the combined throw of aileron and elevator.</li>
</ul>
""")

section("options-2", 3, "SETTING2：ゲインチャンネル、AUX 出力、サーボニュートラル", "SETTING2: gain channels, AUX output, servo neutral",
        picture("options-2", "SETTING2", "SETTING2")["ja"] + """
<ul>
<li><b>ゲインチャンネル</b>：各軸のゲインを送信機から調整する受信機のチャンネル（使わないときは INH）。</li>
<li><b>コンディション切替</b>：モードを切り替えるチャンネル。ゲインチャンネルと同じチャンネルは選べません（メッセージが出て元に戻ります）。</li>
<li><b>AUX 出力</b>：AUX 出力に送る受信機のチャンネル。</li>
<li><b>サーボニュートラル</b>：スワッシュサーボとラダーサーボのニュートラルパルス幅（1500us か 760us）。
お使いのサーボに合わせてください。合わないサーボは正しく動きません。</li>
</ul>
""", picture("options-2", "SETTING2", "SETTING2")["en"] + """
<ul>
<li><b>Gain channels</b>: the receiver channel that sets each axis's gain from the transmitter (INH
for none).</li>
<li><b>Condition switch</b>: the channel that switches the modes. It cannot be a gain channel's
channel (a message says so and the choice goes back).</li>
<li><b>AUX output</b>: the receiver channel passed on to the AUX output.</li>
<li><b>Servo neutral</b>: the neutral pulse width of the swash servos and of the rudder servo
(1500us or 760us). Choose what your servos need: a servo of the other kind does not work
properly.</li>
</ul>
""")

section("options-3", 3, "SETTING3：受信機、制御軸", "SETTING3: receiver, control axes",
        picture("options-3", "SETTING3", "SETTING3")["ja"] + """
<ul>
<li><b>受信機の種類</b>：お使いの受信機（HORQ リモートアンテナ、TELV MODE.A、TELV MODE.B）。</li>
<li><b>制御軸</b>：3軸モード（エルロン、エレベーター、ラダー）か、1軸モード（ラダーのみ）。
赤い文字は、ユニットが今どちらで動いているかを示します。選び直しても、WRITE か READ かリセットのあとで変わります。</li>
</ul>
""", picture("options-3", "SETTING3", "SETTING3")["en"] + """
<ul>
<li><b>Receiver kind</b>: your receiver (HORQ remote antenna, TELV MODE.A, TELV MODE.B).</li>
<li><b>Control axes</b>: 3-axis mode (aileron, elevator and rudder) or 1-axis mode (rudder only).
The red line says which one the unit works in now; it follows your choice after the next WRITE,
READ or reset.</li>
</ul>
""")

section("read-edit-write", 2, "読み込み・編集・書き込み", "Read, edit, write", """
<ol>
<li><b>読み込む</b>：接続すると自動で読み込みます。あとで読み直すには <b>READ</b>（Ctrl+R）を押します。
読み込む前に、今の値をファイルに保存するかを聞きます。</li>
<li><b>編集する</b>：ゲインのページで値を入力し、オプションのページで項目を選びます。変わるのは画面の値（作業値）だけです。</li>
<li><b>書き込む</b>：<b>WRITE</b>（Ctrl+W）を押し、確認で「はい」を選びます。書き込み中は進み具合を表示します。
ユニットが受け取ったことを確かめた値だけが「設定値」の欄に入ります。</li>
</ol>
<p>分からない値や範囲外の値があるときは、何も送らずに、どの値かを表示します。読み込み直すか、ファイルを開くか、値を直してください。</p>
<p>書き込んでいない変更があるまま終了したり切断したりしようとすると、VIREO が確認します。</p>
""", """
<ol>
<li><b>Read</b>: connecting reads every value. To read again, press <b>READ</b> (Ctrl+R); VIREO
first asks whether to save the present values to a file.</li>
<li><b>Edit</b>: type values on the gain page and choose settings on the option pages. Only the
values on screen (the working values) change.</li>
<li><b>Write</b>: press <b>WRITE</b> (Ctrl+W) and confirm with Yes. A progress window shows how far
it got. Only values the unit confirmed go into the "Unit" column.</li>
</ol>
<p>If a value is not known or out of range, nothing is sent and VIREO names the values: read
again, open a file or correct them.</p>
<p>Exiting or disconnecting with changes not yet written asks first.</p>
""")

section("files", 2, "ファイルに保存する・開く", "Saving and opening files", """
<p><b>ファイル → 保存</b>（Ctrl+S）で、画面の値をパラメータファイル（.gdt）に保存します。<b>ファイル → 開く</b>（Ctrl+O）で読み込みます。
開いた値は画面に入るだけで、ユニットには <b>WRITE</b> を押したときに書き込まれます。壊れたファイルや別の種類のファイルは読み込まず、値は変わりません。</p>
<p>同じ名前のファイルがあるときや、読み取り専用のときは、置き換える前に確認します。保存に失敗しても、前のファイルはそのまま残ります。</p>
""", """
<p><b>File &gt; Save</b> (Ctrl+S) saves the values on screen to a parameter file (.gdt);
<b>File &gt; Open</b> (Ctrl+O) loads one. Opened values go onto the screen only; they reach the
unit when you press <b>WRITE</b>. A damaged file or a file of another kind is not loaded and the
values stay as they were.</p>
<p>VIREO asks before it replaces an existing or read-only file. A save that fails leaves the earlier
file as it was.</p>
""")

section("backups", 2, "バックアップから戻す", "Restoring a backup", """
<p>リセットとファームウェアのアップデートの前に、VIREO は今の設定値をバックアップフォルダに保存します：</p>
<ul>
<li>Windows：<code>%LOCALAPPDATA%\\vireo\\backups\\</code></li>
<li>Linux：<code>~/.local/share/vireo/backups/</code></li>
</ul>
<p>ファイル名は <code>backup_年月日_時分_kind種類_ファームウェア.gdt</code> です。戻すには、接続してから
<b>ファイル → 開く</b> でバックアップを選び、<b>WRITE</b> を押します。</p>
<p>バックアップを保存できないときは、バックアップなしで続けるかを聞きます（「いいえ」が選ばれています）。</p>
""", """
<p>Before a reset and before a firmware update VIREO saves the present values into the backup
folder:</p>
<ul>
<li>Windows: <code>%LOCALAPPDATA%\\vireo\\backups\\</code></li>
<li>Linux: <code>~/.local/share/vireo/backups/</code></li>
</ul>
<p>The files are named <code>backup_date_time_kindK_firmware.gdt</code>. To restore one, connect,
open it with <b>File &gt; Open</b> and press <b>WRITE</b>.</p>
<p>If the backup cannot be saved, VIREO asks whether to go on without one (No is preselected).</p>
""")

section("page-reset", 2, "RESET ページ：プリセットに戻す", "RESET page: back to a preset",
        picture("reset", "RESET ページ", "The RESET page")["ja"] + """
<ol>
<li>「機体選択」で機体を選びます。「選択しない」なら工場出荷時の設定に戻します。</li>
<li><b>RESET</b> を押します。何をユニットに書き込むかを表示して確認します。</li>
<li>VIREO が今の値をバックアップしてから、リセットし、ユニットから読み直します。終わるとバックアップの場所を表示します。</li>
</ol>
<p>キャリブレーションデータも初期化されます。途中で止まったときは、メッセージの指示に従い、<b>READ</b> でユニットの状態を確かめてください。</p>
""", picture("reset", "RESET ページ", "The RESET page")["en"] + """
<ol>
<li>Choose your helicopter under "Helicopter". "None" restores the factory settings.</li>
<li>Press <b>RESET</b>. VIREO says what it will put into the unit and asks.</li>
<li>VIREO backs up the present values, resets the unit and reads it back. At the end it names the
backup file.</li>
</ol>
<p>The calibration data are reset too. If it stops part-way, follow the message and press
<b>READ</b> to see what the unit holds.</p>
""")

section("page-update", 2, "UPDATE ページ：ファームウェアのアップデート", "UPDATE page: firmware update",
        picture("update", "UPDATE ページ", "The UPDATE page")["ja"] + """
<ol>
<li>接続して UPDATE ページを開き、<b>UPDATE</b> を押します。</li>
<li>ファームウェアファイル（.dat）を選びます。接続しているユニット用でないファイルは使えません。</li>
<li>ファイル名とユニットの種類を確かめて開始します。VIREO が今の値をバックアップしてから書き込み、進み具合をバーで表示します。</li>
<li>終わると VIREO がユニットを探し直し、設定値を読み込みます。</li>
</ol>
<p><b>書き込み中はケーブルを抜かず、電源を切らないでください。</b>途中で止まるとユニットにはローダーだけが残ります。
その場合も、つないで CONNECT を押すと UPDATE ページだけが表示されるので、もう一度アップデートすれば元に戻ります。
書き込み中にプログラムを終了しようとすると、アップデートが終わってから終了します。</p>
""", picture("update", "UPDATE ページ", "The UPDATE page")["en"] + """
<ol>
<li>Connect, open the UPDATE page and press <b>UPDATE</b>.</li>
<li>Choose the firmware file (.dat). A file not made for the connected unit is refused.</li>
<li>Check the file name and the unit's kind and start. VIREO backs up the present values, writes
the firmware and shows the progress on the bar.</li>
<li>At the end VIREO finds the unit again and reads its values.</li>
</ol>
<p><b>Do not unplug the cable or switch the unit off while it writes.</b> An update stopped
part-way leaves only the unit's loader. Even then, CONNECT finds the unit and shows only the
UPDATE page: run the update again and the unit works again. Closing the program during an update
ends it only after the update.</p>
""")

# ---- Messages: the texts as the window shows them, what they mean and what to do -------------

MESSAGES = [
    ("ConnectErrorMessage", "ユニットから応答がありません。ケーブル、ユニットの電源、アダプタを確かめて、もう一度 CONNECT を押してください。",
     "Nothing answered. Check the cable, the unit's power and the adapter, then press CONNECT again."),
    ("PortPermissionGroupMessage", "Linux で、ポートを開く権限がありません。表示されたコマンドでグループに参加してログインし直すか、udev ルールを入れてください。",
     "Linux: you may not open the port. Join the group with the command shown and log in again, or install the udev rule."),
    ("PortPermissionMessage", "Linux で、ポートを開く権限がありません。udev ルールを入れて、アダプタを挿し直してください。",
     "Linux: you may not open the port. Install the udev rule and plug the adapter in again."),
    ("PortBusyMessage", "ほかのプログラムがポートを使っています。そのプログラムを閉じてください。",
     "Another program holds the port. Close it."),
    ("PortGoneMessage", "開こうとしている間にアダプタが抜けました。挿し直してください。",
     "The adapter went away while it was opened. Plug it in again."),
    ("PortNoDriverMessage", "Windows で、アダプタのドライバが入っていません。FTDI の VCP ドライバを入れてください。",
     "Windows: the adapter has no driver. Install FTDI's VCP driver."),
    ("FirmwareErrorMessage", "ユニットにはローダーしかありません（アップデートが途中で止まったときなど）。UPDATE ページでファームウェアを書き込んでください。",
     "The unit has only its loader (after an interrupted update, for instance). Write the firmware on the UPDATE page."),
    ("LinkUnidentifiedMessage", "ユニットが種類とバージョンに正しく答えませんでした。ケーブルを確かめて、もう一度 CONNECT を押してください。",
     "The unit did not answer its kind and version properly. Check the cable and press CONNECT again."),
    ("LinkConnectLostMessage", "接続の途中で応答が止まりました。ケーブルと電源を確かめてください。",
     "The unit stopped answering while connecting. Check the cable and the power."),
    ("LinkConnectGarbledMessage", "接続中に乱れた応答がありました。ケーブルを確かめ、接続し直してください。",
     "A garbled reply came while connecting. Check the cable and connect again."),
    ("LinkLostMessage", "接続中にユニットが応答しなくなり、切断しました。ケーブルと電源を確かめて、接続し直してください。",
     "The unit stopped answering and was disconnected. Check the cable and the power and connect again."),
    ("LinkStatusGarbledMessage", "動作状態の読み込みで乱れた応答がありました。正しい応答が来るまで表示は変わりません。ケーブルを確かめてください。",
     "A garbled reply came while reading the live status; the page keeps its values until a good reply. Check the cable."),
    ("ParamReadMessage", "READ の前の確認です。画面の値を残したいときは「はい」でファイルに保存します。",
     "Asked before READ: Yes saves the values on screen to a file first."),
    ("CPSReadCompleteMessage", "すべての値を読み込みました。", "Every value was read."),
    ("CPSReadErrorMessage", "読み込みが途中で止まりました。読めなかった値は空欄になります。ケーブルを確かめて READ を押してください。",
     "The read stopped part-way; values not read show empty. Check the cable and press READ."),
    ("SafeReadGarbledMessage", "乱れた応答がありました。読めなかった値は空欄になります。READ を押してください。",
     "A garbled reply came; values not read show empty. Press READ."),
    ("CPSWriteCautionMessage", "WRITE の確認です。「はい」でユニットに書き込みます。", "Asked before WRITE: Yes writes to the unit."),
    ("CPSWriteCompleteMessage", "ユニットがすべての値を受け取りました。", "The unit took every value."),
    ("CPSWriteErrorMessage", "書き込みが途中で止まりました。メッセージに、受け取られた値とそうでない値が書かれています。ケーブルを確かめて、もう一度 WRITE を押してください。",
     "The write stopped part-way; the message names what the unit took and what it did not. Check the cable and press WRITE again."),
    ("SafeWriteRefusedMessage", "分からない値か範囲外の値があるので、何も送っていません。続きに書かれた値を直してください。",
     "Some values are not known or out of range, so nothing was sent. Correct the values listed."),
    ("SafeUnknownRecordsMessage", "読み込めていない値の一覧です。READ で読み直すか、ファイルを開いてください。",
     "The values that were never read. Read again or open a file."),
    ("SafeOutOfLimitsMessage", "範囲外の値の一覧です。直してから書き込んでください。", "The values out of range. Correct them, then write."),
    ("CPSInputErrorMessage", "入力した値が範囲外です。かっこ内の範囲で入力してください。欄は元の値に戻ります。",
     "The value typed is out of range (the range is given in brackets). The field returns to its earlier value."),
    ("GASChErrorMessage1", "コンディション切替に使っているチャンネルは、ゲインチャンネルに選べません。",
     "The condition switch's channel cannot be a gain channel."),
    ("GASChErrorMessage2", "ゲインチャンネルに使っているチャンネルは、コンディション切替に選べません。",
     "A gain channel's channel cannot be the condition switch."),
    ("UnwrittenCloseMessage", "書き込んでいない変更があります。終了すると失われます。", "Changes not written would be lost by exiting."),
    ("UnwrittenDisconnectMessage", "書き込んでいない変更があります。切断するとユニットには届きません。",
     "Changes not written would not reach the unit if you disconnect."),
    ("FileReplaceMessage", "同じ名前のファイルを置き換えるかの確認です。", "Asked before a file of that name is replaced."),
    ("FileReadOnlyMessage", "読み取り専用のファイルを置き換えるかの確認です。", "Asked before a read-only file is replaced."),
    ("FileReadErrorMessage", "ファイルを読めません。ファイルがあるか、普通のファイルか、読む権限があるかを確かめてください。",
     "The file cannot be read: check that it exists, is an ordinary file and that you may read it."),
    ("FileBadMessage", "パラメータファイルではないか、壊れています。値は変わっていません。",
     "Not a parameter file, or damaged. The values did not change."),
    ("FileSaveErrorMessage", "保存できませんでした。フォルダと空き容量を確かめてください。前のファイルは残っています。",
     "Saving failed. Check the folder and the free space; the earlier file is kept."),
    ("RESCautionMessage", "リセットの確認です。何を書き込むかが先頭に書かれています。", "Asked before a reset; it begins with what will be written."),
    ("RESCompleteMessage", "リセットが終わりました。バックアップの場所も書かれています。", "The reset is done; the backup's place is named."),
    ("RESPresetErrorMessage", "プリセットのファイルがないか壊れています。何も送っていません。プログラムを入れ直してください。",
     "The preset files are missing or damaged; nothing was sent. Reinstall the program."),
    ("SafeResetRefusedMessage", "分からない値か範囲外の値があるので、リセットを始めていません。", "The reset did not start: values not known or out of range."),
    ("SafeResetFailedMessage", "ユニットがリセットを確認しませんでした。READ でユニットの状態を確かめてください。",
     "The unit did not confirm the reset. Press READ to see what it holds."),
    ("SafeResetWriteFailedMessage", "プリセットの書き込みが途中で止まりました。READ で確かめてから、もう一度リセットしてください。",
     "Writing the preset stopped part-way. Press READ, then reset again."),
    ("SafeResetReadErrorMessage", "リセット後の読み直しに失敗しました。READ を押してください。", "Reading back after the reset failed. Press READ."),
    ("SafeDefaultsReadErrorMessage", "標準値の一部を読めませんでした（空欄）。設定の読み書きには影響しません。",
     "Some standard values could not be read (they show empty). Reading and writing are not affected."),
    ("BackupFailedMessage", "バックアップを保存できませんでした。「いいえ」で中止するのが安全です。",
     "The backup could not be saved. No, which stops here, is the safe answer."),
    ("UPDConfirmMessage", "アップデートの確認です。ファイル名とユニットの種類を確かめてください。", "Asked before an update: check the file and the unit's kind."),
    ("UPDLatencyNote", "Windows で、アダプタの遅延タイマーが長く、アップデートに時間がかかります。直し方が書かれています。",
     "Windows: the adapter's latency timer is long and the update will be slow; the note says how to set it."),
    ("UPDFileErrorMessage", "そのファイルは、接続しているユニット用のファームウェアではありません。", "The file is not firmware for the connected unit."),
    ("UPDCompMessage", "アップデートが終わりました。", "The update is done."),
    ("UPDFailMessage", "アップデートに失敗しました。ユニットはまだ応答しています。もう一度アップデートしてください。",
     "The update failed; the unit still answers. Run the update again."),
    ("UPDLinkLostMessage", "アップデート中に接続が切れました。ケーブルと電源を確かめて CONNECT し、もう一度アップデートしてください。",
     "The connection was lost during the update. Check cable and power, press CONNECT and update again."),
    ("UPDCloseMessage", "アップデート中は終了できません。「はい」でアップデートが終わってから終了します。",
     "The program cannot end during an update; Yes ends it when the update has finished."),
    ("PRSCheckFailedText", "ユニットがピルエットの確認に応答しませんでした。接続を確かめてください。",
     "The unit did not answer the pirouette check. Check the connection."),
    ("ReportSavedMessage", "サポート用レポートを保存しました。", "The report for support was saved."),
    ("ReportFailedMessage", "レポートを保存できませんでした。別のフォルダを選んでください。", "The report could not be saved. Choose another folder."),
    ("LogFileErrorMessage", "--log で指定したファイルに書けません。別の場所を指定してください。", "The file given to --log cannot be written. Name another place."),
    ("GuideMissingMessage", "このガイドのファイルが見つかりません。プログラムを入れ直してください。", "This guide's file is missing. Reinstall the program."),
]


def message_table(lang):
    column = 0 if lang == "ja" else 1
    head = ["メッセージ", "意味と対処"] if lang == "ja" else ["Message", "What it means, what to do"]
    rows = [[f"<b>{h}</b>" for h in head]]
    for key, ja, en in MESSAGES:
        rows.append([shown(key, lang), html.escape(ja if column == 0 else en, quote=False)])
    return table(rows)


section("messages", 2, "メッセージの意味と対処", "Messages and what to do", """
<p>「…」の部分には、ポート名やファイル名などが入ります。</p>
""" + message_table("ja"), """
<p>"…" stands for what the message fills in: a port, a file name and the like.</p>
""" + message_table("en"))

section("report", 2, "困ったとき：サポート用レポートと通信ログ", "When something goes wrong: report and exchange log", """
<p><b>ヘルプ → サポート用レポートを保存</b> で、サポートに送るためのテキストファイルを保存します。保存した場所が表示されます。
中身：VIREO・OS・Qt のバージョン、見つかったポートと使えなかった理由、アダプタの遅延、ユニットの種類・ファームウェア・ローダー、
ユニットの値と作業値（表とパラメータファイル）、最近のメッセージ、通信ログ、バックアップの一覧。
ユーザー名やホームフォルダの場所は入りません（ホームフォルダは「~」と書かれます）。送る前に中身を読んで確かめられます。</p>
<p>VIREO はユニットとのやり取り（通信ログ）の最新 1000 件をメモリに持っていて、レポートに入れます。
その都度ファイルにも書きたいときは、<code>vireo --log ファイル</code> で起動します。指定しない限り、ディスクには何も書きません。</p>
""", """
<p><b>Help &gt; Save a report for support</b> saves a text file to send to whoever helps you; VIREO
shows where it went. It holds: the versions of VIREO, the system and Qt, the ports found and why
each could not be used, the adapter latency, the unit's kind, firmware and loader, the unit's and
the working values (as a table and as parameter files), the last messages, the exchange log and the
list of backups. No user name and no home folder (it is written as ~). Read it before you send
it if you like.</p>
<p>VIREO keeps the last 1000 exchanges with the unit in memory for the report. To have them written
to a file as they happen, start <code>vireo --log FILE</code>. Without it nothing is written to
disk.</p>
""")

KEYS = [
    ("Ctrl+L", "CONNECT / DISCONNECT", "CONNECT / DISCONNECT"),
    ("Ctrl+R", "READ", "READ"),
    ("Ctrl+W", "WRITE", "WRITE"),
    ("Ctrl+O", "ファイル → 開く", "File > Open"),
    ("Ctrl+S", "ファイル → 保存", "File > Save"),
    ("Ctrl+Q", "終了", "Exit"),
    ("F1", "このガイド（表示中のページの説明）", "This guide, at the page showing"),
    ("Tab / Shift+Tab", "次 / 前の項目へ（上の帯、タブ、READ、WRITE、ページの中の順）",
     "Next / previous control (header, tabs, READ, WRITE, then the page)"),
    ("Enter / Space", "選んでいるボタンを押す", "Press the focused button"),
    ("← →", "タブを選んでいるとき、ページを切り替える", "On the tabs: switch the page"),
    ("Ctrl+Tab", "ページを切り替える", "Switch the page"),
    ("↑ ↓", "入力欄の値を増減する", "Change the value of an entry field"),
    ("Esc", "ガイドを閉じる", "Close the guide"),
]


def key_table(lang):
    head = ["キー", "働き"] if lang == "ja" else ["Keys", "Does"]
    return table([[f"<b>{h}</b>" for h in head]] +
                 [[html.escape(k), html.escape(ja if lang == "ja" else en)] for k, ja, en in KEYS])


section("keyboard", 2, "キーボードで使う", "Using the keyboard", """
<p>マウスを使わずに、接続・読み込み・編集・書き込みができます。フォーカスのある項目には枠が表示されます。
ボタンのツールチップにショートカットが書かれています。</p>
""" + key_table("ja"), """
<p>Connecting, reading, editing and writing all work without a mouse. The control with the focus
shows a frame. The buttons' tooltips name their shortcuts.</p>
""" + key_table("en"))

CLI = [
    ("vireo-cli ports", "シリアルポートの一覧と、開けるかどうか", "the serial ports and whether they can be opened"),
    ("vireo-cli info", "ユニットを探して、ポート・通信速度・種類・ファームウェア・ローダーを表示", "find the unit: port, baud rate, kind, firmware, loader"),
    ("vireo-cli read -o FILE", "すべての値を読み込んでファイルに保存", "read every value and save them to FILE"),
    ("vireo-cli write FILE [--yes]", "ファイルの値を書き込み、読み直して確認", "write FILE to the unit, read back and compare"),
    ("vireo-cli show FILE", "ファイルの値を表で表示", "the values of FILE as a table"),
    ("vireo-cli diff A B", "2つのファイル（または unit）の違い", "what differs between two files (or unit)"),
    ("vireo-cli reset PRESET [--yes]", "プリセット（TARVO450、TARVO700、500-600、factory）に戻す", "reset to a preset (TARVO450, TARVO700, 500-600, factory)"),
    ("vireo-cli update IMAGE [--yes]", "ファームウェアのアップデート", "firmware update"),
    ("vireo-cli monitor [--count N]", "動作状態を 0.5 秒ごとに表示", "the live status twice a second"),
    ("vireo-cli report -o FILE", "サポート用レポートを保存", "save a report for support"),
]


def cli_table(lang):
    head = ["コマンド", "働き"] if lang == "ja" else ["Command", "Does"]
    return table([[f"<b>{h}</b>" for h in head]] +
                 [[f"<code>{html.escape(c)}</code>", html.escape(ja if lang == "ja" else en)] for c, ja, en in CLI])


section("command-line", 2, "コマンドライン", "The command line", """
<p><code>vireo</code> のオプション：<code>--log ファイル</code>（通信ログをファイルに書く）、<code>--help</code>、<code>--version</code>。</p>
<p><code>vireo-cli</code> は、画面を使わずにターミナルからユニットを扱うプログラムです。画面と同じ手順で同じものを送り、
同じ安全の決まり（分からない値は送らない、上書きの前にバックアップ）を守ります。
共通のオプション：<code>--port パス</code>、<code>--json</code>、<code>--lang ja|en</code>、<code>--log ファイル</code>。
メッセージは標準エラーに、データは標準出力に出ます。終了コードは 0 成功、1 ユニットか通信の失敗または中止、2 使い方かファイルの誤りです。</p>
""" + cli_table("ja") + """
<p>詳しくは <code>vireo-cli --help</code>、<code>vireo-cli コマンド --help</code>、Linux では <code>man vireo-cli</code>。</p>
""", """
<p>Options of <code>vireo</code>: <code>--log FILE</code> (write the exchange log to FILE),
<code>--help</code>, <code>--version</code>.</p>
<p><code>vireo-cli</code> works the unit from a terminal, without the window. It sends the same as
the window does and keeps the same safety rules (no unknown value is sent, a backup before
anything is overwritten). Options of every command: <code>--port PATH</code>,
<code>--json</code>, <code>--lang ja|en</code>, <code>--log FILE</code>. Messages go to standard
error, data to standard output. Exit status: 0 success, 1 the unit or the link failed or you
declined, 2 bad usage or a bad file.</p>
""" + cli_table("en") + """
<p>More: <code>vireo-cli --help</code>, <code>vireo-cli COMMAND --help</code>, and on Linux
<code>man vireo-cli</code>.</p>
""")


# ---- The file -----------------------------------------------------------------------------

STYLE = """
body { font-size: 10pt; }
h1 { font-size: 16pt; }
h2 { font-size: 13pt; margin-top: 18px; }
h3 { font-size: 11pt; margin-top: 12px; }
code { font-family: monospace; }
"""


def page(lang):
    title = "VIREO ユーザーガイド" if lang == "ja" else "VIREO user guide"
    contents_title = "目次" if lang == "ja" else "Contents"
    version_line = ("VIREO のバージョン情報はヘルプ → バージョン情報にあります。"
                    if lang == "ja" else "VIREO's version is under Help > Version.")
    out = [f'<!DOCTYPE html>\n<html lang="{lang}">\n<head>\n<meta charset="utf-8">\n<title>{title}</title>',
           f"<style>{STYLE}</style>\n</head>\n<body>",
           f'<h1><a name="contents"></a>{title}</h1>', f"<p>{version_line}</p>", f"<p><b>{contents_title}</b></p>",
           "<ul>"]
    for anchor, level, title_ja, title_en, _, _ in SECTIONS:
        name = title_ja if lang == "ja" else title_en
        indent = "&nbsp;&nbsp;&nbsp;&nbsp;" if level == 3 else ""
        out.append(f'<li>{indent}<a href="#{anchor}">{html.escape(name)}</a></li>')
    out.append("</ul>")
    back = "目次へ" if lang == "ja" else "Contents"
    for anchor, level, title_ja, title_en, body_ja, body_en in SECTIONS:
        name = title_ja if lang == "ja" else title_en
        out.append(f'<h{level}><a name="{anchor}"></a>{html.escape(name)}</h{level}>')
        out.append((body_ja if lang == "ja" else body_en).strip())
        out.append(f'<p><a href="#contents">{back}</a></p>')
    out.append("</body>\n</html>\n")
    return "\n".join(out)


def main():
    for lang in ("ja", "en"):
        folder = os.path.join(HERE, lang)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "index.html"), "w", encoding="utf-8", newline="\n") as f:
            f.write(page(lang))
    print(f"{len(SECTIONS)} sections written")


if __name__ == "__main__":
    main()
