/*
 * Reads and writes Qt Linguist translation files as one flat list of messages keyed by numeric id,
 * and keeps them in step with the program's string table. Read parses the XML into a File sorted
 * by id. Updated merges such a File with the table: new or changed English becomes unfinished, and
 * ids gone from the table become obsolete. Template builds a fresh file from the table alone, and
 * Pseudo turns a template into a lengthened, accented language. Write turns any of these back into
 * XML with one unnamed context. A message's state travels in the translation element's type
 * attribute, mapped one way by TypeAttribute and back by StateFromType.
 */
#include "tools/translations/TsFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <map>

namespace ts {
namespace {

// Finished maps to an empty string, which Write takes as the sign to leave the type attribute out.
QString TypeAttribute(State state) {
    switch (state) {
        case State::Finished:
            return {};
        case State::Unfinished:
            return QStringLiteral("unfinished");
        case State::Obsolete:
            return QStringLiteral("obsolete");
    }
    // Reached only for a State value outside the three enumerators.
    return {};
}

// Any other value, an absent attribute included, counts as finished.
State StateFromType(QStringView type) {
    if (type == u"unfinished") {
        return State::Unfinished;
    }
    // lupdate writes "vanished" for what an earlier version called "obsolete".
    if (type == u"obsolete" || type == u"vanished") {
        return State::Obsolete;
    }
    return State::Finished;
}

std::optional<Message> ReadMessage(QXmlStreamReader& xml, QString* error) {
    Message message;
    bool idOk = false;
    // A missing or non-numeric id makes toInt fail, and that ends the whole read rather than
    // skipping this one message.
    message.id = xml.attributes().value(QStringLiteral("id")).toInt(&idOk);
    if (!idOk) {
        *error = QStringLiteral("line %1: a message without a numeric id").arg(xml.lineNumber());
        return std::nullopt;
    }
    // readElementText consumes each element through its closing tag, and any other child is
    // skipped whole, so the loop stops at this message's own end tag.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The state comes only from the translation element; a message without one keeps the
            // state of a default Message.
            message.state = StateFromType(xml.attributes().value(QStringLiteral("type")));
            message.translation = xml.readElementText();
        } else {
            xml.skipCurrentElement();
        }
    }
    return message;
}

}  // namespace

std::optional<File> Read(const QString& path, QString* error) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + in.errorString();
        return std::nullopt;
    }
    QXmlStreamReader xml(&in);
    File file;
    if (!xml.readNextStartElement() || xml.name() != u"TS") {
        *error = path + QStringLiteral(": not a translation file");
        return std::nullopt;
    }
    file.language = xml.attributes().value(QStringLiteral("language")).toString();
    // Only context elements at the top level are read, and only message elements inside them, so
    // ids from several contexts end up in one list.
    while (xml.readNextStartElement()) {
        if (xml.name() != u"context") {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != u"message") {
                xml.skipCurrentElement();
                continue;
            }
            std::optional<Message> message = ReadMessage(xml, error);
            if (!message) {
                *error = path + QStringLiteral(": ") + *error;
                return std::nullopt;
            }
            file.messages.push_back(*message);
        }
    }
    // readNextStartElement also returns false on a parse error, so a broken file would otherwise
    // look merely short.
    if (xml.hasError()) {
        *error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    // Stable, so messages that share an id keep the order they had in the file.
    std::stable_sort(file.messages.begin(), file.messages.end(),
                     [](const Message& a, const Message& b) { return a.id < b.id; });
    return file;
}

// As lupdate writes it, so that a file saved by Linguist and one written here differ only in
// what was translated.
QByteArray Write(const File& file) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    if (!file.language.isEmpty()) {
        xml.writeAttribute(QStringLiteral("language"), file.language);
    }
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("en"));
    xml.writeStartElement(QStringLiteral("context"));
    xml.writeTextElement(QStringLiteral("name"), QString());
    for (const Message& message : file.messages) {
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(message.id));
        xml.writeTextElement(QStringLiteral("source"), message.source);
        xml.writeStartElement(QStringLiteral("translation"));
        if (const QString type = TypeAttribute(message.state); !type.isEmpty()) {
            xml.writeAttribute(QStringLiteral("type"), type);
        }
        xml.writeCharacters(message.translation);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

File Template(std::span<const res::StringEntry> table) {
    File file;
    for (const res::StringEntry& entry : table) {
        file.messages.push_back(
            {entry.id, QString::fromUtf8(entry.english), {}, State::Unfinished});
    }
    return file;
}

File Updated(const File& file, std::span<const res::StringEntry> table) {
    std::map<int, Message> previous;
    for (const Message& message : file.messages) {
        // emplace keeps the first message of a repeated id and drops the later ones.
        previous.emplace(message.id, message);
    }
    File updated{file.language, {}};
    for (const res::StringEntry& entry : table) {
        const QString english = QString::fromUtf8(entry.english);
        auto it = previous.find(entry.id);
        if (it == previous.end()) {
            updated.messages.push_back({entry.id, english, {}, State::Unfinished});
            continue;
        }
        Message message = it->second;
        // Erasing records that the id is still in the table; whatever is left in previous
        // afterwards is gone from it.
        previous.erase(it);
        // Changed English keeps the old translation as a starting point but sends it back to
        // unfinished.
        if (message.source != english) {
            message.source = english;
            message.state = State::Unfinished;
        } else if (message.state == State::Obsolete) {
            // Back in the table with the English it was translated from.
            message.state = message.translation.isEmpty() ? State::Unfinished : State::Finished;
        }
        updated.messages.push_back(message);
    }
    // Ids no longer in the table keep their translations, marked obsolete, so nothing a translator
    // wrote is lost.
    for (auto& [id, message] : previous) {
        message.state = State::Obsolete;
        updated.messages.push_back(message);
    }
    // Table entries first and leftovers after them are put into id order, the same order Read
    // produces.
    std::stable_sort(updated.messages.begin(), updated.messages.end(),
                     [](const Message& a, const Message& b) { return a.id < b.id; });
    return updated;
}

QStringList Placeholders(const QString& text) {
    // Matches a percent sign and one digit from 1 to 9; the list is sorted and deduplicated, so
    // two texts compare equal whatever the order or repetition of their placeholders.
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        found.append(it.next().captured());
    }
    found.sort();
    found.removeDuplicates();
    return found;
}

QString PseudoText(const QString& english) {
    if (english.isEmpty()) {
        return english;
    }
    static const QString plain =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString accented =
        QStringLiteral("áƀçðéƒĝĥíĵķĺɱñöþǫŕšţüṽŵẋýžÅƁÇÐÉƑĜĤÍĴĶĹṀÑÖÞǪŔŠŢÜṼŴẊÝŽ");
    // Words of a plausible length, so that a label that wraps can still wrap.
    static const QString filler = QStringLiteral("ĺöŕéɱ íþšüɱ ðöĺöŕ šíţ áɱéţ ");
    // Without a tab indexOf gives -1, and left(-1) returns the whole string; any part from the tab
    // on is appended unchanged after the closing bracket.
    const qsizetype tab = english.indexOf(QLatin1Char('\t'));
    const QString text = english.left(tab);  // all of it without a tab
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A % or & at the very end has no partner and falls through to be copied as it is.
        if ((c == QLatin1Char('%') || c == QLatin1Char('&')) && i + 1 < text.size()) {
            out += c;  // a placeholder's digit and a mnemonic's letter stay as they are
            out += text[++i];
            continue;
        }
        // Characters not in plain, digits and punctuation among them, are copied unchanged.
        const qsizetype at = plain.indexOf(c);
        out += at < 0 ? c : accented[at];
    }
    // About 40% longer, the brackets included.
    const qsizetype extra = std::max<qsizetype>(0, (text.size() * 2 + 4) / 5 - 2);
    if (extra > 0) {
        out += QLatin1Char(' ');
    }
    // The filler is taken from its start and wraps round when the padding is longer than it.
    for (qsizetype i = 1; i < extra; ++i) {
        out += filler[(i - 1) % filler.size()];
    }
    out += QLatin1Char(']');
    if (tab >= 0) {
        out += english.mid(tab);
    }
    return out;
}

File Pseudo(const File& templateFile) {
    File pseudo{QStringLiteral("x-pseudo"), {}};
    for (const Message& message : templateFile.messages) {
        // Obsolete messages are dropped; every other one carries its pseudo-text as a finished
        // translation.
        if (message.state != State::Obsolete) {
            pseudo.messages.push_back(
                {message.id, message.source, PseudoText(message.source), State::Finished});
        }
    }
    return pseudo;
}

}  // namespace ts
