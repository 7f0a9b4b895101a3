/*
 * Edits a copy of the Options: four range-checked number fields, five check boxes, a mark-type
 * radio pair with the mark's colors and text, a presence port list and the follow block.
 * UpdateData(false) fills the controls from m_options. UpdateData(true) checks the fields in a
 * fixed order and stops at the first bad one with a message and focus on it; the values checked
 * before it are already written into m_options. OK and each click on a mark-type button run that
 * save. The color swatches write into m_options directly through a color dialog.
 */
#include "ui/dialogs/OptionDlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/ColorSwatch.h"
#include "ui/kit/LineEditRules.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"

namespace {

QColor ToQColor(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Each channel of a QColor lies in 0..255, so the narrowing to 8 bits keeps it whole; any alpha is
// dropped.
Rgb ToRgb(const QColor& color) {
    return Rgb{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
               static_cast<std::uint8_t>(color.blue())};
}

// An unsigned number with blanks around it, as the dialog's number fields take it. Numbers
// too big for 32 bits read as the largest value, which is out of every range.
std::optional<std::uint32_t> ParseUnsigned(const QString& text) {
    const std::optional<std::uint64_t> value = ParseNumberField(text);
    if (!value) {
        return std::nullopt;
    }
    // For example "5000000000" becomes 4294967295, which ReadNumber answers with the range prompt
    // rather than the positive-integer one.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(*value, 0xFFFFFFFFull));
}

// A field's label as a prompt names it: without its mnemonic and its colon.
QString FieldName(int labelId) {
    // For example "&Port:" becomes "Port". Both ASCII and full-width colons are chopped, however
    // many there are.
    QString name = res::String(labelId);
    name.remove(QLatin1Char('&'));
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) {
        name.chop(1);
    }
    return name.trimmed();
}

}  // namespace

COptionDlg::COptionDlg(const Options& options, QWidget* parent)
    : CTemplateDialog(parent, QStringLiteral("COptionDlg"), res::IDS_OPTION_CAPTION, 271, 305),
      m_options(options) {
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment left = Qt::AlignLeft;
    // Wide enough for every 32-bit value, so a stored value out of range shows whole.
    auto numberEdit = [this](const QString& name, int x, int y) {
        // Right-aligned like a number, and only digits can be typed into it.
        QLineEdit* edit = AddEdit(name, x, y, 52, 13);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        AcceptTypedDigitsOnly(edit);
        return edit;
    };
    // Every check box and radio button is placed at the same x, 14.
    auto check = [this](const QString& name, int textId, int y) {
        auto* box = new QCheckBox(res::String(textId), this);
        box->setObjectName(name);
        Units().Place(box, 14, y, 250, 10);
        return box;
    };
    // clicked fires only on a user's click, while toggled also fires when the code checks a
    // button, so the tab stop follows both kinds of change.
    auto radio = [this](const QString& name, int textId, int y) {
        auto* button = new QRadioButton(res::String(textId), this);
        button->setObjectName(name);
        Units().Place(button, 14, y, 200, 10);
        connect(button, &QRadioButton::clicked, this, &COptionDlg::OnMarkTypeClicked);
        connect(button, &QRadioButton::toggled, this, &COptionDlg::FixRadioTabStop);
        return button;
    };
    auto swatch = [this](const QString& name, int x, int y) {
        auto* patch = new ColorSwatch(this);
        patch->setObjectName(name);
        Units().Place(patch, x, y, 18, 12);
        return patch;
    };

    AddLabel(QStringLiteral("labelIcmpTimeout"), res::IDS_OPTION_ICMP_TIMEOUT, right, 7, 10, 110,
             8);
    icmpTimeout_ = numberEdit(QStringLiteral("edit1003"), 120, 8);
    AddLabel(QStringLiteral("labelMilliseconds"), res::IDS_OPTION_MILLISECONDS, left, 176, 10, 60,
             8);
    AddLabel(QStringLiteral("labelMaxHosts"), res::IDS_OPTION_MAX_HOSTS, right, 7, 27, 110, 8);
    maxHosts_ = numberEdit(QStringLiteral("edit1004"), 120, 25);
    AddLabel(QStringLiteral("labelPort"), res::IDS_OPTION_PORT, right, 7, 44, 110, 8);
    port_ = numberEdit(QStringLiteral("edit1002"), 120, 42);
    AddLabel(QStringLiteral("labelPortNote"), res::IDS_OPTION_PORT_NOTE, left, 176, 44, 88, 8);
    initRefresh_ = check(QStringLiteral("check1009"), res::IDS_OPTION_INIT_REFRESH, 62);
    noExternalCommand_ =
        check(QStringLiteral("check1011"), res::IDS_OPTION_NO_EXTERNAL_COMMAND, 75);
    checkSegment_ = check(QStringLiteral("check1013"), res::IDS_OPTION_CHECK_SEGMENT, 88);
    autoRefresh_ = check(QStringLiteral("check1014"), res::IDS_OPTION_AUTO_REFRESH, 101);
    AddLabel(QStringLiteral("labelTimerInterval"), res::IDS_OPTION_TIMER_INTERVAL, right, 7, 118,
             110, 8);
    timerInterval_ = numberEdit(QStringLiteral("edit1005"), 120, 116);
    AddLabel(QStringLiteral("labelSeconds"), res::IDS_OPTION_SECONDS, left, 176, 118, 60, 8);
    markImage_ = radio(QStringLiteral("radio1017"), res::IDS_OPTION_MARK_IMAGE, 135);
    markText_ = radio(QStringLiteral("radio1018"), res::IDS_OPTION_MARK_TEXT_STYLE, 148);
    QLabel* backLabel =
        AddLabel(QStringLiteral("label1019"), res::IDS_OPTION_BACK_COLOR, right, 14, 163, 96, 8);
    backColor_ = swatch(QStringLiteral("swatch1015"), 113, 161);
    QLabel* textLabel =
        AddLabel(QStringLiteral("label1020"), res::IDS_OPTION_TEXT_COLOR, right, 134, 163, 50, 8);
    textColor_ = swatch(QStringLiteral("swatch1016"), 187, 161);
    QLabel* markLabel =
        AddLabel(QStringLiteral("label1022"), res::IDS_OPTION_MARK_TEXT, right, 14, 179, 96, 8);
    markTextEdit_ = AddEdit(QStringLiteral("edit1021"), 113, 177, 92, 13);
    // The list shows at most 127 bytes of the mark.
    LimitUtf8Bytes(markTextEdit_, kMarkTextMax);
    AddLabel(QStringLiteral("labelPresencePorts"), res::IDS_OPTION_PRESENCE_PORTS, right, 7, 199,
             110, 8);
    presencePorts_ = AddEdit(QStringLiteral("editPresencePorts"), 120, 197, 144, 13);
    AddLabel(QStringLiteral("labelPresencePortsNote"), res::IDS_OPTION_PRESENCE_PORTS_NOTE, left,
             120, 212, 144, 8);
    presenceCheckMac_ =
        check(QStringLiteral("checkPresenceMac"), res::IDS_OPTION_PRESENCE_CHECK_MAC, 224);
    // The follow block sits at y 240, between the presence controls and the OK and Cancel row.
    AddFollowBlock(240);
    auto* ok = AddButton(QStringLiteral("button1"), res::IDS_BUTTON_OK, 158, 285, 50, 14);
    ok->setDefault(true);
    auto* cancel = AddButton(QStringLiteral("button2"), res::IDS_BUTTON_CANCEL, 214, 285, 50, 14);

    // These six controls matter only for the text mark (type 1) and are enabled and disabled
    // together.
    textMarkControls_ = {backLabel, backColor_, textLabel, textColor_, markLabel, markTextEdit_};

    connect(ok, &QPushButton::clicked, this, &COptionDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(backColor_, &ColorSwatch::clicked, this, &COptionDlg::OnBackColorClicked);
    connect(textColor_, &ColorSwatch::clicked, this, &COptionDlg::OnTextColorClicked);
}

// The first field's text is selected, so typing replaces it.
void COptionDlg::OnInitDialog() {
    UpdateData(false);
    EnableTextMarkControls(m_options.ACTIVE_MARK_TYPE == 1);
    icmpTimeout_->setFocus(Qt::OtherFocusReason);
    icmpTimeout_->selectAll();
}

// For example "70000" in the port field parses but exceeds 65535, giving a prompt built from
// "Port", 0 and 65535. The value is stored only when it is in range, and every max fits an
// int32_t.
bool COptionDlg::ReadNumber(const NumberField& field) {
    const std::optional<std::uint32_t> value = ParseUnsigned(field.edit->text());
    QString prompt;
    if (!value) {
        prompt = res::String(res::IDS_PROMPT_POSITIVE_INTEGER);
    } else if (*value < field.min || *value > field.max) {
        prompt = res::Format(
            res::IDS_PROMPT_FIELD_RANGE,
            {FieldName(field.labelId), QString::number(field.min), QString::number(field.max)});
    } else {
        *field.value = static_cast<int32_t>(*value);
        return true;
    }
    NudgerMessageBox(this, prompt);
    field.edit->setFocus(Qt::OtherFocusReason);
    field.edit->selectAll();
    return false;
}

bool COptionDlg::UpdateData(bool save) {
    // The fields are checked in this order, not the on-screen order where max hosts comes before
    // port. When both are wrong, the port message shows first.
    const std::array<NumberField, 4> numbers{{
        {icmpTimeout_, &m_options.ICMP_TIME_OUT, 1, 10000, res::IDS_OPTION_ICMP_TIMEOUT},
        {port_, &m_options.PORT_NO, 0, 65535, res::IDS_OPTION_PORT},
        {maxHosts_, &m_options.MAX_HOST_NUM, 0, 65535, res::IDS_OPTION_MAX_HOSTS},
        {timerInterval_, &m_options.TIMER_INTERVAL, 10, 65535, res::IDS_OPTION_TIMER_INTERVAL},
    }};
    const std::array<std::pair<QCheckBox*, int32_t*>, 5> checks{{
        {initRefresh_, &m_options.INIT_REFRESH},
        {noExternalCommand_, &m_options.NO_EXTERNAL_COMMAND},
        {checkSegment_, &m_options.CHECK_NETWORK_SEGMENT},
        {autoRefresh_, &m_options.AUTO_REFRESH},
        {presenceCheckMac_, &m_options.PRESENCE_CHECK_MAC},
    }};
    if (!save) {
        // The fields are unsigned: a negative value from the settings file shows as its
        // unsigned twin, which no range accepts.
        for (const NumberField& field : numbers) {
            field.edit->setText(QString::number(static_cast<std::uint32_t>(*field.value)));
        }
        for (const auto& [box, value] : checks) {
            box->setChecked(*value != 0);
        }
        // A mark type out of range leaves both buttons clear, as the choice it is.
        markImage_->setAutoExclusive(false);
        markText_->setAutoExclusive(false);
        markImage_->setChecked(m_options.ACTIVE_MARK_TYPE == 0);
        markText_->setChecked(m_options.ACTIVE_MARK_TYPE == 1);
        markImage_->setAutoExclusive(true);
        markText_->setAutoExclusive(true);
        // Called directly because toggled fires only when a button's state changes, which may not
        // happen here.
        FixRadioTabStop();
        backColor_->SetColor(ToQColor(m_options.ACTIVE_MARK_BACK_COLOR));
        textColor_->SetColor(ToQColor(m_options.ACTIVE_MARK_TEXT_COLOR));
        markTextEdit_->setText(QString::fromStdString(m_options.ACTIVE_MARK_TEXT));
        presencePorts_->setText(QString::fromStdString(m_options.PRESENCE_TCP_PORTS));
        FillFollowBlock();
        return true;
    }
    // The save order is numbers, presence ports, check boxes, mark type, mark text and then the
    // follow block. A later failure leaves every earlier value already written.
    for (const NumberField& field : numbers) {
        if (!ReadNumber(field)) {
            return false;
        }
    }
    if (!ReadPresencePorts()) {
        return false;
    }
    for (const auto& [box, value] : checks) {
        *value = box->isChecked() ? 1 : 0;
    }
    // Both buttons can be clear only when an out-of-range type was loaded and neither button has
    // been clicked since.
    const int type = markImage_->isChecked() ? 0 : markText_->isChecked() ? 1 : -1;
    if (type < 0) {
        NudgerMessageBox(this, res::Format(res::IDS_PROMPT_INTEGER_RANGE,
                                           {QStringLiteral("0"), QStringLiteral("1")}));
        markImage_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_options.ACTIVE_MARK_TYPE = type;
    // The mark text is stored untrimmed, exactly as typed.
    m_options.ACTIVE_MARK_TEXT = markTextEdit_->text().toStdString();
    return ReadFollowBlock();
}

bool COptionDlg::ReadPresencePorts() {
    const PresencePortList list = ReadPresencePortList(presencePorts_->text().toStdString());
    const QString name = FieldName(res::IDS_OPTION_PRESENCE_PORTS);
    QString prompt;
    // A bad entry is reported before a list that is too long. The message quotes the first bad
    // entry only.
    if (!list.firstBadEntry.empty()) {
        prompt = res::String(res::IDS_PROMPT_PRESENCE_PORT)
                     .arg(name, QString::fromStdString(list.firstBadEntry));
    } else if (list.tooMany) {
        prompt = res::String(res::IDS_PROMPT_PRESENCE_PORT_COUNT)
                     .arg(name, QString::number(kMaxPresencePorts));
    } else {
        // The list is stored as FormatPresencePorts writes it, not as it was typed.
        m_options.PRESENCE_TCP_PORTS = FormatPresencePorts(list.ports);
        return true;
    }
    NudgerMessageBox(this, prompt);
    presencePorts_->setFocus(Qt::OtherFocusReason);
    presencePorts_->selectAll();
    return false;
}

void COptionDlg::FixRadioTabStop() {
    // The group is one tab stop, at its checked button (the first when none is checked).
    const bool textChecked = markText_->isChecked();
    // For example, with the text button checked the image button takes focus only by click; with
    // neither checked the image button holds the tab stop.
    markImage_->setFocusPolicy(textChecked ? Qt::ClickFocus : Qt::StrongFocus);
    markText_->setFocusPolicy(textChecked ? Qt::StrongFocus : Qt::ClickFocus);
}

void COptionDlg::EnableTextMarkControls(bool enable) {
    for (QWidget* control : textMarkControls_) {
        control->setEnabled(enable);
    }
    backColor_->SetFilled(enable);
    textColor_->SetFilled(enable);
}

void COptionDlg::OnOK() {
    if (UpdateData(true)) {
        QDialog::accept();
    }
}

// The full save also checks and writes every other field, so a bad number elsewhere shows its
// message on a radio click.
void COptionDlg::OnMarkTypeClicked() {
    // A field that fails leaves the controls as they were, although the buttons show the
    // new choice.
    if (!UpdateData(true)) {
        return;
    }
    EnableTextMarkControls(m_options.ACTIVE_MARK_TYPE == 1);
    update();
}

bool COptionDlg::PickColor(Rgb& color) {
    QColorDialog picker(ToQColor(color), this);
    picker.setObjectName(QStringLiteral("colorPicker"));
    picker.setOption(QColorDialog::DontUseNativeDialog);
    // The color changes only when the picker is accepted; Cancel leaves it as it was.
    if (RunModal(picker) != QDialog::Accepted) {
        return false;
    }
    color = ToRgb(picker.currentColor());
    return true;
}

void COptionDlg::OnBackColorClicked() {
    // The color goes straight into m_options, with no save needed, and the swatch is repainted
    // only when a color was picked.
    if (PickColor(m_options.ACTIVE_MARK_BACK_COLOR)) {
        backColor_->SetColor(ToQColor(m_options.ACTIVE_MARK_BACK_COLOR));
    }
}

void COptionDlg::OnTextColorClicked() {
    if (PickColor(m_options.ACTIVE_MARK_TEXT_COLOR)) {
        textColor_->SetColor(ToQColor(m_options.ACTIVE_MARK_TEXT_COLOR));
    }
}
