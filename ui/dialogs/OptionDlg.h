#pragma once

#include <array>
#include <cstdint>

#include "core/Options.h"
#include "ui/kit/TemplateDialog.h"

class ColorSwatch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The options dialog (dialog 134, "Option"): fourteen options on a copy that the caller hands
// in and takes back after OK. Numbers are checked as they are read (first failure: a prompt,
// the focus on that field, the dialog stays open). The six text-mark controls are enabled
// only while the text mark is chosen; the two swatches open the colour picker and show their
// colours only then.
//
// After OK, m_options holds the new ICMP_TIME_OUT, PORT_NO, MAX_HOST_NUM, INIT_REFRESH,
// NO_EXTERNAL_COMMAND, CHECK_NETWORK_SEGMENT, AUTO_REFRESH, TIMER_INTERVAL,
// ACTIVE_MARK_TEXT_COLOR, ACTIVE_MARK_BACK_COLOR, ACTIVE_MARK_TEXT (at most 127 bytes) and
// ACTIVE_MARK_TYPE, PRESENCE_TCP_PORTS (checked as the settings file reads it: a bad entry or
// too many ports is refused) and PRESENCE_CHECK_MAC, and WAKE_FOLLOW_SECONDS, NOTIFY and
// CLOSE_TO_TRAY; its other options are those handed in.
//
// Controls: edit1003 edit1002 edit1004 edit1005, check1009 check1011 check1013 check1014,
// radio1017 radio1018, label1019 swatch1015 label1020 swatch1016 label1022 edit1021,
// editPresencePorts checkPresenceMac,
// button1 OK, button2 Cancel. The colour picker is a QColorDialog named "colorPicker".
class COptionDlg : public CTemplateDialog {
    Q_OBJECT
  public:
    explicit COptionDlg(const Options& options, QWidget* parent = nullptr);

    Options m_options;

    // Fills the controls (save false) or reads and checks them in order (save true); false
    // at the first field that fails, after its prompt.
    bool UpdateData(bool save);
    void OnOK();
    void OnMarkTypeClicked();   // radio 1017 or 1018
    void OnBackColorClicked();  // swatch 1015
    void OnTextColorClicked();  // swatch 1016

    // The six text-mark controls: 1019, 1015, 1020, 1016, 1022, 1021.
    const std::array<QWidget*, 6>& TextMarkControls() const { return textMarkControls_; }

  protected:
    void OnInitDialog() override;

  private:
    struct NumberField {
        QLineEdit* edit;
        int32_t* value;
        std::uint32_t min;
        std::uint32_t max;
        int labelId;  // names the field in the prompt
    };
    bool ReadNumber(const NumberField& field);
    bool ReadPresencePorts();
    void EnableTextMarkControls(bool enable);
    void FixRadioTabStop();
    bool PickColor(Rgb& color);

    QLineEdit* icmpTimeout_ = nullptr;
    QLineEdit* maxHosts_ = nullptr;
    QLineEdit* port_ = nullptr;
    QCheckBox* initRefresh_ = nullptr;
    QCheckBox* noExternalCommand_ = nullptr;
    QCheckBox* checkSegment_ = nullptr;
    QCheckBox* autoRefresh_ = nullptr;
    QLineEdit* timerInterval_ = nullptr;
    QRadioButton* markImage_ = nullptr;
    QRadioButton* markText_ = nullptr;
    ColorSwatch* backColor_ = nullptr;
    ColorSwatch* textColor_ = nullptr;
    QLineEdit* markTextEdit_ = nullptr;
    QLineEdit* presencePorts_ = nullptr;
    QCheckBox* presenceCheckMac_ = nullptr;
    std::array<QWidget*, 6> textMarkControls_{};

    // Following a wake (OptionDlgFollow.cpp): WAKE_FOLLOW_SECONDS (editWakeFollow, 0 to
    // 86400), NOTIFY (checkNotify) and CLOSE_TO_TRAY (checkCloseToTray), from y down.
    void AddFollowBlock(int y);
    void FillFollowBlock();
    bool ReadFollowBlock();
    QLineEdit* wakeFollow_ = nullptr;
    QCheckBox* notify_ = nullptr;
    QCheckBox* closeToTray_ = nullptr;
};
