// The marks of the presence states in the host list: an image and a text for each state,
// and the tip over a mark that says what answered and when, in English and Japanese.
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QToolTip>
#include <memory>
#include <set>

#include "monitor/PresenceFlag.h"
#include "res/Resources.h"
#include "tests/support/PresenceLan.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/window/NudgerDlgTestAccess.h"
#include "ui/hostlist/PresenceMarks.h"
#include "ui/window/FollowTexts.h"

namespace {

struct BackToEnglish {
    ~BackToEnglish() { res::SetLanguage(res::Language::English); }
};

// The tip the list shows when the pointer rests on a row's mark.
QString TipOverMark(HostListView& list, int row) {
    const QPoint at = list.visualRect(list.Rows().index(row, 0)).center();
    QHelpEvent tip(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &tip);
    return QToolTip::text();
}

// The 16 x 16 pixels where a row's image mark is drawn.
QImage PaintedMark(HostListView& list, int row) {
    const QRect cell = list.visualRect(list.Rows().index(row, 0));
    const int indent = list.Rows().Indent(row);
    const QImage shot = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shot.copy(cell.left() + indent, cell.top() + (cell.height() - 16) / 2, 16, 16);
}

// A mark's picture as the list must show it: over the list's own background.
QImage Expected(res::MarkArt art, const QColor& background) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.drawImage(0, 0, res::MarkArtImage(art, 16));
    return image;
}

// One host for each state's flag, at addresses a pass never probes.
const int32_t kFlags[] = {kFlagDown, kFlagUp, kFlagSilent, kFlagOther, kFlagUnknown};

using StateMarks = DlgTest;

TEST_F(StateMarks, EachStateHasAnImageOfItsOwn) {
    Start(HostsSettings(5) + "[WINDOW]\nITEM_WIDTH_BOOT=40\n");
    HostListView& list = dlg->HostList();
    for (int row = 0; row < 5; ++row) {
        Inside(*dlg).Hosts().SetActiveAt(row, kFlags[row]);
    }
    dlg->UpdateActiveMarks(-1);
    list.ClearSelection();  // a selected row keeps the selection's colours
    const QColor base = list.palette().color(QPalette::Base);
    std::set<int> images;
    std::vector<QImage> painted;
    for (int row = 0; row < 5; ++row) {
        const PresenceMark& mark = MarkFor(PresenceFromFlag(kFlags[row]));
        SCOPED_TRACE(PresenceWord(mark.state).data());
        EXPECT_EQ(list.Rows().StateImage(row), mark.stateImage);
        EXPECT_EQ(PaintedMark(list, row), Expected(mark.art, base));
        images.insert(list.Rows().StateImage(row));
        // What the list paints differs from every other state's mark.
        for (const QImage& other : painted) {
            EXPECT_NE(PaintedMark(list, row), other);
        }
        painted.push_back(PaintedMark(list, row));
    }
    EXPECT_EQ(images.size(), 5u);
    // Up and down keep the classic images 2 and 1.
    EXPECT_EQ(list.Rows().StateImage(0), 1);
    EXPECT_EQ(list.Rows().StateImage(1), 2);
}

TEST_F(StateMarks, EachStateHasATextOfItsOwn) {
    // The keys of silent and other as the file gives them, else their defaults; up and down
    // look as they always have.
    for (const std::string& keys : {std::string(), std::string("SILENT_MARK_TEXT=\"(s)\"\n"
                                                               "OTHER_MARK_TEXT=\" ?! \"\n")}) {
        SCOPED_TRACE(keys);
        Start(HostsSettings(5, "ACTIVE_MARK_TYPE=1\nACTIVE_MARK_TEXT=\"[on]\"\n" + keys));
        HostListView& list = dlg->HostList();
        for (int row = 0; row < 5; ++row) {
            Inside(*dlg).Hosts().SetActiveAt(row, kFlags[row]);
        }
        dlg->UpdateActiveMarks(-1);
        const bool own = !keys.empty();
        const std::vector<QString> texts = {"", "[on]", own ? "(s)" : " ~ ", own ? " ?! " : " ! ",
                                            " ? "};
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(list.Rows().Text(row, 0), texts[static_cast<size_t>(row)]) << row;
            EXPECT_EQ(list.Rows().StateImage(row), 0) << row;
        }
        // Only up takes the mark colours; the other states' texts are in the list's own.
        const QColor base = list.palette().color(QPalette::Base);
        EXPECT_EQ(dlg->OnListCustomDraw(1, 0).back, QColor(0, 255, 0));
        for (int row : {2, 3, 4}) {
            EXPECT_EQ(dlg->OnListCustomDraw(row, 0).back, base) << row;
        }
        // The same texts after a rebuild, and in the file again after closing.
        dlg->RebuildHostList();
        EXPECT_EQ(list.Rows().Text(2, 0), texts[2]);
        Close();
        EXPECT_NE(ReadSettings().find("SILENT_MARK_TEXT=\"" + texts[2].toStdString() + "\""),
                  std::string::npos);
    }
}

// A state is called the same in the tips, the tray and the follow's texts, in English as
// nudgerctl prints it, and in Japanese too.
TEST(StateNames, EachStateHasOneNameEverywhere) {
    BackToEnglish restore;
    std::set<QString> english, japanese;
    for (const PresenceMark& mark : PresenceMarks()) {
        SCOPED_TRACE(std::string(PresenceWord(mark.state)));
        res::SetLanguage(res::Language::English);
        EXPECT_EQ(res::String(mark.nameId).toStdString(), PresenceWord(mark.state));
        EXPECT_EQ(StateWord(mark.state), res::String(mark.nameId));
        english.insert(StateWord(mark.state));
        res::SetLanguage(res::Language::Japanese);
        EXPECT_EQ(StateWord(mark.state), res::String(mark.nameId));
        japanese.insert(StateWord(mark.state));
    }
    EXPECT_EQ(english.size(), PresenceMarks().size());
    EXPECT_EQ(japanese.size(), PresenceMarks().size());
}

TEST_F(StateMarks, TipsNameTheStateInBothLanguages) {
    BackToEnglish restore;
    Start(HostsSettings(5) + "[WINDOW]\nITEM_WIDTH_BOOT=40\n");
    HostListView& list = dlg->HostList();
    for (int row = 0; row < 5; ++row) {
        Inside(*dlg).Hosts().SetActiveAt(row, kFlags[row]);
    }
    dlg->UpdateActiveMarks(-1);
    const QString wakeTip =
        QStringLiteral("\nDouble-click the first column to send the magic packet");
    const char* english[] = {"down", "up", "silent", "other", "unknown"};
    for (int row = 0; row < 5; ++row) {
        // These addresses are never probed: the tip says so.
        EXPECT_EQ(TipOverMark(list, row),
                  QString(english[row]) + ": no address to check" + wakeTip);
    }
    // Over the other columns the row's own tip, as ever.
    const QPoint name = list.visualRect(list.Rows().index(1, 1)).center();
    QHelpEvent tip(QEvent::ToolTip, name, list.viewport()->mapToGlobal(name));
    QApplication::sendEvent(list.viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), wakeTip.mid(1));

    res::SetLanguage(res::Language::Japanese);
    const char* japanese[] = {"停止中", "稼働中", "無応答", "別のマシン", "不明"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(TipOverMark(list, row).startsWith(QString(japanese[row]) +
                                                      "：確認できるアドレスがありません\n"))
            << TipOverMark(list, row).toStdString();
    }
}

// The six kinds of host through the window's own status pass: the mark of each state and
// the tip that says what answered it, and when.
class PresenceMarksInLan : public LanWindowTest {
  protected:
    void SetUp() override {
        LanWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (const std::string reason = PresenceLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        presence = std::make_unique<PresenceLan>(*lan);
    }
    // The window ends before the peers' rules, and they before the LAN.
    void TearDown() override {
        DlgTest::TearDown();
        presence.reset();
        inClient.reset();
        lan.reset();
    }
    std::unique_ptr<PresenceLan> presence;
};

TEST_F(PresenceMarksInLan, TipsSayWhatAnsweredAndWhen) {
    BackToEnglish restore;
    std::string settings =
        "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\nICMP_TIME_OUT=300\n";
    const std::vector<PresenceKind>& kinds = presence->Kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        settings += "[HOST_" + std::to_string(i) + "]\nHOST_NAME=" + kinds[i].name +
                    "\nIP_ADDR=" + kinds[i].address + "\nNET_MASK=" + TestLan::kNetmask +
                    "\nMAC_ADDR=" + kinds[i].mac + "\n";
    }
    Start(settings);
    StatusPassCounter counter(*dlg);
    dlg->RequestRefresh();
    ASSERT_TRUE(RunEventsUntil([&] { return counter.passes > 0; }, 60000));
    HostListView& list = dlg->HostList();

    const QString time = QStringLiteral("\\(at \\d\\d:\\d\\d:\\d\\d\\)\n");
    const QString ms = QStringLiteral("\\d+\\.\\d+ ms ");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const PresenceKind& kind = kinds[i];
        SCOPED_TRACE("host " + kind.name);
        const int row = static_cast<int>(i);
        const PresenceMark* mark = nullptr;
        for (const PresenceMark& m : PresenceMarks()) {
            if (PresenceWord(m.state) == kind.state) {
                mark = &m;
            }
        }
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(list.Rows().StateImage(row), mark->stateImage);
        QString detail;
        if (kind.state == "up" && kind.by == "icmp") {
            detail = "up: ICMP echo, " + ms;
        } else if (kind.state == "up") {
            detail = "up: TCP " + QString::fromStdString(kind.by.substr(4)) +
                     (kind.by == "tcp:" ? "\\d+" : "") + ", " + ms;
        } else if (kind.state == "silent") {
            detail = "silent: ARP only ";
        } else if (kind.state == "other") {
            detail = "other: " + QString::fromStdString(kind.macSeen) +
                     " answers at this address ";
        } else {
            detail = "down: no answer ";
        }
        const QString tip = TipOverMark(list, row);
        EXPECT_TRUE(QRegularExpression("^" + detail + time).match(tip).hasMatch())
            << tip.toStdString();
    }

    res::SetLanguage(res::Language::Japanese);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const PresenceKind& kind = kinds[i];
        SCOPED_TRACE("host " + kind.name);
        const QString tip = TipOverMark(list, static_cast<int>(i));
        QString start;
        if (kind.by == "tcp:445") {
            start = "稼働中：TCP 445 番ポート、";
        } else if (kind.by == "icmp" && kind.state == "up") {
            start = "稼働中：ICMP エコー、";
        } else if (kind.state == "silent") {
            start = "無応答：ARP のみ (";
        } else if (kind.state == "other") {
            start = "別のマシン：このアドレスには " + QString::fromStdString(kind.macSeen) +
                    " が応答しています (";
        } else if (kind.state == "down") {
            start = "停止中：応答なし (";
        } else {
            start = "稼働中：TCP ";
        }
        EXPECT_TRUE(tip.startsWith(start)) << tip.toStdString();
        EXPECT_TRUE(tip.contains("の確認)")) << tip.toStdString();
    }
}

}  // namespace
