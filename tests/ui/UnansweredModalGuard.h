#pragma once

#include <QObject>

// The test process's refusal of what nobody could answer: a modal dialog, message box or
// pop-up menu shown without a script ends the process with its text or name, so that a test
// fails at once instead of hanging on a screen nobody sees. The shipped program has no such
// rule: it shows the box and waits for its user.
class UnansweredModalGuard : public QObject {
  public:
    using QObject::QObject;

    // Lets modal windows be shown for the life of the object (tests of the program's own
    // behaviour without a script, which close what they open themselves).
    class Allowed {
      public:
        Allowed();
        ~Allowed();
        Allowed(const Allowed&) = delete;
        Allowed& operator=(const Allowed&) = delete;
    };

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
