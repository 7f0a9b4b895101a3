#include "res/StringTable.h"

#include <algorithm>
#include <array>

#include "engine/Texts.h"
#include "res/CommandIds.h"
#include "res/StringIds.h"

namespace res {
namespace {

// Line breaks inside a message are "\n", the platform's line break. Menu captions end in
// their "\t" key text; the mnemonic is the desktop's own in English ("&File") and the
// bracketed letter Japanese menus use ("ファイル(&F)").
constexpr StringEntry kStrings[] = {
    // Classic numbered strings.
    {IDS_ABOUTBOX, "&About Nudger...", "バージョン情報 Nudger(&A)..."},
    {IDS_MAC_NOT_FOUND, engine::English(IDS_MAC_NOT_FOUND),
     "近隣テーブルに MAC アドレスが見つかりませんでした。"
     "ホストがローカル ネットワーク上で応答しませんでした。"
     "稼働していて、このネットワーク上にあるか確認してください。"},
    {IDS_SOCKETS_INIT_FAILED, "Could not initialize the socket library.",
     "Windows ソケットの初期化に失敗しました。"},
    {IDS_ENTER_IP_ADDRESS, "Enter an IP address.", "IP アドレスを入力してください。"},
    {IDS_SELECT_HOST, "Select a host first.", "ホストを選択してください。"},
    // Follows "name(address)" directly, so the Japanese text starts with its particle.
    {IDS_OTHER_NETWORK, engine::English(IDS_OTHER_NETWORK),
     "は別のネットワークにあります。マジック パケットを送信しますか？"},
    {IDS_IP_ADDRESS_NOT_SET, engine::English(IDS_IP_ADDRESS_NOT_SET),
     "IP アドレスが設定されていません。"},
    {IDS_ILLEGAL_MAC_ADDRESS, engine::English(IDS_ILLEGAL_MAC_ADDRESS),
     "MAC アドレスが正しくありません。"},
    {IDS_COLUMN_ACTIVE, " Active", " 稼働"},
    {IDS_COLUMN_COMMENT, "Comment", "コメント"},
    {IDS_COLUMN_IP_ADDRESS, "IP Address", "IP アドレス"},
    {IDS_COLUMN_NETMASK, "Netmask", "ネットマスク"},
    {IDS_COLUMN_MAC_ADDRESS, "MAC Address", "MAC アドレス"},
    {IDS_SELECT_ONLY_ONE, "Select only one host.", "項目を 1 つだけ選択してください。"},
    // Follows "name(address) ", so the Japanese text starts with its particle.
    {IDS_CONFIRM_DELETE, "will be removed. Are you sure?", "を削除してもよろしいですか？"},
    {IDS_IP_ADDRESS_NOT_FOUND, engine::English(IDS_IP_ADDRESS_NOT_FOUND),
     "ホストの IP アドレスが見つかりませんでした。"},
    {IDS_ENTER_IP_OR_HOST, "Enter an IP address or a host name.",
     "IP アドレスまたはホスト名を入力してください。"},
    {IDS_HOST_NAME_NOT_FOUND, engine::English(IDS_HOST_NAME_NOT_FOUND),
     "IP アドレスに対応するホスト名が見つかりませんでした。"},
    {IDS_COLUMN_HOST_NAME, "Host Name", "ホスト名"},
    {IDS_MAX_HOSTS_EXCEEDED, engine::English(IDS_MAX_HOSTS_EXCEEDED),
     "登録できるホストの最大数を超えています。"},
    {IDS_CLOSE, "Close", "閉じる"},
    {IDS_CONFIRM_SHUTDOWN, engine::English(IDS_CONFIRM_SHUTDOWN),
     "選択したホストをシャットダウンします。\nよろしいですか？"},
    {IDS_SHUTDOWN_FAILED, engine::English(IDS_SHUTDOWN_FAILED),
     "リモート シャットダウンに失敗しました: %s\n"
     "ホストがリモート シャットダウンを許可し、net が Samba または Kerberos の資格情報で"
     "ログオンできる必要があります。"},
    {IDS_HOST_ADDRESS_EMPTY, engine::English(IDS_HOST_ADDRESS_EMPTY), "ホストのアドレスが空です。"},
    {IDS_WAKE_TIP, "Double-click the first column to send the magic packet",
     "先頭の列をダブルクリックすると、マジック パケットを送信します"},
    {IDS_NO_LOCAL_ADDRESS, "Could not find this computer's IP address.",
     "IP アドレスを取得できませんでした。"},
    {IDS_CONFIRM_COLLECT,
     "Running hosts will be found by sending an ICMP echo request to every address "
     "in the range.\nContinue?",
     "指定した範囲のアドレスに ICMP を送信して、ホスト情報を収集します。\nよろしいですか？"},
    {IDS_COLLECT_TITLE, "Host Collection", "IP アドレスの収集"},
    {IDS_ICMP_UNAVAILABLE, engine::English(IDS_ICMP_UNAVAILABLE),
     "ICMP を使用できません。\n外部コマンドを使用するように設定を変更してください。"},
    {IDS_CONFIRM_REMOVE_SELECTED, "The selected hosts will be removed.\nAre you sure?",
     "選択したホスト情報を削除します。\nよろしいですか？"},
    {IDS_COLLECT_CANCELED, engine::English(IDS_COLLECT_CANCELED),
     "ホスト情報の収集を中止しました。"},
    {IDS_NO_PASTE_DATA, "There is nothing to paste.", "貼り付けるデータがありません。"},
    {IDS_PASTE_FORMAT_ERROR, engine::English(IDS_PASTE_FORMAT_ERROR),
     "貼り付けるデータの形式が正しくありません。"},
    {IDS_DETECT_COUNT, "Hosts found", "検出数"},

    // Menu pop-up titles.
    {IDS_MENU_FILE, "&File", "ファイル(&F)"},
    {IDS_MENU_EDIT, "&Edit", "編集(&E)"},
    {IDS_MENU_VIEW, "&View", "表示(&V)"},
    {IDS_MENU_TOOL, "&Tools", "ツール(&T)"},
    {IDS_MENU_HELP, "&Help", "ヘルプ(&H)"},

    // Menu item captions.
    {IDS_MENU_EXIT, "E&xit", "アプリケーションの終了(&X)"},
    {IDS_MENU_APPEND, "&Append...", "追加(&A)..."},
    {IDS_MENU_INSERT, "&Insert...", "挿入(&I)..."},
    {IDS_MENU_EDIT_HOST, "&Edit...", "編集(&E)..."},
    {IDS_MENU_REMOVE, "&Remove\tDel", "削除(&R)\tDel"},
    {IDS_MENU_CUT, "Cu&t\tCtrl+X", "切り取り(&T)\tCtrl+X"},
    {IDS_MENU_COPY, "&Copy\tCtrl+C", "コピー(&C)\tCtrl+C"},
    {IDS_MENU_PASTE, "&Paste\tCtrl+V", "貼り付け(&P)\tCtrl+V"},
    {IDS_MENU_SELECT_ALL, "&Select All\tCtrl+A", "すべて選択(&S)\tCtrl+A"},
    {IDS_MENU_MOVE_UP, "Move &Up\tCtrl+U", "上へ移動(&U)\tCtrl+U"},
    {IDS_MENU_MOVE_DOWN, "Move &Down\tCtrl+D", "下へ移動(&D)\tCtrl+D"},
    {IDS_MENU_REFRESH, "&Refresh\tCtrl+R", "最新の情報に更新(&R)\tCtrl+R"},
    {IDS_MENU_REFRESH_CONTEXT, "&Refresh\tCtrl+R", "最新の情報に更新(&R)\tCtrl+R"},
    {IDS_MENU_ACTIVE_CHECK, "&Check Selected Hosts\tCtrl+P", "稼働確認(&C)\tCtrl+P"},
    {IDS_MENU_AUTO_REFRESH_START, "Start &Auto Refresh", "自動更新の開始(&A)"},
    {IDS_MENU_AUTO_REFRESH_STOP, "S&top Auto Refresh", "自動更新の停止(&T)"},
    {IDS_MENU_WAKEUP, "&Wake Up\tCtrl+W", "ウェイクアップ(&W)\tCtrl+W"},
    {IDS_MENU_GET_IP_ADDRESS, "Get &IP Address...", "IP アドレスの取得(&I)..."},
    {IDS_MENU_GET_MAC_ADDRESS, "Get &MAC Address...", "MAC アドレスの取得(&M)..."},
    {IDS_MENU_GET_HOST_NAME, "Get Host &Name...", "ホスト名の取得(&N)..."},
    {IDS_MENU_SEND_ICMP, "Send &Ping...", "ICMP の送信(&P)..."},
    {IDS_MENU_COLLECT_HOSTS, "&Collect Hosts...", "ホスト情報の収集(&C)..."},
    {IDS_MENU_SHUTDOWN, "&Shut Down Windows Hosts", "Windows ホストのシャットダウン(&S)"},
    {IDS_MENU_OPTION, "&Options...", "オプション(&O)..."},

    // Buttons shared by several dialogs.
    {IDS_BUTTON_OK, "OK", "OK"},
    {IDS_BUTTON_CANCEL, "Cancel", "キャンセル"},
    {IDS_BUTTON_GET, "Get...", "取得..."},

    // Main window and About dialog.
    {IDS_MAIN_CAPTION, "Nudger", "Nudger"},
    {IDS_ABOUT_CAPTION, "About Nudger", "バージョン情報 Nudger"},
    {IDS_ABOUT_FILE_VERSION, "File Version", "ファイル バージョン"},
    {IDS_ABOUT_COPYRIGHT, "Copyright", "著作権"},

    // Host edit dialog.
    {IDS_HOSTEDIT_CAPTION, "Edit Host", "ホストの編集"},
    {IDS_HOSTEDIT_HOST_NAME, "Host Name:", "ホスト名:"},
    {IDS_HOSTEDIT_IP_ADDRESS, "IP Address:", "IP アドレス:"},
    {IDS_HOSTEDIT_NETMASK, "Netmask:", "ネットマスク:"},
    {IDS_HOSTEDIT_MAC_ADDRESS, "MAC Address:", "MAC アドレス:"},
    {IDS_HOSTEDIT_COMMENT, "Comment:", "コメント:"},

    // Options dialog.
    {IDS_OPTION_CAPTION, "Options", "オプション"},
    {IDS_OPTION_ICMP_TIMEOUT, "ICMP reply timeout:", "ICMP の応答タイムアウト:"},
    {IDS_OPTION_MILLISECONDS, "milliseconds", "ミリ秒"},
    {IDS_OPTION_MAX_HOSTS, "Maximum number of hosts:", "ホストの最大登録数:"},
    {IDS_OPTION_PORT, "Destination port:", "送信先のポート番号:"},
    {IDS_OPTION_PORT_NOTE, "Usually 7 (Echo)", "通常は 7 (Echo) を使用します"},
    {IDS_OPTION_INIT_REFRESH, "Check the status of every host at startup",
     "起動時にリスト内のホストの稼働状態を確認する"},
    {IDS_OPTION_NO_EXTERNAL_COMMAND, "Do not use the ping command", "外部コマンドを使用しない"},
    {IDS_OPTION_CHECK_SEGMENT, "Ask before sending a magic packet to another network",
     "別のネットワークへマジック パケットを送信する前に確認する"},
    {IDS_OPTION_AUTO_REFRESH, "Refresh automatically", "自動更新を有効にする"},
    {IDS_OPTION_TIMER_INTERVAL, "Auto refresh interval:", "自動更新の間隔:"},
    {IDS_OPTION_SECONDS, "seconds", "秒"},
    {IDS_OPTION_MARK_IMAGE, "Show the active mark as an icon", "稼働マークをアイコンで表示する"},
    {IDS_OPTION_MARK_TEXT_STYLE, "Show the active mark as text", "稼働マークを文字で表示する"},
    {IDS_OPTION_BACK_COLOR, "Active mark: background", "稼働マーク:  背景色"},
    {IDS_OPTION_TEXT_COLOR, "Text color", "文字色"},
    {IDS_OPTION_MARK_TEXT, "Mark text", "マークの文字"},

    // Get IP Address dialog.
    {IDS_GETIP_CAPTION, "Get IP Address", "IP アドレスの取得"},
    {IDS_GETIP_DESCRIPTION, "Looks up the IP address of a host name.",
     "ホスト名から IP アドレスを取得します。"},
    {IDS_GETIP_HOST_NAME, "Host Name:", "ホスト名:"},
    {IDS_GETIP_IP_ADDRESS, "IP Address:", "IP アドレス:"},
    {IDS_GETIP_BUTTON, "Get IP Address", "IP アドレスを取得"},

    // Get MAC Address dialog.
    {IDS_GETMAC_CAPTION, "Get MAC Address", "MAC アドレスの取得"},
    {IDS_GETMAC_DESCRIPTION, "Finds the MAC address of a host on the local network.",
     "IP アドレスまたはホスト名から MAC アドレスを取得します。"},
    {IDS_GETMAC_HOST, "Host Name or IP Address:", "ホスト名または IP アドレス:"},
    {IDS_GETMAC_MAC_ADDRESS, "MAC Address:", "MAC アドレス:"},
    {IDS_GETMAC_BUTTON, "Get MAC Address", "MAC アドレスを取得"},
    {IDS_GETMAC_NOTE, "Note: the host must be running for its MAC address to be found.",
     "注意: MAC アドレスを取得するには、対象のホストが稼働している必要があります"},

    // Get Host Name dialog.
    {IDS_GETHOST_CAPTION, "Get Host Name", "ホスト名の取得"},
    {IDS_GETHOST_DESCRIPTION, "Looks up the host name of an IP address.",
     "IP アドレスからホスト名を取得します。"},
    {IDS_GETHOST_IP_ADDRESS, "IP Address:", "IP アドレス:"},
    {IDS_GETHOST_HOST_NAME, "Host Name:", "ホスト名:"},

    // Send ICMP dialog.
    {IDS_SENDICMP_CAPTION, "Send ICMP", "ICMP の送信"},
    {IDS_SENDICMP_DESCRIPTION, "Sends an ICMP echo request to a host.",
     "指定したホストに ICMP パケットを送信します。"},
    {IDS_SENDICMP_HOST, "Host Name or IP Address:", "ホスト名または IP アドレス:"},
    {IDS_SENDICMP_SEND, "Send", "送信"},
    {IDS_SENDICMP_STATUS, "Status:", "状態:"},

    // Host collection range dialog.
    {IDS_COLLECT_CAPTION, "Collect Hosts", "ホスト情報の収集"},
    {IDS_COLLECT_START, "Start", "開始"},
    {IDS_COLLECT_START_IP, "Start IP Address:", "開始 IP アドレス:"},
    {IDS_COLLECT_DESCRIPTION,
     "Finds running hosts by sending an ICMP echo request to each address below.",
     "次の範囲のアドレスに ICMP を送信して、稼働しているホストを検索します。"},
    {IDS_COLLECT_END_IP, "End IP Address:", "終了 IP アドレス:"},
    {IDS_COLLECT_RANGE_SIGN, "～", "～"},
    {IDS_COLLECT_TIMEOUT, "ICMP reply timeout:", "ICMP 応答のタイムアウト:"},
    {IDS_COLLECT_MSEC, "ms", "ミリ秒"},
    {IDS_COLLECT_NETMASK, "Netmask:", "ネットマスク:"},

    // Host collection progress dialog.
    {IDS_COLLECTPROC_CAPTION, "Collecting Hosts", "ホスト情報の収集状況"},
    {IDS_COLLECTPROC_STOP, "Stop", "中止"},
    {IDS_COLLECTPROC_PROGRESS, "Progress:", "進行状況:"},
    {IDS_COLLECTPROC_ADDRESS_INIT, "000.000.000.000", "000.000.000.000"},
    {IDS_COLLECTPROC_CHECKING, "Checking:", "確認中のアドレス:"},

    // Formats.
    {IDS_FMT_CHECK_IP_ADDRESS, "Checking IP address %s", "IP アドレス %s を確認しています"},
    {IDS_FMT_ICMP_INIT_ERROR, "ICMP_Init(): error:(%u)%s", "ICMP_Init(): エラー:(%u)%s"},
    {IDS_FMT_SENDTO_ERROR, engine::English(IDS_FMT_SENDTO_ERROR),
     "マジック パケットを送信できませんでした: %s"},
    {IDS_FMT_VERSION, "%s Ver.%u.%02u", "%s Ver.%u.%02u"},
    {IDS_FMT_HOST_ALIVE, engine::English(IDS_FMT_HOST_ALIVE), "ホスト %s は稼働しています。"},
    {IDS_FMT_HOST_NOT_ALIVE, engine::English(IDS_FMT_HOST_NOT_ALIVE),
     "ホスト %s は稼働していません。"},
    {IDS_FMT_OTHER_NETWORK, engine::English(IDS_FMT_OTHER_NETWORK), "%s(%s)%s"},
    {IDS_FMT_CONFIRM_DELETE, "%s(%s) %s", "%s(%s) %s"},
    {IDS_FMT_HOST_NAME_TOO_LONG, engine::English(IDS_FMT_HOST_NAME_TOO_LONG),
     "%s 行目: ホスト名が %s バイトを超えています。"},
    {IDS_FMT_COMMENT_TOO_LONG, engine::English(IDS_FMT_COMMENT_TOO_LONG),
     "%s 行目: コメントが %s バイトを超えています。"},
    {IDS_FMT_IP_ADDRESS_TOO_LONG, engine::English(IDS_FMT_IP_ADDRESS_TOO_LONG),
     "%s 行目: IP アドレスが %s バイトを超えています。"},
    {IDS_FMT_NETMASK_TOO_LONG, engine::English(IDS_FMT_NETMASK_TOO_LONG),
     "%s 行目: ネットマスクが %s バイトを超えています。"},
    {IDS_FMT_MAC_ADDRESS_TOO_LONG, engine::English(IDS_FMT_MAC_ADDRESS_TOO_LONG),
     "%s 行目: MAC アドレスが %s バイトを超えています。"},
    {IDS_FMT_INVALID_PORT, engine::English(IDS_FMT_INVALID_PORT),
     "ポート %s は送信先のポートとして使えません。オプションで 1 から 65535 までのポート (通常は 7 "
     "または 9) を設定してください。"},

    // Prompts of the dialogs' number checks.
    {IDS_PROMPT_POSITIVE_INTEGER, "Enter a whole number.", "正の整数を入力してください。"},
    {IDS_PROMPT_INTEGER_RANGE, "Enter a whole number from %1 to %2.",
     "%1 から %2 までの整数を入力してください。"},
    {IDS_PROMPT_FIELD_RANGE, "%1 must be a whole number from %2 to %3.",
     "%1には %2 から %3 までの整数を入力してください。"},

    // The settings file.
    {IDS_FMT_SETTINGS_NOT_SAVED, "The settings could not be saved to %s.\n%s",
     "設定を %s に保存できませんでした。\n%s"},
    {IDS_FMT_SETTINGS_WRITTEN_AS_UTF8,
     "Some text cannot be written in the code page of the settings file %s, so the file is now "
     "written as UTF-8. The original file was kept as %s.",
     "設定ファイル %s の文字コードでは書けない文字があるため、ファイルを UTF-8 で保存しました。"
     "元のファイルは %s として残してあります。"},
    {IDS_FMT_SETTINGS_FILE_PASSED_OVER,
     "The settings file %s cannot be read (%s), so the settings are read from and saved to %s.",
     "設定ファイル %s を読み込めないため (%s)、設定には %s を使います。"},

    // Relays.
    {IDS_FMT_RELAY_FAILED, engine::English(IDS_FMT_RELAY_FAILED), "中継 %s: %s"},

    // Presence: the states' names, the mark's tip (QString::arg) and the Options fields.
    {IDS_PRESENCE_UP, "Up", "稼働中"},
    {IDS_PRESENCE_SILENT, "Silent", "無応答"},
    {IDS_PRESENCE_DOWN, "Down", "停止中"},
    {IDS_PRESENCE_OTHER, "Another machine", "別のマシン"},
    {IDS_PRESENCE_UNKNOWN, "Unknown", "不明"},
    {IDS_PRESENCE_TIP, "%1: %2 (at %3)", "%1：%2 (%3 の確認)"},
    {IDS_PRESENCE_TIP_UNTIMED, "%1: %2", "%1：%2"},
    {IDS_PRESENCE_BY_ICMP, "ICMP echo, %1 ms", "ICMP エコー、%1 ms"},
    {IDS_PRESENCE_BY_TCP, "TCP %1, %2 ms", "TCP %1 番ポート、%2 ms"},
    {IDS_PRESENCE_ARP_ONLY, "ARP only", "ARP のみ"},
    {IDS_PRESENCE_OTHER_MAC, "%1 answers at this address", "このアドレスには %1 が応答しています"},
    {IDS_PRESENCE_NO_ANSWER, "no answer", "応答なし"},
    {IDS_PRESENCE_NOT_PROBED, "not checked yet", "まだ確認していません"},
    {IDS_PRESENCE_NOT_PROBEABLE, "no address to check", "確認できるアドレスがありません"},
    {IDS_OPTION_PRESENCE_PORTS, "TCP ports checked:", "確認する TCP ポート:"},
    {IDS_OPTION_PRESENCE_PORTS_NOTE, "Comma list; empty: ping only",
     "カンマ区切り、空欄は ping のみ"},
    {IDS_OPTION_PRESENCE_CHECK_MAC, "Tell another machine at a host's address by its MAC address",
     "ホストのアドレスにいる別のマシンを MAC アドレスで見分ける"},
    {IDS_PROMPT_PRESENCE_PORT, "%1: \"%2\" is not a port number from 1 to 65535.",
     "%1: 「%2」は 1 から 65535 までのポート番号ではありません。"},
    {IDS_PROMPT_PRESENCE_PORT_COUNT, "%1: at most %2 ports.", "%1: ポートは %2 個までです。"},

    // Following a wake: the status bar, the waking mark, notifications, the tray, options.
    {IDS_FMT_STATUS_WOKEN, "Magic packet sent to %s (%s:%s)",
     "%s にマジック パケットを送信しました (%s:%s)"},
    {IDS_FMT_STATUS_WOKEN_RELAYED, "Magic packet sent to %s through %s",
     "%s に %s 経由でマジック パケットを送信しました"},
    {IDS_FMT_STATUS_PASS, "%s up, %s silent, %s down - checked %s",
     "稼働 %s、無応答 %s、停止 %s - %s に確認"},
    {IDS_FMT_STATUS_PASS_OTHER, "%s up, %s silent, %s down, %s other - checked %s",
     "稼働 %s、無応答 %s、停止 %s、別の機械 %s - %s に確認"},
    {IDS_FMT_STATUS_SWEEP, "Sweep: %s found, %s added, %s skipped as duplicates",
     "収集: %s 台見つかり、%s 台追加、%s 台は登録済みのため省略"},
    {IDS_FMT_WAKING_MARK, "waking %s s", "起動中 %s 秒"},
    {IDS_FMT_FOLLOW_UP, "%s is up after %s s", "%s は %s 秒後に起動しました"},
    {IDS_FMT_FOLLOW_NOT_UP, "%s did not come up within %s s (%s)",
     "%s は %s 秒以内に起動しませんでした (%s)"},
    {IDS_FOLLOW_SEEN_SILENT, "its network card answers, nothing else does",
     "ネットワーク カードだけが応答しています"},
    {IDS_FOLLOW_SEEN_DOWN, "nothing answered", "応答はありませんでした"},
    {IDS_FOLLOW_SEEN_OTHER, "another machine holds its address",
     "別の機械がそのアドレスを使っています"},
    {IDS_FOLLOW_SEEN_NOTHING, "it could not be probed", "確認できませんでした"},
    {IDS_FMT_TRAY_TOOLTIP, "Nudger: %s up, %s waking, %s silent, %s down, %s other",
     "Nudger: 稼働 %s、起動中 %s、無応答 %s、停止 %s、別の機械 %s"},
    {IDS_TRAY_MORE, "More...", "その他..."},
    {IDS_TRAY_WAKE, "Wake", "起動"},
    {IDS_TRAY_REFRESH, "Refresh", "最新の情報に更新"},
    {IDS_TRAY_SHOW, "Show the Window", "ウィンドウを表示"},
    {IDS_TRAY_HIDE, "Hide the Window", "ウィンドウを隠す"},
    {IDS_TRAY_QUIT, "Quit", "終了"},
    {IDS_STATE_WAKING, "waking", "起動中"},
    {IDS_STATE_UNKNOWN, "unknown", "不明"},
    {IDS_STATE_UP, "up", "稼働"},
    {IDS_STATE_SILENT, "silent", "無応答"},
    {IDS_STATE_DOWN, "down", "停止"},
    {IDS_STATE_OTHER, "other", "別の機械"},
    {IDS_OPTION_WAKE_FOLLOW, "Follow a woken host for:", "起動したホストを追う時間:"},
    {IDS_OPTION_NOTIFY, "Tell the desktop whether a woken host came up",
     "起動したホストの結果をデスクトップに通知する"},
    {IDS_OPTION_CLOSE_TO_TRAY, "Close to the tray", "閉じるとトレイに残す"},

    // Powering hosts over SSH, the SecureOn password.
    {IDS_SECUREON_INVALID, engine::English(IDS_SECUREON_INVALID),
     "SecureOn パスワードが正しくありません。6 バイトは xx:xx:xx:xx:xx:xx、4 バイトは a.b.c.d "
     "の形で入力してください。"},
    {IDS_SECUREON_NOT_RELAYED, engine::English(IDS_SECUREON_NOT_RELAYED),
     "SecureOn パスワードは中継では送りません (コマンド ラインに載るため)。"
     "このホストは同じネットワークから起動してください。"},
    {IDS_FMT_NOT_SSH_HOST, engine::English(IDS_FMT_NOT_SSH_HOST),
     "%s には SSH_POWER が設定されていないため、SSH でシャットダウンやサスペンドはできません。"},
    {IDS_FMT_SSH_POWER_INVALID, engine::English(IDS_FMT_SSH_POWER_INVALID),
     "%s: SSH_POWER \"%s\" は SSH の接続先ではありません (user@host または user@host:port。"
     "host を省くとホストの IPv4 アドレス)。"},
    {IDS_FMT_SSH_COMMAND_INVALID, engine::English(IDS_FMT_SSH_COMMAND_INVALID),
     "%s: コマンド \"%s\" に制御文字が含まれています。"},
    {IDS_FMT_SSH_POWER_FAILED, engine::English(IDS_FMT_SSH_POWER_FAILED),
     "%s: SSH での \"%s\" に失敗しました: %s"},
    {IDS_FMT_SSH_POWER_ACCEPTED, engine::English(IDS_FMT_SSH_POWER_ACCEPTED),
     "%s: SSH で \"%s\" を実行しました。"},
    {IDS_CONFIRM_SSH_SHUTDOWN, engine::English(IDS_CONFIRM_SSH_SHUTDOWN),
     "選択したホストを SSH でシャットダウンします。\nよろしいですか？"},
    {IDS_CONFIRM_SSH_SUSPEND, engine::English(IDS_CONFIRM_SSH_SUSPEND),
     "選択したホストを SSH でサスペンドします。\nよろしいですか？"},
    {IDS_MENU_SSH_SHUTDOWN, "Shut &Down over SSH", "SSH でシャットダウン(&D)"},
    {IDS_MENU_SSH_SUSPEND, "S&uspend over SSH", "SSH でサスペンド(&U)"},
    {IDS_HOSTEDIT_ADVANCED, "Advanced...", "詳細設定..."},
    {IDS_HOSTADV_CAPTION, "Advanced Host Settings", "ホストの詳細設定"},
    {IDS_HOSTADV_SSH_POWER, "SSH (user@host:port):", "SSH (ユーザー@ホスト:ポート):"},
    {IDS_HOSTADV_SHUTDOWN, "Shut down command:", "シャットダウン コマンド:"},
    {IDS_HOSTADV_SUSPEND, "Suspend command:", "サスペンド コマンド:"},
    {IDS_HOSTADV_SECUREON, "SecureOn password:", "SecureOn パスワード:"},
    {IDS_HOSTADV_NOTE,
     "SSH empty: a Windows host. \"user@\" alone: the host's address. Empty commands: "
     "systemctl poweroff, systemctl suspend.",
     "SSH が空: Windows ホスト。\"user@\" だけ: ホストのアドレス。コマンドが空: "
     "systemctl poweroff、systemctl suspend。"},
    {IDS_FMT_HOSTADV_BAD_SSH,
     "\"%s\" is not an SSH destination: write user@host or user@host:port, or user@ for the "
     "host's address.",
     "\"%s\" は SSH の接続先ではありません。user@host、user@host:port、"
     "またはホストのアドレスを使う user@ の形で入力してください。"},

    // Status prompts, by command number.
    {ID_APPEND, "Adds a new host at the end of the list", "リストの末尾に新しいホストを追加します"},
    {ID_INSERT, "Inserts a new host before the selected one",
     "リストの選択した位置に新しいホストを挿入します"},
    {ID_EDIT, "Edits the selected host", "選択したホストの情報を編集します"},
    {ID_REMOVE, "Removes the selected hosts", "選択したホストの情報を削除します"},
    {ID_REFRESH, "Checks which hosts are running", "ホストの稼働状態を更新します"},
    {ID_WAKEUP, "Sends a magic packet to the selected hosts",
     "選択したホストにマジック パケットを送信します"},
    {ID_OPTION, "Changes the options", "オプション設定ダイアログを表示します"},
    {ID_GET_IP_ADDRESS, "Looks up the IP address of a host name",
     "IP アドレスの取得ダイアログを表示します"},
    {ID_GET_MAC_ADDRESS, "Finds the MAC address of a host",
     "MAC アドレスの取得ダイアログを表示します"},
    {ID_GET_HOST_NAME, "Looks up the host name of an IP address",
     "ホスト名の取得ダイアログを表示します"},
    {ID_ACTIVE_CHECK, "Checks whether the selected hosts are running",
     "選択したホストの稼働状態を確認し直します"},
    {ID_AUTO_REFRESH_START, "Starts checking the hosts at regular intervals",
     "稼働状態の自動更新を開始します"},
    {ID_AUTO_REFRESH_STOP, "Stops checking the hosts at regular intervals",
     "稼働状態の自動更新を停止します"},
    {ID_SEND_ICMP, "Sends an ICMP echo request to a host", "ICMP の送信ダイアログを表示します"},
    {ID_SHUTDOWN, "Shuts down the selected Windows hosts",
     "Windows ホストをリモートでシャットダウンします"},
    {ID_COLLECT_HOSTS, "Finds the running hosts on the local network",
     "LAN 内で稼働しているホストの情報を収集します"},
    {ID_MOVE_UP, "Moves the selected host up one row", "選択したホスト情報を 1 行上へ移動します"},
    {ID_MOVE_DOWN, "Moves the selected host down one row",
     "選択したホスト情報を 1 行下へ移動します"},
    {ID_SSH_SHUTDOWN, "Shuts down the selected Linux hosts over SSH",
     "選択した Linux ホストを SSH でシャットダウンします"},
    {ID_SSH_SUSPEND, "Suspends the selected Linux hosts over SSH",
     "選択した Linux ホストを SSH でサスペンドします"},
    {ID_EDIT_COPY, "Copies the selected hosts to the clipboard",
     "選択した行をクリップボードにコピーします"},
    {ID_EDIT_CUT, "Moves the selected hosts to the clipboard",
     "選択した行を切り取って、クリップボードにコピーします"},
    {ID_EDIT_PASTE, "Inserts the hosts from the clipboard",
     "クリップボードにコピーした行を貼り付けます"},
    {ID_EDIT_SELECT_ALL, "Selects every host in the list", "ホスト リストのすべての行を選択します"},
    {ID_APP_EXIT, "Closes Nudger", "アプリケーションを終了します"},
};

constexpr bool IdsAscendAndAreUnique() {
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        if (kStrings[i - 1].id >= kStrings[i].id) {
            return false;
        }
    }
    return true;
}
static_assert(IdsAscendAndAreUnique(), "string table must be sorted by id, each id once");

// The entries whose English comes from the engine's texts: an id the engine does not know
// would leave its English empty.
constexpr bool EveryEnglishTextIsThere() {
    for (const StringEntry& entry : kStrings) {
        if (entry.english == nullptr) {
            return false;
        }
    }
    return true;
}
static_assert(EveryEnglishTextIsThere(), "an English text taken from the engine is missing");

}  // namespace

std::span<const StringEntry> AllStrings() {
    return kStrings;
}

const StringEntry* FindString(int id) {
    const auto* end = std::end(kStrings);
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const StringEntry& e, int key) { return e.id < key; });
    return it != end && it->id == id ? it : nullptr;
}

}  // namespace res
