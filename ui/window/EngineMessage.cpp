/*
 * Turns an engine::Message into display text by looking up its string id and, when it has
 * arguments, filling them in with res::FormatText. ShowEngineMessage shows that text only when the
 * message tests true.
 */
#include "ui/window/EngineMessage.h"

#include <QStringList>

#include "res/Resources.h"
#include "ui/kit/MessageBox.h"

QString EngineMessageText(const engine::Message& message) {
    const QString text = res::String(message.id);
    if (message.args.empty()) {
        return text;
    }
    QStringList args;
    for (const std::string& arg : message.args) {
        args.append(QString::fromStdString(arg));
    }
    return res::FormatText(text, args);
}

void ShowEngineMessage(QWidget* parent, const engine::Message& message) {
    if (message) {
        NudgerMessageBox(parent, EngineMessageText(message));
    }
}
