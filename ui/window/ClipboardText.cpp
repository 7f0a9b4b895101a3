/*
 * Copies UTF-8 text to and from the system clipboard through QMimeData, cutting the text at its
 * first NUL in both directions so it matches a NUL-terminated block.
 */
#include "ui/window/ClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

int CLIP_SetText(std::string_view text) {
    const size_t end = text.find('\0');
    if (end != std::string_view::npos) {
        text = text.substr(0, end);
    }
    if (text.empty()) {
        return 0;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return 0;
    }
    // The clipboard takes ownership of data, and the new data replaces everything the clipboard
    // held.
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return 1;
}

int CLIP_GetText(std::string& out) {
    out.clear();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return -1;
    }
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasText()) {
        return 0;
    }
    out = data->text().toStdString();
    // The text ends at its first NUL, as a text block does.
    const size_t end = out.find('\0');
    if (end != std::string::npos) {
        out.resize(end);
    }
    // The +1 counts the terminating NUL, so "abc" gives 4, and a clipboard that holds text that is
    // empty gives 1 rather than 0.
    return static_cast<int>(out.size()) + 1;
}
