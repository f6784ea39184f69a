/*
 * Holds the shipped language files to one common set of messages, and the parser to precise error
 * reports. The shipped files are loaded from kTexts and compared with the key set from
 * allMessages() and with a table of fixed wordings. Broken JSON is fed to parseStringTable as text
 * in memory, where each case states the place and the words its error must contain. The last tests
 * cover the loader's use of the file path and the input the parser tolerates.
 */
#include <gtest/gtest.h>

#include <set>

#include "TempFolder.h"
#include "platform/services/StringTable.h"

namespace hh {
namespace {

const std::filesystem::path kTexts = std::filesystem::path(HH_SOURCE_DIR) / "assets/texts";

// Both ends are included: range("Text", 1, 61) gives 61 keys, Text1 to Text61. A last below first
// gives an empty list.
std::vector<std::string> range(const char* prefix, int first, int last) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Adds up to 61 numbered keys, 2 NO_translate keys and 13 named ones, 76 in all. Because the
// result is a set, a key listed twice would shrink it and trip the size check in the test below.
std::set<std::string> allMessages() {
    auto keys = range("Text", 1, 61);
    keys.push_back("NO_translate1");
    keys.push_back("NO_translate2");
    for (const char* k : {"GetToolTipText", "MissionTipText", "ChInfoMaName", "ChInfoMaText", "ChInfoPaName",
                          "ChInfoPaText", "ChInfoDogName", "ChInfoDogText", "QuitQuestionText",
                          "QuitStayText", "GraphicsText", "GraphicsFullText", "GraphicsLowText"})
        keys.push_back(k);
    return {keys.begin(), keys.end()};
}

struct Language {
    const char* language;
};

// The order is significant: FixedRowsAreWordForWord uses a language's position here as the index
// into Row::texts. A new language needs a larger texts array and a new column in each row. The
// name serves both as the file name without .json and as the value expected in the file's language
// member.
const Language kLanguages[] = {{"Chinese"}, {"English"}, {"Russian"}, {"German"},
                               {"Turkish"}, {"Spanish"}, {"Japanese"}};

// Every language has every message: a gap would show Chinese to its players.
TEST(MessageTable, EachLanguageHasExactlyItsMessagesAllNonEmpty) {
    const auto all = allMessages();
    ASSERT_EQ(all.size(), 76u);
    for (const auto& lang : kLanguages) {
        SCOPED_TRACE(lang.language);
        std::string error;
        auto table = loadStringTable(kTexts / (std::string(lang.language) + ".json"), &error);
        ASSERT_TRUE(table) << error;
        EXPECT_EQ(table->language, lang.language);
        // Collecting the keys and comparing whole sets catches a surplus key as well as a missing
        // one.
        std::set<std::string> present;
        for (const auto& [key, text] : table->messages) {
            present.insert(key);
            EXPECT_FALSE(text.empty()) << key;
        }
        EXPECT_EQ(present, all);
    }
}

// The rows every edition must carry word for word.
TEST(MessageTable, FixedRowsAreWordForWord) {
    struct Row {
        const char* key;
        const char* texts[7];  // in kLanguages order; nullptr: not checked
    };
    const Row rows[] = {
        {"Text24",
         {"灵敏度", "Sensibility", "Чувствительность", "Empfindlichkeit", "duyarlılık", "Sensibilidad",
          "感度"}},
        {"Text37", {"幽灵", "Ghost", "Призрак", "Geist", "Ruh", "Un fantasma", "幽霊"}},
        {"Text42",
         {"你只有一次机会， \n Mabbie 和 Grandpa 速度更快。",
          "You have only one attempt. \n Mabbie and grandpa are faster.",
          "У вас есть одна попытка.\nБабка и дед быстрее.",
          "Sie haben nur eine Chance.\nOma und Opa sind schneller.",
          "Sadece bir şansın var.\nBüyükanne ve büyükbaba daha hızlı.",
          "Tienes un intento. El abuelo y el abuela son más rápidos.",
          "あなたが一つのチャンスがある。\nお祖母ちゃんとお祖父ちゃんがあなたより早いです。"}},
        {"Text47",
         {"村庄\n 潘塞尔希尔", "Village\n PANSELHILL", "Деревня\n PANSELHILL", "Dorf\n PANSELHILL",
          "Köy\n PANSELHILL", "Pueblo \nPANSELHILL", "村\nパンセルヒル"}},
        {"Text29", {"胜利!", "WIN!", "ПОБЕДА!", "GEWONNEN!", "KAZANDIN!", "¡VICTORIA!", "勝利!"}},
        {"Text58",
         {"乘车逃离", "Escape by car.", "Сбежать на машине.", "Mit dem Auto fliehen.", "Arabayla kaç.",
          "Escapar en coche.", "車で脱出する。"}},
        // The Chinese of the two tips, word for word as the Chinese edition has them.
        {"GetToolTipText", {"获得道具，想想能用在哪 ", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"MissionTipText", {"想尽一切办法逃离", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"NO_translate2",
         {nullptr,
          "Remember that all through history, \nthere have been tyrants and \nmurderers, and for a time, "
          "they \nseem "
          "invincible.But in the end, \nthey always fall.Always.",
          nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    for (std::size_t l = 0; l < std::size(kLanguages); ++l) {
        // No error text is wanted here, so the loader is given a null pointer.
        auto table = loadStringTable(kTexts / (std::string(kLanguages[l].language) + ".json"), nullptr);
        ASSERT_TRUE(table);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(kLanguages[l].language) + " " + row.key);
            const std::string* text = table->find(row.key);
            // A null entry skips the check for that language only; NO_translate2, for instance, is
            // compared in English alone.
            if (row.texts[l]) {
                // Has to be an ASSERT, since the next line dereferences the pointer.
                ASSERT_TRUE(text);
                EXPECT_EQ(*text, row.texts[l]);
            }
        }
    }
}

// One broken input with what its error must say: the message has to begin with where, while each
// of words may stand anywhere in it.
struct BadTable {
    const char* name;
    std::string text;
    std::string where;  // "FILE:LINE:"
    std::vector<std::string> words;
};

const BadTable kBadTables[] = {
    {"utf8 in a message",
     "{\n  \"language\": \"X\",\n  \"messages\": {\n    \"Text1\": \"ok\",\n    \"Text2\": \"caf\xE9!\"\n  "
     "}\n}",
     "t.json:5:",
     {"UTF-8", "\"Text2\""}},
    {"utf8 cut off at the end",
     "{\"language\": \"X\", \"messages\": {\n\"Text1\": \"\xE6\x97",
     "t.json:2:",
     {"UTF-8", "\"Text1\""}},
    {"overlong utf8",
     "{\"language\": \"X\",\n\"messages\": {\"Text9\": \"\xC0\xAF\"}}",
     "t.json:2:",
     {"overlong", "\"Text9\""}},
    {"surrogate in utf8",
     "{\"language\": \"X\",\n\n\"messages\": {\"Text3\": \"\xED\xA0\x80\"}}",
     "t.json:3:",
     {"surrogate", "\"Text3\""}},
    {"utf8 in a key",
     "{\"language\": \"X\", \"messages\": {\n\n\"Te\xFFxt\": \"a\"}}",
     "t.json:3:",
     {"UTF-8", "message key"}},
    {"missing comma",
     "{\n  \"language\": \"X\",\n  \"messages\": {\n    \"Text1\": \"a\"\n    \"Text2\": \"b\"\n  }\n}",
     "t.json:5:",
     {"expected"}},
    {"number instead of text",
     "{\"language\": \"X\", \"messages\": {\n\"Text1\": \"a\",\n\"Text3\": 3}}",
     "t.json:3:",
     {"\"Text3\"", "string"}},
    {"nested message",
     "{\"language\": \"X\", \"messages\": {\n\"Text4\": {\"a\": \"b\"}}}",
     "t.json:2:",
     {"\"Text4\"", "string"}},
    {"message twice",
     "{\"language\": \"X\", \"messages\": {\"Text1\": \"a\",\n\"Text1\": \"b\"}}",
     "t.json:2:",
     {"\"Text1\"", "twice"}},
    {"unknown member", "{\"language\": \"X\",\n\"mesages\": {}}", "t.json:2:", {"mesages"}},
    {"no messages", "{\"language\": \"X\"}", "t.json:1:", {"messages"}},
    {"not an object", "[\"Text1\"]", "t.json:1:", {"object"}},
};

class BadStringTable : public testing::TestWithParam<BadTable> {};

TEST_P(BadStringTable, IsReportedWithFileLineAndKey) {
    const auto& c = GetParam();
    std::string error;
    EXPECT_FALSE(parseStringTable(c.text, "t.json", &error));
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    for (const auto& w : c.words) EXPECT_NE(error.find(w), std::string::npos) << w << " in: " << error;
}

// Turns the case name into a test name, for which GoogleTest takes only letters, digits and
// underscores: "missing comma" becomes missing_comma. Names must still differ after the
// replacement.
INSTANTIATE_TEST_SUITE_P(Kind, BadStringTable, testing::ValuesIn(kBadTables), [](const auto& info) {
    std::string n = info.param.name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST(StringTable, LoaderNamesTheFile) {
    test::TempFolder dir;
    const auto file = dir / "Broken.json";
    test::writeFile(file, "{\"language\": \"X\",\n\"messages\": {\"Text1\": \"\xFF\"}}");
    std::string error;
    EXPECT_FALSE(loadStringTable(file, &error));
    EXPECT_EQ(error.rfind(file.string() + ":2:", 0), 0u) << error;

    EXPECT_FALSE(loadStringTable(dir / "Missing.json", &error));
    // error still held the text about Broken.json, so finding the new name shows that it was
    // replaced.
    EXPECT_NE(error.find("Missing.json"), std::string::npos) << error;
}

TEST(StringTable, ToleratesAByteOrderMarkAndEscapes) {
    std::string error;
    auto table = parseStringTable("\xEF\xBB\xBF{\"language\": \"X\", \"messages\": {\"a\": \"1\\n\\u00e9\"}}",
                                  "t", &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(*table->find("a"), "1\n\xC3\xA9");
    // An unknown key gives a null pointer, not an empty text.
    EXPECT_EQ(table->find("b"), nullptr);
}

}  // namespace
}  // namespace hh
