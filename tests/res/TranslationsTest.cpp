// The translation files of res/translations against the string table, and the step that
// brings them up to date.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "tools/translations/TsFile.h"

namespace {

const QString kTranslationsDir = QStringLiteral(NUDGER_SOURCE_DIR "/res/translations");

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ts::File ReadOrFail(const QString& path) {
    QString error;
    std::optional<ts::File> file = ts::Read(path, &error);
    EXPECT_TRUE(file.has_value()) << error.toStdString();
    return file.value_or(ts::File{});
}

QStringList LanguageFiles() {
    return QDir(kTranslationsDir).entryList({QStringLiteral("nudger_*.ts")}, QDir::Files);
}

// The template is what the table writes now: a text added to the table without running the
// `translations` target fails here.
TEST(TranslationFiles, TemplateIsTheTableAsItIsNow) {
    EXPECT_EQ(QString::fromUtf8(Contents(kTranslationsDir + QStringLiteral("/nudger.ts"))),
              QString::fromUtf8(ts::Write(ts::Template(res::AllStrings()))));
}

TEST(TranslationFiles, EveryLanguageIsInStepWithTheTable) {
    ASSERT_FALSE(LanguageFiles().isEmpty());
    for (const QString& name : LanguageFiles()) {
        SCOPED_TRACE(name.toStdString());
        const QString path = kTranslationsDir + QLatin1Char('/') + name;
        const ts::File file = ReadOrFail(path);
        std::map<int, const ts::Message*> byId;
        for (const ts::Message& message : file.messages) {
            EXPECT_TRUE(byId.emplace(message.id, &message).second)
                << "id " << message.id << " twice";
        }
        for (const res::StringEntry& entry : res::AllStrings()) {
            const auto it = byId.find(entry.id);
            ASSERT_NE(it, byId.end()) << "id " << entry.id << " is missing";
            const ts::Message& message = *it->second;
            const QString english = QString::fromUtf8(entry.english);
            EXPECT_EQ(message.source, english) << "id " << entry.id;
            EXPECT_NE(message.state, ts::State::Obsolete) << "id " << entry.id;
            if (message.state == ts::State::Finished) {
                EXPECT_EQ(ts::Placeholders(message.translation), ts::Placeholders(english))
                    << "id " << entry.id << ": " << message.translation.toStdString();
            }
        }
        // Nothing left for the update step to do: it would write the file as it is.
        EXPECT_EQ(QString::fromUtf8(ts::Write(ts::Updated(file, res::AllStrings()))),
                  QString::fromUtf8(Contents(path)));
    }
}

// The texts a message box, a menu and a label show come through the compiled translation.
TEST(TranslationFiles, CompiledTranslationGivesTheFilesTexts) {
    const ts::File japanese = ReadOrFail(kTranslationsDir + QStringLiteral("/nudger_ja.ts"));
    int finished = 0;
    for (const ts::Message& message : japanese.messages) {
        if (message.state == ts::State::Finished) {
            EXPECT_EQ(res::String(message.id, res::Language::Japanese), message.translation)
                << "id " << message.id;
            ++finished;
        }
    }
    EXPECT_GT(finished, 100);
}

TEST(TranslationFiles, LanguageWithoutTheTextGivesTheEnglish) {
    EXPECT_EQ(res::String(res::IDS_SELECT_HOST, res::Language("fr")),
              QStringLiteral("Select a host first."));
    EXPECT_TRUE(res::String(99999, res::Language::Japanese).isEmpty());
}

TEST(TranslationFiles, JapaneseAndThePseudoLanguageAreOffered) {
    const std::vector<res::Language>& offered = res::OfferedLanguages();
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), res::Language::English);
    EXPECT_NE(std::find(offered.begin(), offered.end(), res::Language::Japanese), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), res::Language::Pseudo), offered.end());
}

// --- The pseudo-language ------------------------------------------------------------------------

TEST(PseudoLanguage, BracketsAccentsAndLengthensKeepingWhatTheProgramReads) {
    const struct {
        const char* english;
        const char* pseudo;
    } cases[] = {
        {"Host %1 is alive.", "[Ĥöšţ %1 íš áĺíṽé. ĺöŕé]"},
        {"Cu&t\tCtrl+X", "[Çü&t]\tCtrl+X"},  // the key text after the tab is the shortcut's
        {"OK", "[ÖĶ]"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ts::PseudoText(QString::fromUtf8(c.english)).toStdString(), c.pseudo);
    }
}

// Every text of the program in the pseudo-language: bracketed, about 40% longer, with its
// placeholders, line breaks, mnemonic markers and key text, and no plain ASCII letter left
// outside them (a text that slipped past the translation would show English).
TEST(PseudoLanguage, EveryTextOfTheProgramIsPseudo) {
    const QRegularExpression kept(QStringLiteral("%[1-9]|&.|\\t.*$"));
    const QRegularExpression asciiLetter(QStringLiteral("[A-Za-z]"));
    for (const res::StringEntry& entry : res::AllStrings()) {
        SCOPED_TRACE(entry.id);
        const QString english = QString::fromUtf8(entry.english);
        const QString pseudo = res::String(entry.id, res::Language::Pseudo);
        const QString body = pseudo.left(pseudo.indexOf(QLatin1Char('\t')));
        EXPECT_TRUE(body.startsWith(QLatin1Char('[')) && body.endsWith(QLatin1Char(']')))
            << pseudo.toStdString();
        EXPECT_EQ(ts::Placeholders(pseudo), ts::Placeholders(english));
        EXPECT_EQ(pseudo.count(QLatin1Char('\n')), english.count(QLatin1Char('\n')));
        EXPECT_EQ(pseudo.count(QLatin1Char('&')), english.count(QLatin1Char('&')));
        const QString englishBody = english.left(english.indexOf(QLatin1Char('\t')));
        if (englishBody.size() >= 10) {
            EXPECT_GE(body.size(), englishBody.size() * 13 / 10) << pseudo.toStdString();
            EXPECT_LE(body.size(), englishBody.size() * 16 / 10 + 1) << pseudo.toStdString();
        }
        EXPECT_FALSE(QString(pseudo).remove(kept).contains(asciiLetter)) << pseudo.toStdString();
    }
}

// --- The update step ----------------------------------------------------------------------------

TEST(TsUpdate, AddsChangesAndRetiresAgainstTheTable) {
    using ts::State;
    const ts::File before{
        QStringLiteral("ja_JP"),
        {
            {1, QStringLiteral("Same"), QStringLiteral("同じ"), State::Finished},
            {2, QStringLiteral("Old English"), QStringLiteral("古い"), State::Finished},
            {3, QStringLiteral("Gone"), QStringLiteral("消えた"), State::Finished},
            {4, QStringLiteral("Back"), QStringLiteral("戻った"), State::Obsolete},
            {6, QStringLiteral("Still unfinished"), QStringLiteral("途中"), State::Unfinished},
        }};
    const res::StringEntry table[] = {
        {1, "Same"}, {2, "New English"}, {4, "Back"}, {5, "Brand new"}, {6, "Still unfinished"}};
    const ts::File after = ts::Updated(before, table);
    ASSERT_EQ(after.messages.size(), 6u);
    EXPECT_EQ(after.language, QStringLiteral("ja_JP"));
    const struct {
        int id;
        const char* source;
        const char* translation;
        State state;
    } expected[] = {
        {1, "Same", "同じ", State::Finished},
        {2, "New English", "古い", State::Unfinished},  // kept for the translator to look at
        {3, "Gone", "消えた", State::Obsolete},
        {4, "Back", "戻った", State::Finished},
        {5, "Brand new", "", State::Unfinished},
        {6, "Still unfinished", "途中", State::Unfinished},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(after.messages[i].id, expected[i].id);
        EXPECT_EQ(after.messages[i].source, QString::fromUtf8(expected[i].source));
        EXPECT_EQ(after.messages[i].translation, QString::fromUtf8(expected[i].translation));
        EXPECT_EQ(after.messages[i].state, expected[i].state);
    }
}

// Tabs of menu captions, line breaks, ampersands and markup characters survive the file.
TEST(TsUpdate, WrittenFileReadsBackAsItWas) {
    const ts::File file{
        QStringLiteral("ja_JP"),
        {{7, QStringLiteral("Cu&t\tCtrl+X"), QStringLiteral("切り取り(&T)\tCtrl+X"),
          ts::State::Finished},
         {8, QStringLiteral("<a> & \"b\"\nline two"), QString(), ts::State::Unfinished},
         {9, QStringLiteral(" Active"), QStringLiteral(" 稼働"), ts::State::Obsolete}}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("nudger_ja.ts"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ts::Write(file));
    out.close();
    const ts::File read = ReadOrFail(path);
    EXPECT_EQ(read.language, file.language);
    ASSERT_EQ(read.messages.size(), file.messages.size());
    for (std::size_t i = 0; i < file.messages.size(); ++i) {
        EXPECT_EQ(read.messages[i].id, file.messages[i].id);
        EXPECT_EQ(read.messages[i].source, file.messages[i].source);
        EXPECT_EQ(read.messages[i].translation, file.messages[i].translation);
        EXPECT_EQ(read.messages[i].state, file.messages[i].state);
    }
}

TEST(TsUpdate, BrokenFileIsReportedNotRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("nudger_xx.ts"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<TS><context><message id=\"12\"><source>a</source></message>");
    out.close();
    QString error;
    EXPECT_FALSE(ts::Read(path, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ts::Read(dir.filePath(QStringLiteral("missing.ts")), &error).has_value());
}

}  // namespace
