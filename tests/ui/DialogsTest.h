#pragma once

// Shared by the dialog tests: a fixture with scripted answers, finding controls by name,
// walking the tab order, and look-ups run inside the namespace LAN.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/OwnHostsFile.h"
#include "tests/support/TestLan.h"
#include "tests/ui/UiTest.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/dialogs/NetLookups.h"
#include "ui/kit/ScriptedAnswers.h"

// Every message box and dialog is answered by script; a test fails when one is left
// unanswered or an answer is not used.
class DialogTest : public ::testing::Test {
  protected:
    // Before any dialog member of a derived fixture is made.
    DialogTest() { TestApp(); }
    void TearDown() override { EXPECT_THAT(answers.Problems(), ::testing::IsEmpty()); }

    // The texts of the message boxes shown so far.
    std::vector<QString> MessageTexts() const {
        std::vector<QString> texts;
        for (const auto& message : answers.Messages()) {
            texts.push_back(message.text);
        }
        return texts;
    }

    ScriptedAnswers answers;
};

template <typename T>
T* Control(const QWidget& dialog, const char* name) {
    T* control = dialog.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        ADD_FAILURE() << "no control " << name << " in " << dialog.objectName().toStdString();
    }
    return control;
}

inline QLineEdit* Edit(const QWidget& dialog, const char* name) {
    return Control<QLineEdit>(dialog, name);
}
inline QPushButton* Button(const QWidget& dialog, const char* name) {
    return Control<QPushButton>(dialog, name);
}
inline IpAddressEdit* Ip(const QWidget& dialog, const char* name) {
    return Control<IpAddressEdit>(dialog, name);
}

// The four fields of an IP address control as the user sees them: "192.168..".
inline QString IpText(const IpAddressEdit& ip) {
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        parts << ip.Field(i)->text();
    }
    return parts.join(QLatin1Char('.'));
}

// Types text into one field of an IP address control as the user would.
inline void TypeIntoField(IpAddressEdit& ip, int field, const QString& text) {
    QLineEdit* edit = ip.Field(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Shows the dialog (running its start) and waits until it is the application's active
// window; a dialog over another window may report itself active before the activation has
// arrived.
inline void ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
}

// The control that holds the focus: an IP address control for any of its fields.
inline QString FocusedControl(const QWidget& dialog) {
    QWidget* focus = dialog.focusWidget();
    if (focus == nullptr) {
        return {};
    }
    if (auto* ip = qobject_cast<IpAddressEdit*>(focus->parentWidget())) {
        return ip->objectName();
    }
    return focus->objectName();
}

// The controls the focus visits from the one that has it, pressing Tab (or Shift+Tab) until
// it comes back.
inline std::vector<std::string> TabOrder(QDialog& dialog, bool backwards = false) {
    std::vector<std::string> order;
    const QString first = FocusedControl(dialog);
    order.push_back(first.toStdString());
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(dialog.focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        const QString now = FocusedControl(dialog);
        if (now == first) {
            break;
        }
        order.push_back(now.toStdString());
    }
    return order;
}

// The system's look-ups, each run through run (on a thread that sees a hosts file of the
// test's own), so that a test may ask for names and hosts nobody outside knows.
inline NetLookups LookupsRunBy(std::function<void(const std::function<void()>&)> run) {
    NetLookups lookups;
    lookups.hostAddress = [run](std::string_view host) {
        std::optional<std::string> result;
        run([&] { result = NET_GetHostAddress(host); });
        return result;
    };
    lookups.hostName = [run](std::uint32_t address) {
        std::optional<std::string> result;
        run([&] { result = NET_GetHostName(address); });
        return result;
    };
    lookups.macAddress = [run](std::string_view address) {
        std::optional<std::string> result;
        run([&] { result = NET_GetMacAddress(address); });
        return result;
    };
    return lookups;
}

// Run by the client of a namespace LAN: its own hosts file, nothing but files.
inline NetLookups LookupsIn(const TestLan& lan) {
    return LookupsRunBy([&lan](const std::function<void()>& fn) { lan.RunInClient(fn); });
}

// Run with a hosts file of the test's own and no network of its own: the loopback's names.
inline NetLookups LookupsIn(const OwnHostsFile& hosts) {
    return LookupsRunBy([&hosts](const std::function<void()>& fn) { hosts.Run(fn); });
}

// A dialog test whose look-ups of loopback names ("localhost") read a hosts file of its own,
// not the machine's: skipped with the reason when it cannot be laid.
class OwnHostsDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        if (const std::string reason = OwnHostsFile::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        hosts = std::make_unique<OwnHostsFile>();
    }

    std::unique_ptr<OwnHostsFile> hosts;
};

// A dialog test that needs the namespace LAN: skipped with the reason when it cannot be
// built.
class LanDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        lan = std::make_unique<TestLan>();
    }
    void TearDown() override {
        DialogTest::TearDown();
        lan.reset();
    }

    std::unique_ptr<TestLan> lan;
};

// Types ASCII text key by key into whatever widget of the window has the focus, so that
// keys which move the focus (a third digit, a dot) take the next keys with them.
inline void TypeKeys(QWidget& window, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        QTest::keyClick(window.focusWidget(), *c);
    }
}
