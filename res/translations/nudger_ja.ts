<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
    <context>
        <name></name>
        <message id="101">
            <source>&amp;About Nudger...</source>
            <translation>バージョン情報 Nudger(&amp;A)...</translation>
        </message>
        <message id="102">
            <source>The MAC address was not found in the neighbour table: the host did not answer on the local network. Check that it is running and on this network.</source>
            <translation>近隣テーブルに MAC アドレスが見つかりませんでした。ホストがローカル ネットワーク上で応答しませんでした。稼働していて、このネットワーク上にあるか確認してください。</translation>
        </message>
        <message id="103">
            <source>Could not initialize the socket library.</source>
            <translation>Windows ソケットの初期化に失敗しました。</translation>
        </message>
        <message id="104">
            <source>Enter an IP address.</source>
            <translation>IP アドレスを入力してください。</translation>
        </message>
        <message id="108">
            <source>Select a host first.</source>
            <translation>ホストを選択してください。</translation>
        </message>
        <message id="109">
            <source>%1(%2) is on another network. Send the magic packet anyway?</source>
            <translation>%1(%2)は別のネットワークにあります。マジック パケットを送信しますか？</translation>
        </message>
        <message id="110">
            <source>The IP address is not set.</source>
            <translation>IP アドレスが設定されていません。</translation>
        </message>
        <message id="111">
            <source>The MAC address is not valid.</source>
            <translation>MAC アドレスが正しくありません。</translation>
        </message>
        <message id="112">
            <source> Active</source>
            <translation> 稼働</translation>
        </message>
        <message id="113">
            <source>Comment</source>
            <translation>コメント</translation>
        </message>
        <message id="114">
            <source>IP Address</source>
            <translation>IP アドレス</translation>
        </message>
        <message id="115">
            <source>Netmask</source>
            <translation>ネットマスク</translation>
        </message>
        <message id="116">
            <source>MAC Address</source>
            <translation>MAC アドレス</translation>
        </message>
        <message id="117">
            <source>Select only one host.</source>
            <translation>項目を 1 つだけ選択してください。</translation>
        </message>
        <message id="119">
            <source>%1(%2) will be removed. Are you sure?</source>
            <translation>%1(%2) を削除してもよろしいですか？</translation>
        </message>
        <message id="120">
            <source>Could not find the IP address of the host.</source>
            <translation>ホストの IP アドレスが見つかりませんでした。</translation>
        </message>
        <message id="121">
            <source>Enter an IP address or a host name.</source>
            <translation>IP アドレスまたはホスト名を入力してください。</translation>
        </message>
        <message id="122">
            <source>Could not find the host name of the IP address.</source>
            <translation>IP アドレスに対応するホスト名が見つかりませんでした。</translation>
        </message>
        <message id="123">
            <source>Host Name</source>
            <translation>ホスト名</translation>
        </message>
        <message id="126">
            <source>The maximum number of hosts has been reached.</source>
            <translation>登録できるホストの最大数を超えています。</translation>
        </message>
        <message id="127">
            <source>Close</source>
            <translation>閉じる</translation>
        </message>
        <message id="131">
            <source>The selected hosts will be shut down.
Are you sure?</source>
            <translation>選択したホストをシャットダウンします。
よろしいですか？</translation>
        </message>
        <message id="132">
            <source>Remote shutdown failed: %1
The host must allow remote shutdown, and net must be able to log on to it with your Samba or Kerberos credentials.</source>
            <translation>リモート シャットダウンに失敗しました: %1
ホストがリモート シャットダウンを許可し、net が Samba または Kerberos の資格情報でログオンできる必要があります。</translation>
        </message>
        <message id="133">
            <source>The host address is empty.</source>
            <translation>ホストのアドレスが空です。</translation>
        </message>
        <message id="134">
            <source>Double-click the first column to send the magic packet</source>
            <translation>先頭の列をダブルクリックすると、マジック パケットを送信します</translation>
        </message>
        <message id="135">
            <source>Could not find this computer's IP address.</source>
            <translation>IP アドレスを取得できませんでした。</translation>
        </message>
        <message id="136">
            <source>Running hosts will be found by sending an ICMP echo request to every address in the range.
Continue?</source>
            <translation>指定した範囲のアドレスに ICMP を送信して、ホスト情報を収集します。
よろしいですか？</translation>
        </message>
        <message id="137">
            <source>Host Collection</source>
            <translation>IP アドレスの収集</translation>
        </message>
        <message id="138">
            <source>ICMP echo cannot be used.
Clear &quot;Do not use the ping command&quot; in Options to probe with ping.</source>
            <translation>ICMP を使用できません。
外部コマンドを使用するように設定を変更してください。</translation>
        </message>
        <message id="139">
            <source>The selected hosts will be removed.
Are you sure?</source>
            <translation>選択したホスト情報を削除します。
よろしいですか？</translation>
        </message>
        <message id="140">
            <source>Host collection was canceled.</source>
            <translation>ホスト情報の収集を中止しました。</translation>
        </message>
        <message id="141">
            <source>There is nothing to paste.</source>
            <translation>貼り付けるデータがありません。</translation>
        </message>
        <message id="142">
            <source>The text is not in the host format (name,comment,IP address,netmask,MAC address on each line).</source>
            <translation>貼り付けるデータの形式が正しくありません。</translation>
        </message>
        <message id="143">
            <source>Hosts found</source>
            <translation>検出数</translation>
        </message>
        <message id="20001">
            <source>&amp;File</source>
            <translation>ファイル(&amp;F)</translation>
        </message>
        <message id="20002">
            <source>&amp;Edit</source>
            <translation>編集(&amp;E)</translation>
        </message>
        <message id="20003">
            <source>&amp;View</source>
            <translation>表示(&amp;V)</translation>
        </message>
        <message id="20004">
            <source>&amp;Tools</source>
            <translation>ツール(&amp;T)</translation>
        </message>
        <message id="20005">
            <source>&amp;Help</source>
            <translation>ヘルプ(&amp;H)</translation>
        </message>
        <message id="20101">
            <source>E&amp;xit</source>
            <translation>アプリケーションの終了(&amp;X)</translation>
        </message>
        <message id="20102">
            <source>&amp;Append...</source>
            <translation>追加(&amp;A)...</translation>
        </message>
        <message id="20103">
            <source>&amp;Insert...</source>
            <translation>挿入(&amp;I)...</translation>
        </message>
        <message id="20104">
            <source>&amp;Edit...</source>
            <translation>編集(&amp;E)...</translation>
        </message>
        <message id="20105">
            <source>&amp;Remove	Del</source>
            <translation>削除(&amp;R)	Del</translation>
        </message>
        <message id="20106">
            <source>Cu&amp;t	Ctrl+X</source>
            <translation>切り取り(&amp;T)	Ctrl+X</translation>
        </message>
        <message id="20107">
            <source>&amp;Copy	Ctrl+C</source>
            <translation>コピー(&amp;C)	Ctrl+C</translation>
        </message>
        <message id="20108">
            <source>&amp;Paste	Ctrl+V</source>
            <translation>貼り付け(&amp;P)	Ctrl+V</translation>
        </message>
        <message id="20109">
            <source>&amp;Select All	Ctrl+A</source>
            <translation>すべて選択(&amp;S)	Ctrl+A</translation>
        </message>
        <message id="20110">
            <source>Move &amp;Up	Ctrl+U</source>
            <translation>上へ移動(&amp;U)	Ctrl+U</translation>
        </message>
        <message id="20111">
            <source>Move &amp;Down	Ctrl+D</source>
            <translation>下へ移動(&amp;D)	Ctrl+D</translation>
        </message>
        <message id="20112">
            <source>&amp;Refresh	Ctrl+R</source>
            <translation>最新の情報に更新(&amp;R)	Ctrl+R</translation>
        </message>
        <message id="20113">
            <source>&amp;Refresh	Ctrl+R</source>
            <translation>最新の情報に更新(&amp;R)	Ctrl+R</translation>
        </message>
        <message id="20114">
            <source>&amp;Check Selected Hosts	Ctrl+P</source>
            <translation>稼働確認(&amp;C)	Ctrl+P</translation>
        </message>
        <message id="20115">
            <source>Start &amp;Auto Refresh</source>
            <translation>自動更新の開始(&amp;A)</translation>
        </message>
        <message id="20116">
            <source>S&amp;top Auto Refresh</source>
            <translation>自動更新の停止(&amp;T)</translation>
        </message>
        <message id="20117">
            <source>&amp;Wake Up	Ctrl+W</source>
            <translation>ウェイクアップ(&amp;W)	Ctrl+W</translation>
        </message>
        <message id="20118">
            <source>Get &amp;IP Address...</source>
            <translation>IP アドレスの取得(&amp;I)...</translation>
        </message>
        <message id="20119">
            <source>Get &amp;MAC Address...</source>
            <translation>MAC アドレスの取得(&amp;M)...</translation>
        </message>
        <message id="20120">
            <source>Get Host &amp;Name...</source>
            <translation>ホスト名の取得(&amp;N)...</translation>
        </message>
        <message id="20121">
            <source>Send &amp;Ping...</source>
            <translation>ICMP の送信(&amp;P)...</translation>
        </message>
        <message id="20122">
            <source>&amp;Collect Hosts...</source>
            <translation>ホスト情報の収集(&amp;C)...</translation>
        </message>
        <message id="20123">
            <source>&amp;Shut Down Windows Hosts</source>
            <translation>Windows ホストのシャットダウン(&amp;S)</translation>
        </message>
        <message id="20124">
            <source>&amp;Options...</source>
            <translation>オプション(&amp;O)...</translation>
        </message>
        <message id="21001">
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message id="21002">
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message id="21003">
            <source>Get...</source>
            <translation>取得...</translation>
        </message>
        <message id="21010">
            <source>Nudger</source>
            <translation>Nudger</translation>
        </message>
        <message id="21020">
            <source>About Nudger</source>
            <translation>バージョン情報 Nudger</translation>
        </message>
        <message id="21021">
            <source>File Version</source>
            <translation>ファイル バージョン</translation>
        </message>
        <message id="21022">
            <source>Copyright</source>
            <translation>著作権</translation>
        </message>
        <message id="21100">
            <source>Edit Host</source>
            <translation>ホストの編集</translation>
        </message>
        <message id="21101">
            <source>Host Name:</source>
            <translation>ホスト名:</translation>
        </message>
        <message id="21102">
            <source>IP Address:</source>
            <translation>IP アドレス:</translation>
        </message>
        <message id="21103">
            <source>Netmask:</source>
            <translation>ネットマスク:</translation>
        </message>
        <message id="21104">
            <source>MAC Address:</source>
            <translation>MAC アドレス:</translation>
        </message>
        <message id="21105">
            <source>Comment:</source>
            <translation>コメント:</translation>
        </message>
        <message id="21200">
            <source>Options</source>
            <translation>オプション</translation>
        </message>
        <message id="21201">
            <source>ICMP reply timeout:</source>
            <translation>ICMP の応答タイムアウト:</translation>
        </message>
        <message id="21202">
            <source>milliseconds</source>
            <translation>ミリ秒</translation>
        </message>
        <message id="21203">
            <source>Maximum number of hosts:</source>
            <translation>ホストの最大登録数:</translation>
        </message>
        <message id="21204">
            <source>Destination port:</source>
            <translation>送信先のポート番号:</translation>
        </message>
        <message id="21205">
            <source>Usually 7 (Echo)</source>
            <translation>通常は 7 (Echo) を使用します</translation>
        </message>
        <message id="21206">
            <source>Check the status of every host at startup</source>
            <translation>起動時にリスト内のホストの稼働状態を確認する</translation>
        </message>
        <message id="21207">
            <source>Do not use the ping command</source>
            <translation>外部コマンドを使用しない</translation>
        </message>
        <message id="21208">
            <source>Ask before sending a magic packet to another network</source>
            <translation>別のネットワークへマジック パケットを送信する前に確認する</translation>
        </message>
        <message id="21209">
            <source>Refresh automatically</source>
            <translation>自動更新を有効にする</translation>
        </message>
        <message id="21210">
            <source>Auto refresh interval:</source>
            <translation>自動更新の間隔:</translation>
        </message>
        <message id="21211">
            <source>seconds</source>
            <translation>秒</translation>
        </message>
        <message id="21212">
            <source>Show the active mark as an icon</source>
            <translation>稼働マークをアイコンで表示する</translation>
        </message>
        <message id="21213">
            <source>Show the active mark as text</source>
            <translation>稼働マークを文字で表示する</translation>
        </message>
        <message id="21214">
            <source>Active mark: background</source>
            <translation>稼働マーク:  背景色</translation>
        </message>
        <message id="21215">
            <source>Text color</source>
            <translation>文字色</translation>
        </message>
        <message id="21216">
            <source>Mark text</source>
            <translation>マークの文字</translation>
        </message>
        <message id="21300">
            <source>Get IP Address</source>
            <translation>IP アドレスの取得</translation>
        </message>
        <message id="21301">
            <source>Looks up the IP address of a host name.</source>
            <translation>ホスト名から IP アドレスを取得します。</translation>
        </message>
        <message id="21302">
            <source>Host Name:</source>
            <translation>ホスト名:</translation>
        </message>
        <message id="21303">
            <source>IP Address:</source>
            <translation>IP アドレス:</translation>
        </message>
        <message id="21304">
            <source>Get IP Address</source>
            <translation>IP アドレスを取得</translation>
        </message>
        <message id="21400">
            <source>Get MAC Address</source>
            <translation>MAC アドレスの取得</translation>
        </message>
        <message id="21401">
            <source>Finds the MAC address of a host on the local network.</source>
            <translation>IP アドレスまたはホスト名から MAC アドレスを取得します。</translation>
        </message>
        <message id="21402">
            <source>Host Name or IP Address:</source>
            <translation>ホスト名または IP アドレス:</translation>
        </message>
        <message id="21403">
            <source>MAC Address:</source>
            <translation>MAC アドレス:</translation>
        </message>
        <message id="21404">
            <source>Get MAC Address</source>
            <translation>MAC アドレスを取得</translation>
        </message>
        <message id="21405">
            <source>Note: the host must be running for its MAC address to be found.</source>
            <translation>注意: MAC アドレスを取得するには、対象のホストが稼働している必要があります</translation>
        </message>
        <message id="21500">
            <source>Get Host Name</source>
            <translation>ホスト名の取得</translation>
        </message>
        <message id="21501">
            <source>Looks up the host name of an IP address.</source>
            <translation>IP アドレスからホスト名を取得します。</translation>
        </message>
        <message id="21502">
            <source>IP Address:</source>
            <translation>IP アドレス:</translation>
        </message>
        <message id="21503">
            <source>Host Name:</source>
            <translation>ホスト名:</translation>
        </message>
        <message id="21600">
            <source>Send ICMP</source>
            <translation>ICMP の送信</translation>
        </message>
        <message id="21601">
            <source>Sends an ICMP echo request to a host.</source>
            <translation>指定したホストに ICMP パケットを送信します。</translation>
        </message>
        <message id="21602">
            <source>Host Name or IP Address:</source>
            <translation>ホスト名または IP アドレス:</translation>
        </message>
        <message id="21603">
            <source>Send</source>
            <translation>送信</translation>
        </message>
        <message id="21604">
            <source>Status:</source>
            <translation>状態:</translation>
        </message>
        <message id="21700">
            <source>Collect Hosts</source>
            <translation>ホスト情報の収集</translation>
        </message>
        <message id="21701">
            <source>Start</source>
            <translation>開始</translation>
        </message>
        <message id="21702">
            <source>Start IP Address:</source>
            <translation>開始 IP アドレス:</translation>
        </message>
        <message id="21703">
            <source>Finds running hosts by sending an ICMP echo request to each address below.</source>
            <translation>次の範囲のアドレスに ICMP を送信して、稼働しているホストを検索します。</translation>
        </message>
        <message id="21704">
            <source>End IP Address:</source>
            <translation>終了 IP アドレス:</translation>
        </message>
        <message id="21705">
            <source>～</source>
            <translation>～</translation>
        </message>
        <message id="21706">
            <source>ICMP reply timeout:</source>
            <translation>ICMP 応答のタイムアウト:</translation>
        </message>
        <message id="21707">
            <source>ms</source>
            <translation>ミリ秒</translation>
        </message>
        <message id="21708">
            <source>Netmask:</source>
            <translation>ネットマスク:</translation>
        </message>
        <message id="21800">
            <source>Collecting Hosts</source>
            <translation>ホスト情報の収集状況</translation>
        </message>
        <message id="21801">
            <source>Stop</source>
            <translation>中止</translation>
        </message>
        <message id="21802">
            <source>Progress:</source>
            <translation>進行状況:</translation>
        </message>
        <message id="21803">
            <source>000.000.000.000</source>
            <translation>000.000.000.000</translation>
        </message>
        <message id="21804">
            <source>Checking:</source>
            <translation>確認中のアドレス:</translation>
        </message>
        <message id="22001">
            <source>Checking IP address %1</source>
            <translation>IP アドレス %1 を確認しています</translation>
        </message>
        <message id="22003">
            <source>ICMP_Init(): error:(%1)%2</source>
            <translation>ICMP_Init(): エラー:(%1)%2</translation>
        </message>
        <message id="22004">
            <source>Could not send the magic packet: %1</source>
            <translation>マジック パケットを送信できませんでした: %1</translation>
        </message>
        <message id="22005">
            <source>%1 Ver.%2.%3</source>
            <translation>%1 Ver.%2.%3</translation>
        </message>
        <message id="22006">
            <source>Host %1 is alive.</source>
            <translation>ホスト %1 は稼働しています。</translation>
        </message>
        <message id="22007">
            <source>Host %1 is not alive.</source>
            <translation>ホスト %1 は稼働していません。</translation>
        </message>
        <message id="22011">
            <source>Line %1: the host name is longer than %2 bytes.</source>
            <translation>%1 行目: ホスト名が %2 バイトを超えています。</translation>
        </message>
        <message id="22012">
            <source>Line %1: the comment is longer than %2 bytes.</source>
            <translation>%1 行目: コメントが %2 バイトを超えています。</translation>
        </message>
        <message id="22013">
            <source>Line %1: the IP address is longer than %2 bytes.</source>
            <translation>%1 行目: IP アドレスが %2 バイトを超えています。</translation>
        </message>
        <message id="22014">
            <source>Line %1: the netmask is longer than %2 bytes.</source>
            <translation>%1 行目: ネットマスクが %2 バイトを超えています。</translation>
        </message>
        <message id="22015">
            <source>Line %1: the MAC address is longer than %2 bytes.</source>
            <translation>%1 行目: MAC アドレスが %2 バイトを超えています。</translation>
        </message>
        <message id="22016">
            <source>Port %1 is not a valid destination port. Set a port from 1 to 65535 in Options (usually 7 or 9).</source>
            <translation>ポート %1 は送信先のポートとして使えません。オプションで 1 から 65535 までのポート (通常は 7 または 9) を設定してください。</translation>
        </message>
        <message id="22101">
            <source>Enter a whole number.</source>
            <translation>正の整数を入力してください。</translation>
        </message>
        <message id="22102">
            <source>Enter a whole number from %1 to %2.</source>
            <translation>%1 から %2 までの整数を入力してください。</translation>
        </message>
        <message id="22103">
            <source>%1 must be a whole number from %2 to %3.</source>
            <translation>%1には %2 から %3 までの整数を入力してください。</translation>
        </message>
        <message id="22201">
            <source>The settings could not be saved to %1.
%2</source>
            <translation>設定を %1 に保存できませんでした。
%2</translation>
        </message>
        <message id="22202">
            <source>Some text cannot be written in the code page of the settings file %1, so the file is now written as UTF-8. The original file was kept as %2.</source>
            <translation>設定ファイル %1 の文字コードでは書けない文字があるため、ファイルを UTF-8 で保存しました。元のファイルは %2 として残してあります。</translation>
        </message>
        <message id="22203">
            <source>The settings file %1 cannot be read (%2), so the settings are read from and saved to %3.</source>
            <translation>設定ファイル %1 を読み込めないため (%2)、設定には %3 を使います。</translation>
        </message>
        <message id="22204">
            <source>cannot read the settings file %1: %2</source>
            <translation>設定ファイル %1 を読み込めません: %2</translation>
        </message>
        <message id="22205">
            <source>the settings file %1 is in use by a running window (process %2), which writes all of it when it closes; close it and try again</source>
            <translation>設定ファイル %1 は実行中のウィンドウ (プロセス %2) が使っています。ウィンドウは閉じるときにファイル全体を書き込みます。ウィンドウを閉じてからやり直してください</translation>
        </message>
        <message id="22206">
            <source>cannot write the settings file %1: %2</source>
            <translation>設定ファイル %1 に書き込めません: %2</translation>
        </message>
        <message id="22207">
            <source>some text cannot be written in the code page of the settings file %1, so the file is now written as UTF-8; the original file was kept as %2</source>
            <translation>設定ファイル %1 のコードページで書けない文字があるため、ファイルを UTF-8 で書き込みました。元のファイルは %2 に残してあります</translation>
        </message>
        <message id="22301">
            <source>Relay %1: %2</source>
            <translation>中継 %1: %2</translation>
        </message>
        <message id="23000">
            <source>Up</source>
            <translation type="obsolete">稼働中</translation>
        </message>
        <message id="23001">
            <source>Silent</source>
            <translation type="obsolete">無応答</translation>
        </message>
        <message id="23002">
            <source>Down</source>
            <translation type="obsolete">停止中</translation>
        </message>
        <message id="23003">
            <source>Another machine</source>
            <translation type="obsolete">別のマシン</translation>
        </message>
        <message id="23004">
            <source>Unknown</source>
            <translation type="obsolete">不明</translation>
        </message>
        <message id="23005">
            <source>%1: %2 (at %3)</source>
            <translation>%1：%2 (%3 の確認)</translation>
        </message>
        <message id="23006">
            <source>%1: %2</source>
            <translation>%1：%2</translation>
        </message>
        <message id="23007">
            <source>ICMP echo, %1 ms</source>
            <translation>ICMP エコー、%1 ms</translation>
        </message>
        <message id="23008">
            <source>TCP %1, %2 ms</source>
            <translation>TCP %1 番ポート、%2 ms</translation>
        </message>
        <message id="23009">
            <source>ARP only</source>
            <translation>ARP のみ</translation>
        </message>
        <message id="23010">
            <source>%1 answers at this address</source>
            <translation>このアドレスには %1 が応答しています</translation>
        </message>
        <message id="23011">
            <source>no answer</source>
            <translation>応答なし</translation>
        </message>
        <message id="23012">
            <source>not checked yet</source>
            <translation>まだ確認していません</translation>
        </message>
        <message id="23013">
            <source>no address to check</source>
            <translation>確認できるアドレスがありません</translation>
        </message>
        <message id="23020">
            <source>TCP ports checked:</source>
            <translation>確認する TCP ポート:</translation>
        </message>
        <message id="23021">
            <source>Comma list; empty: ping only</source>
            <translation>カンマ区切り、空欄は ping のみ</translation>
        </message>
        <message id="23022">
            <source>Tell another machine at a host's address by its MAC address</source>
            <translation>ホストのアドレスにいる別のマシンを MAC アドレスで見分ける</translation>
        </message>
        <message id="23023">
            <source>%1: &quot;%2&quot; is not a port number from 1 to 65535.</source>
            <translation>%1: 「%2」は 1 から 65535 までのポート番号ではありません。</translation>
        </message>
        <message id="23024">
            <source>%1: at most %2 ports.</source>
            <translation>%1: ポートは %2 個までです。</translation>
        </message>
        <message id="23100">
            <source>Magic packet sent to %1 (%2:%3)</source>
            <translation>%1 にマジック パケットを送信しました (%2:%3)</translation>
        </message>
        <message id="23101">
            <source>Magic packet sent to %1 through %2</source>
            <translation>%1 に %2 経由でマジック パケットを送信しました</translation>
        </message>
        <message id="23102">
            <source>%1 up, %2 silent, %3 down - checked %4</source>
            <translation>稼働中 %1、無応答 %2、停止中 %3 - %4 に確認</translation>
        </message>
        <message id="23103">
            <source>%1 up, %2 silent, %3 down, %4 other - checked %5</source>
            <translation>稼働中 %1、無応答 %2、停止中 %3、別のマシン %4 - %5 に確認</translation>
        </message>
        <message id="23104">
            <source>Sweep: %1 found, %2 added, %3 skipped as duplicates</source>
            <translation>収集: %1 台見つかり、%2 台追加、%3 台は登録済みのため省略</translation>
        </message>
        <message id="23110">
            <source>waking %1 s</source>
            <translation>起動中 %1 秒</translation>
        </message>
        <message id="23111">
            <source>going down %1 s</source>
            <translation>停止待ち %1 秒</translation>
        </message>
        <message id="23120">
            <source>%1 is up after %2 s</source>
            <translation>%1 は %2 秒後に起動しました</translation>
        </message>
        <message id="23121">
            <source>%1 did not come up within %2 s (%3)</source>
            <translation>%1 は %2 秒以内に起動しませんでした (%3)</translation>
        </message>
        <message id="23122">
            <source>its network card answers, nothing else does</source>
            <translation>ネットワーク カードだけが応答しています</translation>
        </message>
        <message id="23123">
            <source>nothing answered</source>
            <translation>応答はありませんでした</translation>
        </message>
        <message id="23124">
            <source>another machine holds its address</source>
            <translation>別のマシンがそのアドレスを使っています</translation>
        </message>
        <message id="23125">
            <source>it could not be probed</source>
            <translation>確認できませんでした</translation>
        </message>
        <message id="23126">
            <source>it still answers</source>
            <translation>まだ応答しています</translation>
        </message>
        <message id="23130">
            <source>%1 is down after %2 s</source>
            <translation>%1 は %2 秒後に停止しました</translation>
        </message>
        <message id="23131">
            <source>%1 did not go down within %2 s (%3)</source>
            <translation>%1 は %2 秒以内に停止しませんでした (%3)</translation>
        </message>
        <message id="23140">
            <source>Nudger: %1 up, %2 waking, %3 silent, %4 down, %5 other</source>
            <translation>Nudger: 稼働中 %1、起動中 %2、無応答 %3、停止中 %4、別のマシン %5</translation>
        </message>
        <message id="23142">
            <source>More...</source>
            <translation>その他...</translation>
        </message>
        <message id="23143">
            <source>Wake</source>
            <translation>起動</translation>
        </message>
        <message id="23144">
            <source>Refresh</source>
            <translation>最新の情報に更新</translation>
        </message>
        <message id="23145">
            <source>Show the Window</source>
            <translation>ウィンドウを表示</translation>
        </message>
        <message id="23146">
            <source>Hide the Window</source>
            <translation>ウィンドウを隠す</translation>
        </message>
        <message id="23147">
            <source>Quit</source>
            <translation>終了</translation>
        </message>
        <message id="23150">
            <source>waking</source>
            <translation>起動中</translation>
        </message>
        <message id="23151">
            <source>unknown</source>
            <translation>不明</translation>
        </message>
        <message id="23152">
            <source>up</source>
            <translation>稼働中</translation>
        </message>
        <message id="23153">
            <source>silent</source>
            <translation>無応答</translation>
        </message>
        <message id="23154">
            <source>down</source>
            <translation>停止中</translation>
        </message>
        <message id="23155">
            <source>other</source>
            <translation>別のマシン</translation>
        </message>
        <message id="23170">
            <source>Follow a woken host for:</source>
            <translation>起動したホストを追う時間:</translation>
        </message>
        <message id="23171">
            <source>Tell the desktop whether a woken host came up</source>
            <translation>起動したホストの結果をデスクトップに通知する</translation>
        </message>
        <message id="23172">
            <source>Close to the tray</source>
            <translation>閉じるとトレイに残す</translation>
        </message>
        <message id="23300">
            <source>The SecureOn password is not valid: write 6 bytes as xx:xx:xx:xx:xx:xx or 4 bytes as a.b.c.d.</source>
            <translation>SecureOn パスワードが正しくありません。6 バイトは xx:xx:xx:xx:xx:xx、4 バイトは a.b.c.d の形で入力してください。</translation>
        </message>
        <message id="23301">
            <source>A SecureOn password is never sent through a relay, where it would stand on a command line: wake this host from its own network.</source>
            <translation>SecureOn パスワードは中継では送りません (コマンド ラインに載るため)。このホストは同じネットワークから起動してください。</translation>
        </message>
        <message id="23302">
            <source>%1 has no SSH_POWER setting, so it cannot be shut down or suspended over SSH.</source>
            <translation>%1 には SSH_POWER が設定されていないため、SSH でシャットダウンやサスペンドはできません。</translation>
        </message>
        <message id="23303">
            <source>%1: SSH_POWER &quot;%2&quot; is not an SSH destination (user@host or user@host:port; without a host, the host's IPv4 address).</source>
            <translation>%1: SSH_POWER &quot;%2&quot; は SSH の接続先ではありません (user@host または user@host:port。host を省くとホストの IPv4 アドレス)。</translation>
        </message>
        <message id="23304">
            <source>%1: the command &quot;%2&quot; holds a control character.</source>
            <translation>%1: コマンド &quot;%2&quot; に制御文字が含まれています。</translation>
        </message>
        <message id="23305">
            <source>%1: &quot;%2&quot; over SSH failed: %3</source>
            <translation>%1: SSH での &quot;%2&quot; に失敗しました: %3</translation>
        </message>
        <message id="23306">
            <source>%1: &quot;%2&quot; was run over SSH.</source>
            <translation>%1: SSH で &quot;%2&quot; を実行しました。</translation>
        </message>
        <message id="23307">
            <source>The selected hosts will be shut down over SSH.
Are you sure?</source>
            <translation>選択したホストを SSH でシャットダウンします。
よろしいですか？</translation>
        </message>
        <message id="23308">
            <source>The selected hosts will be suspended over SSH.
Are you sure?</source>
            <translation>選択したホストを SSH でサスペンドします。
よろしいですか？</translation>
        </message>
        <message id="23350">
            <source>Shut &amp;Down over SSH</source>
            <translation>SSH でシャットダウン(&amp;D)</translation>
        </message>
        <message id="23351">
            <source>S&amp;uspend over SSH</source>
            <translation>SSH でサスペンド(&amp;U)</translation>
        </message>
        <message id="23360">
            <source>Advanced...</source>
            <translation>詳細設定...</translation>
        </message>
        <message id="23361">
            <source>Advanced Host Settings</source>
            <translation>ホストの詳細設定</translation>
        </message>
        <message id="23362">
            <source>SSH (user@host:port):</source>
            <translation>SSH (ユーザー@ホスト:ポート):</translation>
        </message>
        <message id="23363">
            <source>Shut down command:</source>
            <translation>シャットダウン コマンド:</translation>
        </message>
        <message id="23364">
            <source>Suspend command:</source>
            <translation>サスペンド コマンド:</translation>
        </message>
        <message id="23365">
            <source>SecureOn password:</source>
            <translation>SecureOn パスワード:</translation>
        </message>
        <message id="23366">
            <source>SSH empty: a Windows host. &quot;user@&quot; alone: the host's address. Empty commands: systemctl poweroff, systemctl suspend.</source>
            <translation>SSH が空: Windows ホスト。&quot;user@&quot; だけ: ホストのアドレス。コマンドが空: systemctl poweroff、systemctl suspend。</translation>
        </message>
        <message id="23367">
            <source>&quot;%1&quot; is not an SSH destination: write user@host or user@host:port, or user@ for the host's address.</source>
            <translation>&quot;%1&quot; は SSH の接続先ではありません。user@host、user@host:port、またはホストのアドレスを使う user@ の形で入力してください。</translation>
        </message>
        <message id="32777">
            <source>Adds a new host at the end of the list</source>
            <translation>リストの末尾に新しいホストを追加します</translation>
        </message>
        <message id="32779">
            <source>Inserts a new host before the selected one</source>
            <translation>リストの選択した位置に新しいホストを挿入します</translation>
        </message>
        <message id="32780">
            <source>Edits the selected host</source>
            <translation>選択したホストの情報を編集します</translation>
        </message>
        <message id="32781">
            <source>Removes the selected hosts</source>
            <translation>選択したホストの情報を削除します</translation>
        </message>
        <message id="32783">
            <source>Checks which hosts are running</source>
            <translation>ホストの稼働状態を更新します</translation>
        </message>
        <message id="32785">
            <source>Sends a magic packet to the selected hosts</source>
            <translation>選択したホストにマジック パケットを送信します</translation>
        </message>
        <message id="32795">
            <source>Changes the options</source>
            <translation>オプション設定ダイアログを表示します</translation>
        </message>
        <message id="32799">
            <source>Looks up the IP address of a host name</source>
            <translation>IP アドレスの取得ダイアログを表示します</translation>
        </message>
        <message id="32801">
            <source>Finds the MAC address of a host</source>
            <translation>MAC アドレスの取得ダイアログを表示します</translation>
        </message>
        <message id="32803">
            <source>Looks up the host name of an IP address</source>
            <translation>ホスト名の取得ダイアログを表示します</translation>
        </message>
        <message id="32808">
            <source>Checks whether the selected hosts are running</source>
            <translation>選択したホストの稼働状態を確認し直します</translation>
        </message>
        <message id="32815">
            <source>Starts checking the hosts at regular intervals</source>
            <translation>稼働状態の自動更新を開始します</translation>
        </message>
        <message id="32817">
            <source>Stops checking the hosts at regular intervals</source>
            <translation>稼働状態の自動更新を停止します</translation>
        </message>
        <message id="32828">
            <source>Sends an ICMP echo request to a host</source>
            <translation>ICMP の送信ダイアログを表示します</translation>
        </message>
        <message id="32830">
            <source>Shuts down the selected Windows hosts</source>
            <translation>Windows ホストをリモートでシャットダウンします</translation>
        </message>
        <message id="32836">
            <source>Finds the running hosts on the local network</source>
            <translation>LAN 内で稼働しているホストの情報を収集します</translation>
        </message>
        <message id="32838">
            <source>Moves the selected host up one row</source>
            <translation>選択したホスト情報を 1 行上へ移動します</translation>
        </message>
        <message id="32840">
            <source>Moves the selected host down one row</source>
            <translation>選択したホスト情報を 1 行下へ移動します</translation>
        </message>
        <message id="33040">
            <source>Shuts down the selected Linux hosts over SSH</source>
            <translation>選択した Linux ホストを SSH でシャットダウンします</translation>
        </message>
        <message id="33041">
            <source>Suspends the selected Linux hosts over SSH</source>
            <translation>選択した Linux ホストを SSH でサスペンドします</translation>
        </message>
        <message id="57634">
            <source>Copies the selected hosts to the clipboard</source>
            <translation>選択した行をクリップボードにコピーします</translation>
        </message>
        <message id="57635">
            <source>Moves the selected hosts to the clipboard</source>
            <translation>選択した行を切り取って、クリップボードにコピーします</translation>
        </message>
        <message id="57637">
            <source>Inserts the hosts from the clipboard</source>
            <translation>クリップボードにコピーした行を貼り付けます</translation>
        </message>
        <message id="57642">
            <source>Selects every host in the list</source>
            <translation>ホスト リストのすべての行を選択します</translation>
        </message>
        <message id="57665">
            <source>Closes Nudger</source>
            <translation>アプリケーションを終了します</translation>
        </message>
    </context>
</TS>
