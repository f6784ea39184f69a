/*
 * Exercises a store of named JSON documents, each a flat set of typed values kept in one file of a
 * folder. Setters change a copy in memory, commit() writes it through a temporary file, and a
 * second store on the same folder shows what reached the disk. Much of the rest concerns bad
 * input: unreadable documents are set aside under a .bad name before anything replaces them, and
 * names that could leave the folder or clash with the store's own files are refused.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <locale>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/services/NumberText.h"
#include "platform/services/SaveStore.h"

namespace hh {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

// The document name most tests use; it is also the file's name in the folder and appears in the
// error texts.
constexpr const char* kRoot = "save.txt";

TEST(SaveStore, FirstRunHasNoDocumentAndCreatesOneOnCommit) {
    TempFolder dir;
    SaveStore store(dir.path());
    EXPECT_FALSE(store.exists(kRoot));
    EXPECT_EQ(store.lastError(), "") << "a missing document is no fault";
    EXPECT_FALSE(store.has(kRoot, "Level"));
    EXPECT_EQ(store.read(kRoot, "Level"), std::nullopt);
    EXPECT_TRUE(store.keys(kRoot).empty());

    // The commit below writes the entries in the order they are set here, and 0.4f must come out
    // as 0.4 rather than as the longer digits of its double value.
    ASSERT_TRUE(store.setFloat(kRoot, "Sensitivity", 0.4f));
    ASSERT_TRUE(store.setInt(kRoot, "Level", 0));
    EXPECT_FALSE(store.exists(kRoot)) << "writes stay in memory until the commit";
    ASSERT_TRUE(store.commit(kRoot)) << store.lastError();
    EXPECT_TRUE(store.exists(kRoot));
    EXPECT_EQ(readFile(dir / kRoot), "{\n  \"Sensitivity\": 0.4,\n  \"Level\": 0\n}\n");
}

// The menu commits at every start; a document the file already holds is not
// written again, but a file that went or changed size is.
TEST(SaveStore, AnUnchangedDocumentIsNotWrittenAgain) {
    TempFolder dir;
    {
        SaveStore store(dir.path());
        ASSERT_TRUE(store.setInt(kRoot, "Level", 2));
        ASSERT_TRUE(store.commit(kRoot));
    }
    const std::string written = readFile(dir / kRoot);
    SaveStore store(dir.path());
    // Setting the value the file already holds must not make the document count as changed.
    ASSERT_TRUE(store.setInt(kRoot, "Level", 2));
    std::string same = written;
    // The size stays equal, so the store has no sign of the foreign edit. The 7 surviving the
    // commit proves that nothing was written; a write would have brought back the 2.
    same.replace(same.find('2'), 1, "7");  // as another writer would leave it, same size
    writeFile(dir / kRoot, same);
    ASSERT_TRUE(store.commit(kRoot)) << store.lastError();
    EXPECT_EQ(readFile(dir / kRoot), same) << "the same bytes as read: nothing written";

    // This file is shorter than the one the store knows, so the same commit now has to write
    // although no value changed.
    writeFile(dir / kRoot, "{}\n");
    ASSERT_TRUE(store.commit(kRoot)) << store.lastError();
    EXPECT_EQ(readFile(dir / kRoot), written);
    std::filesystem::remove(dir / kRoot);
    ASSERT_TRUE(store.commit(kRoot)) << store.lastError();
    EXPECT_EQ(readFile(dir / kRoot), written);
    // A real change of value is written even though the length of the text is the same.
    ASSERT_TRUE(store.setInt(kRoot, "Level", 3));
    ASSERT_TRUE(store.commit(kRoot));
    EXPECT_NE(readFile(dir / kRoot).find("\"Level\": 3"), std::string::npos);
}

struct TypedCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the key is
    // passed in and is the case's own name.
    void (*write)(SaveStore&, const char* key);
    SaveValueType type;
    std::string text;
};

// The texts are what read() returns after a round trip through the file. A whole float keeps its
// .0, since a bare 3 would read back as an Int. INT64_MIN is included because its magnitude does
// not fit a positive int64, which breaks a parser that reads the digits first and negates
// afterwards.
const TypedCase kTypedCases[] = {
    {"int", [](SaveStore& s, const char* k) { s.setInt(kRoot, k, -7); }, SaveValueType::Int, "-7"},
    {"int64", [](SaveStore& s, const char* k) { s.setInt(kRoot, k, INT64_MIN); }, SaveValueType::Int,
     "-9223372036854775808"},
    {"float", [](SaveStore& s, const char* k) { s.setFloat(kRoot, k, 0.45f); }, SaveValueType::Float, "0.45"},
    {"whole float", [](SaveStore& s, const char* k) { s.setFloat(kRoot, k, 3.0f); }, SaveValueType::Float,
     "3.0"},
    {"tiny float", [](SaveStore& s, const char* k) { s.setFloat(kRoot, k, 1e-7f); }, SaveValueType::Float,
     "1e-07"},
    {"largest float", [](SaveStore& s, const char* k) { s.setFloat(kRoot, k, FLT_MAX); },
     SaveValueType::Float, "3.4028235e+38"},
    {"string", [](SaveStore& s, const char* k) { s.setString(kRoot, k, "Бабка \"и\" дед\n\t\\"); },
     SaveValueType::String, "Бабка \"и\" дед\n\t\\"},
    {"empty string", [](SaveStore& s, const char* k) { s.setString(kRoot, k, ""); }, SaveValueType::String,
     ""},
    {"bool", [](SaveStore& s, const char* k) { s.setBool(kRoot, k, true); }, SaveValueType::Bool, "true"},
};

TEST(SaveStore, TypedWritesReadBackAsTextInAnotherStore) {
    TempFolder dir;
    {
        SaveStore store(dir.path());
        for (const auto& c : kTypedCases) c.write(store, c.name);
        ASSERT_TRUE(store.commit(kRoot)) << store.lastError();
    }
    // A fresh store has nothing but the file to go by, so the types below must be recovered from
    // the way each value is written.
    SaveStore again(dir.path());
    std::vector<std::string> expectedKeys;
    for (const auto& c : kTypedCases) {
        SCOPED_TRACE(c.name);
        expectedKeys.push_back(c.name);
        EXPECT_TRUE(again.has(kRoot, c.name));
        EXPECT_EQ(again.read(kRoot, c.name), c.text);
        EXPECT_EQ(again.typeOf(kRoot, c.name), c.type);
    }
    EXPECT_EQ(again.keys(kRoot), expectedKeys) << "entries keep the order they were written in";
}

TEST(SaveStore, FloatsReadBackExactly) {
    // These are values where short or careless formatting loses bits: a repeating fraction, the
    // smallest normal and subnormal floats, and the largest float. 16777217 is 2^24 + 1, which a
    // float cannot hold, so the literal is already rounded to 16777216 and that is what must come
    // back.
    const float values[] = {0.45f, 0.05f,   0.1f,         1.0f / 3.0f, 2.95f,
                            -0.0f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX,     16777217.0f};
    TempFolder dir;
    {
        SaveStore store(dir.path());
        for (std::size_t i = 0; i < std::size(values); ++i)
            store.setFloat(kRoot, "f" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.commit(kRoot));
    }
    SaveStore again(dir.path());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        auto text = again.read(kRoot, "f" + std::to_string(i));
        ASSERT_TRUE(text);
        auto back = parseFloat(*text);
        ASSERT_TRUE(back) << *text;
        EXPECT_EQ(*back, values[i]) << *text;
        // -0.0f compares equal to 0.0f, so the sign has to be checked on its own.
        EXPECT_EQ(std::signbit(*back), std::signbit(values[i])) << *text;
    }
}

// Numbers must not follow the device's language: a German phone writes and
// reads 0.45 exactly as any other.
class CommaDecimal : public std::numpunct<char> {
  protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits: a C++ stream under this locale
    // prints 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// glibc finds compiled locales through LOCPATH: where de_DE is not installed,
// it is compiled into a temporary folder from the locale sources, if the
// machine has them, so the C library's own number functions turn German too.
bool compileGermanLocale(const std::filesystem::path& dir) {
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return false;
    const std::string out = (dir / "de_DE.UTF-8").string();
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", out.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    // The child's standard output and error go to /dev/null, so localedef's messages do not mix
    // with the test log.
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns an error number instead of setting
    // errno. The cast is needed because its argv parameter is not declared const.
    int rc = posix_spawnp(&pid, "localedef", &quiet, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    int status = 0;
    // Waiting reaps the child and makes sure it has finished writing before the result is looked
    // for.
    waitpid(pid, &status, 0);
    return std::filesystem::exists(out);  // localedef may warn and still succeed
}

// Turns both the C++ global locale and the C library's locale German for one scope and restores
// them at its end. The two are handled apart because a C++ locale built from a custom facet has no
// name, and installing a nameless one leaves the C locale alone.
class GermanLocale {
  public:
    GermanLocale()
        : previousGlobal_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {
        // A null name only queries the current setting. The answer is copied because later
        // setlocale calls may overwrite the returned string.
        const char* current = std::setlocale(LC_ALL, nullptr);
        previousC_ = current ? current : "C";
        cLocaleSet_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        // Compiling is the fallback for a machine without the locale installed. LOCPATH must be
        // set before the second attempt, as that is when glibc looks for the compiled files.
        if (!cLocaleSet_ && compileGermanLocale(compiled_.path())) {
            ::setenv("LOCPATH", compiled_.path().c_str(), 1);
            cLocaleSet_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
            usedLocPath_ = true;
        }
    }
    ~GermanLocale() {
        // The destructor body runs before the members are destroyed, so the C library has left the
        // compiled locale by the time its folder is deleted.
        std::setlocale(LC_ALL, previousC_.c_str());
        if (usedLocPath_) ::unsetenv("LOCPATH");
        std::locale::global(previousGlobal_);
    }
    // False means that just the C++ half is German; the test still runs then, but covers less.
    bool cLocaleSet() const { return cLocaleSet_; }

  private:
    TempFolder compiled_;
    std::locale previousGlobal_;
    std::string previousC_;
    bool cLocaleSet_ = false;
    bool usedLocPath_ = false;
};

TEST(SaveStore, FloatSurvivesAGermanLocale) {
    TempFolder dir;
    GermanLocale german;
    if (german.cLocaleSet()) {
        ASSERT_EQ(std::localeconv()->decimal_point[0], ',') << "the C library is in a comma locale too";
    }
    {
        SaveStore store(dir.path());
        store.setFloat(kRoot, "Sensitivity", 0.45f);
        store.setInt(kRoot, "Level", 1234567);
        ASSERT_TRUE(store.commit(kRoot)) << store.lastError();
    }
    // Following the locale would give 0,45 and 1.234.567 here, and the comma would also break the
    // JSON.
    EXPECT_EQ(readFile(dir / kRoot), "{\n  \"Sensitivity\": 0.45,\n  \"Level\": 1234567\n}\n");
    SaveStore again(dir.path());
    EXPECT_EQ(again.read(kRoot, "Sensitivity"), "0.45");
    EXPECT_EQ(again.read(kRoot, "Level"), "1234567");
    EXPECT_EQ(parseFloat(*again.read(kRoot, "Sensitivity")), 0.45f);
    if (!german.cLocaleSet())
        GTEST_LOG_(INFO) << "no de_DE.UTF-8 locale to be had; checked the C++ locale only";
}

TEST(SaveStore, DocumentWithoutAKeyLoadsTheOthersAndIsNotRewritten) {
    TempFolder dir;
    // This layout on a single line differs from the one the store writes, so any rewrite would
    // show in the byte comparison at the end.
    const std::string older =
        "{\"Sensitivity\": 1.25, \"Level\": 2, \"Achievement1\": 1, \"Achievement2\": 0, \"Achievement3\": "
        "1}";
    writeFile(dir / kRoot, older);
    SaveStore store(dir.path());
    ASSERT_TRUE(store.exists(kRoot));
    EXPECT_EQ(store.read(kRoot, "Sensitivity"), "1.25");
    EXPECT_EQ(store.read(kRoot, "Level"), "2");
    EXPECT_EQ(store.read(kRoot, "Achievement3"), "1");
    EXPECT_EQ(store.read(kRoot, "Achievement4"), std::nullopt);
    // A key missing from a document that exists is reported by name, while a missing document
    // leaves the error empty.
    EXPECT_NE(store.lastError().find("Achievement4"), std::string::npos) << store.lastError();
    EXPECT_EQ(readFile(dir / kRoot), older);
}

TEST(SaveStore, OverwritingAKeyKeepsItsPlaceAndTakesTheNewType) {
    TempFolder dir;
    SaveStore store(dir.path());
    store.setInt(kRoot, "a", 1);
    store.setInt(kRoot, "b", 2);
    // The second write to a replaces its value and type in place; removing and adding it again
    // would have put it after b.
    store.setString(kRoot, "a", "one");
    ASSERT_TRUE(store.commit(kRoot));
    EXPECT_EQ(readFile(dir / kRoot), "{\n  \"a\": \"one\",\n  \"b\": 2\n}\n");
}

TEST(SaveStore, RefusedValuesLeaveTheDocumentAlone) {
    TempFolder dir;
    SaveStore store(dir.path());
    store.setInt(kRoot, "Level", 3);
    EXPECT_FALSE(store.setFloat(kRoot, "Level", NAN));
    EXPECT_FALSE(store.setFloat(kRoot, "Level", INFINITY));
    // 0xC3 opens a two-byte UTF-8 sequence, but the bracket is not a continuation byte. The 0xFF
    // used as a key below can never occur in UTF-8.
    EXPECT_FALSE(store.setString(kRoot, "Level", "bad \xC3("));
    EXPECT_FALSE(store.setInt(kRoot, "", 1));
    EXPECT_FALSE(store.setInt(kRoot, "\xFF", 1));
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_EQ(store.read(kRoot, "Level"), "3");
    // The refused empty and malformed keys must not have left entries behind.
    EXPECT_EQ(store.keys(kRoot), std::vector<std::string>{"Level"});
}

// The parameter names the step of the commit that is made to fail.
class FailedCommit : public testing::TestWithParam<WriteFault> {};

TEST_P(FailedCommit, LeavesThePreviousDocumentIntact) {
    TempFolder dir;
    SaveStore store(dir.path());
    store.setFloat(kRoot, "Sensitivity", 0.4f);
    store.setInt(kRoot, "Level", 1);
    ASSERT_TRUE(store.commit(kRoot));
    const std::string before = readFile(dir / kRoot);

    // These changes exist in memory alone when the commit fails: the file must keep level 1 while
    // this store goes on answering 3.
    store.setFloat(kRoot, "Sensitivity", 2.5f);
    store.setInt(kRoot, "Level", 3);
    store.failNextCommit(GetParam());
    EXPECT_FALSE(store.commit(kRoot));
    EXPECT_NE(store.lastError().find(kRoot), std::string::npos) << store.lastError();
    EXPECT_EQ(readFile(dir / kRoot), before);
    // A failed commit also clears away its own temporary file.
    EXPECT_FALSE(std::filesystem::exists(dir / "save.txt.tmp"));
    EXPECT_EQ(store.read(kRoot, "Level"), "3") << "the values stay in memory";

    SaveStore reopened(dir.path());
    EXPECT_EQ(reopened.read(kRoot, "Level"), "1");

    // Committing again without setting anything must still write, so the failed attempt may not
    // have marked the document as stored.
    EXPECT_TRUE(store.commit(kRoot)) << "the fault was for one commit only";
    SaveStore later(dir.path());
    EXPECT_EQ(later.read(kRoot, "Level"), "3");
}

INSTANTIATE_TEST_SUITE_P(Step, FailedCommit, testing::Values(WriteFault::Flush, WriteFault::Rename),
                         [](const auto& info) {
                             return info.param == WriteFault::Flush ? "Flush" : "Rename";
                         });

struct CorruptCase {
    const char* name;
    std::string bytes;
    std::string where;  // "save.txt:LINE:" expected in the error
};

const CorruptCase kCorruptCases[] = {
    {"syntax", "{\n  \"Level\": 2,\n  \"Sensitivity\": tru\n}\n", "save.txt:3:"},
    {"truncated", "{\n  \"Level\": 2,\n  \"Sensi", "save.txt:3:"},
    {"empty", "", "save.txt:1:"},
    {"not utf8", "{\n\"Name\": \"Caf\xE9\"\n}", "save.txt:2:"},
    {"array value", "{\"Level\": [2]}", "save.txt:1:"},
    {"null value", "{\"Level\": 2,\n\"Name\": null}", "save.txt:2:"},
    {"key twice", "{\"Level\": 2,\n\"Level\": 3}", "save.txt:2:"},
    {"not an object", "[1, 2]", "save.txt:1:"},
    {"trailing text", "{\"Level\": 2}\n}", "save.txt:2:"},
};

class CorruptDocument : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptDocument, IsKeptAsBadBeforeItIsOverwritten) {
    const auto& c = GetParam();
    TempFolder dir;
    writeFile(dir / kRoot, c.bytes);
    SaveStore store(dir.path());
    // Asked before the first read, while the damaged file is still in its place.
    EXPECT_TRUE(store.exists(kRoot));
    EXPECT_EQ(store.read(kRoot, "Level"), std::nullopt);
    EXPECT_EQ(store.lastError().rfind(c.where, 0), 0u) << store.lastError();
    EXPECT_NE(store.lastError().find("save.txt.bad"), std::string::npos) << store.lastError();
    // The copy exists as soon as the read has failed, before any commit could overwrite the
    // original bytes.
    EXPECT_EQ(readFile(dir / "save.txt.bad"), c.bytes);

    store.setInt(kRoot, "Level", 5);
    ASSERT_TRUE(store.commit(kRoot)) << store.lastError();
    EXPECT_EQ(readFile(dir / "save.txt.bad"), c.bytes);
    EXPECT_EQ(SaveStore(dir.path()).read(kRoot, "Level"), "5");
}

INSTANTIATE_TEST_SUITE_P(Kind, CorruptDocument, testing::ValuesIn(kCorruptCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "not utf8"
    // becomes not_utf8. The cast matters because isalnum is undefined for negative char values.
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST(SaveStore, BadRootNamesAreRefused) {
    // Besides paths, this covers names that end in .tmp or .bad, which the store uses for its own
    // files, as well as control characters, malformed UTF-8 and a name one byte over the limit of
    // 255. The name with a zero byte needs its explicit length; without it the string would end
    // after the a and be acceptable.
    const std::string cases[] = {
        "",
        "a/b",
        "/etc/passwd",
        "..",
        "../save.txt",
        "x/../y",
        "a\\b",
        ".",
        "save..txt",
        "save.tmp",
        "save.txt.bad",
        "tab\tname",
        "\x7f",
        std::string("a\0b", 3),
        "\xC3\x28",
        std::string(256, 'a'),
    };
    TempFolder dir;
    // The store gets a nested folder, so a name that climbed one level up would leave its file in
    // dir, where the entry count below would find it.
    std::filesystem::create_directory(dir / "inner");
    SaveStore store(dir / "inner");
    for (const auto& root : cases) {
        SCOPED_TRACE(testing::PrintToString(root));
        EXPECT_FALSE(SaveStore::isPlainFileName(root));
        EXPECT_FALSE(store.setInt(root, "Level", 1));
        EXPECT_NE(store.lastError().find("refused"), std::string::npos) << store.lastError();
        EXPECT_FALSE(store.commit(root));
        EXPECT_FALSE(store.exists(root));
        EXPECT_EQ(store.read(root, "Level"), std::nullopt);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "inner"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "nothing written outside";
    const std::string accepted[] = {"save.txt", "settings.json", "x",
                                    ".hidden",  "имя",           std::string(255, 'a')};
    for (const auto& ok : accepted) EXPECT_TRUE(SaveStore::isPlainFileName(ok)) << ok;
}

TEST(SaveStore, StrayTemporaryFilesAreRemovedAtStart) {
    TempFolder dir;
    writeFile(dir / "save.txt", "{\"Level\": 4}");
    // A half-written file from an interrupted commit. It must be thrown away, not taken up, so
    // level 4 is what the store reads at the end.
    writeFile(dir / "save.txt.tmp", "{\"Level\": 9");
    writeFile(dir / "settings.json.tmp", "");
    writeFile(dir / "notes.txt", "keep");
    std::filesystem::create_directory(dir / "folder.tmp");
    // The constructor does the cleaning; the checks follow before any document is touched.
    SaveStore store(dir.path());
    EXPECT_FALSE(std::filesystem::exists(dir / "save.txt.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.tmp")) << "only regular files are ours";
    EXPECT_EQ(store.read(kRoot, "Level"), "4");
}

// A link planted where the store writes its temporary file must not send the
// save anywhere else: before the store starts, or while it runs.
TEST(SaveStore, ALinkAtTheTemporaryNameIsNeverFollowed) {
    TempFolder dir, outside;
    std::filesystem::create_directory(dir / "data");
    writeFile(outside / "victim.txt", "precious");
    struct Plant {
        const char* what;
        std::filesystem::path target;
        // Chooses whether the store finds the link when it starts or meets it for the first time
        // during the commit.
        bool afterStart;
    };
    const Plant plants[] = {
        {"dangling link before start", outside / "created.txt", false},
        {"dangling link while running", outside / "created.txt", true},
        {"link to a file while running", outside / "victim.txt", true},
    };
    // Rises with each round so that every commit has a changed document; an unchanged one could be
    // skipped without touching the temporary name.
    int level = 0;
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.what);
        const auto link = dir / "data/save.txt.tmp";
        if (!p.afterStart) std::filesystem::create_symlink(p.target, link);
        SaveStore store(dir / "data");
        if (p.afterStart) std::filesystem::create_symlink(p.target, link);
        ASSERT_TRUE(store.setInt(kRoot, "Level", ++level));
        ASSERT_TRUE(store.commit(kRoot)) << store.lastError();
        EXPECT_EQ(readFile(dir / "data/save.txt"), "{\n  \"Level\": " + std::to_string(level) + "\n}\n");
        EXPECT_FALSE(std::filesystem::exists(outside / "created.txt"));
        EXPECT_EQ(readFile(outside / "victim.txt"), "precious");
        // symlink_status looks at the link itself. A plain exists() follows it and would report
        // false for a dangling link that is still there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    }
}

// Every document set aside is kept beside the earlier ones, up to five; the
// first copies stay, the newest takes the last place.
TEST(SaveStore, SetAsideDocumentsKeepTheEarlierCopies) {
    TempFolder dir;
    for (int i = 1; i <= 7; ++i) {
        writeFile(dir / kRoot, "{\"Level\": " + std::to_string(i));  // cut off, each time another
        // A new store each round starts with no memory of the document, so its first read meets
        // the damaged file and sets it aside.
        SaveStore store(dir.path());
        EXPECT_EQ(store.read(kRoot, "Level"), std::nullopt);
        ASSERT_TRUE(store.setInt(kRoot, "Level", 0) && store.commit(kRoot)) << store.lastError();
    }
    EXPECT_EQ(readFile(dir / "save.txt.bad"), "{\"Level\": 1");
    // Round 1 goes to .bad and rounds 2, 3 and 4 to .bad.1, .bad.2 and .bad.3. Rounds 5, 6 and 7
    // all land in .bad.4, each replacing the one before.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(readFile(dir / ("save.txt.bad." + std::to_string(i))),
                  "{\"Level\": " + std::to_string(i + 1));
    EXPECT_EQ(readFile(dir / "save.txt.bad.4"), "{\"Level\": 7") << "the newest in the last place";
    EXPECT_FALSE(std::filesystem::exists(dir / "save.txt.bad.5"));
    EXPECT_FALSE(SaveStore::isPlainFileName("save.txt.bad.1"));
    EXPECT_FALSE(SaveStore::isPlainFileName("save.txt.bad.12"));
    // Only a numeric ending after .bad is reserved; other endings remain usable as document names.
    EXPECT_TRUE(SaveStore::isPlainFileName("save.txt.bad.x"));
}

TEST(SaveStore, KeepCopyCopiesTheFileAsItIsAndLeavesIt) {
    TempFolder dir;
    // This is well-formed JSON, so the copy is made because it was asked for and not because
    // reading failed.
    const std::string doc = "{\"Level\": 99999999999}";
    writeFile(dir / kRoot, doc);
    writeFile(dir / "save.txt.bad", "older");
    SaveStore store(dir.path());
    // The plain .bad name is taken, so the copy gets the next free one, and the name chosen is
    // returned.
    EXPECT_EQ(store.keepCopy(kRoot), "save.txt.bad.1");
    EXPECT_EQ(readFile(dir / "save.txt.bad.1"), doc);
    EXPECT_EQ(readFile(dir / "save.txt.bad"), "older");
    EXPECT_EQ(readFile(dir / kRoot), doc);
    EXPECT_EQ(store.keepCopy("absent"), std::nullopt);
    EXPECT_NE(store.lastError().find("absent"), std::string::npos);
}

// Builds a document of count keys on one line: a count of 2 gives {"k0": 0,"k1": 0}.
std::string manyKeys(int count) {
    std::string doc = "{";
    for (int i = 0; i < count; ++i) doc += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 0";
    return doc + "}";
}

// A document far past any save's size is refused unread, with the warning
// and the copy of any unreadable one; below the limit a document of many
// keys reads whole, and a key given twice is still found at its end.
TEST(SaveStore, ADocumentPastTheSizeLimitIsSetAsideUnread) {
    TempFolder dir;
    const std::string huge = manyKeys(200000);
    // The two size checks tie the key counts to the limit: 200000 keys make about 2.5 million
    // bytes and 60000 about 0.7 million. If the limit changes, these fail first and show that the
    // counts need adjusting.
    ASSERT_GT(huge.size(), kMaxDocumentBytes);
    writeFile(dir / kRoot, huge);
    {
        SaveStore store(dir.path());
        EXPECT_EQ(store.read(kRoot, "k0"), std::nullopt);
        EXPECT_NE(store.lastError().find("larger than"), std::string::npos) << store.lastError();
        EXPECT_NE(store.lastError().find("save.txt.bad"), std::string::npos) << store.lastError();
    }
    EXPECT_EQ(readFile(dir / "save.txt.bad"), huge);
    // Setting the document aside moved it, so the name is free for the next part of the test.
    EXPECT_FALSE(std::filesystem::exists(dir / kRoot));

    const std::string many = manyKeys(60000);
    // The 20 spare bytes cover the extra key appended further down, so that document is refused
    // for its duplicate and not for its size.
    ASSERT_LT(many.size() + 20, kMaxDocumentBytes);
    writeFile(dir / kRoot, many);
    {
        SaveStore store(dir.path());
        EXPECT_EQ(store.keys(kRoot).size(), 60000u) << store.lastError();
        EXPECT_EQ(store.read(kRoot, "k59999"), "0");
    }
    // Drops the closing brace, appends a second k3 and closes the object again.
    writeFile(dir / kRoot, many.substr(0, many.size() - 1) + ",\"k3\": 1}");
    SaveStore store(dir.path());
    // One duplicate makes the whole document unreadable, including keys that were given once.
    EXPECT_EQ(store.read(kRoot, "k0"), std::nullopt);
    EXPECT_NE(store.lastError().find("\"k3\" given twice"), std::string::npos) << store.lastError();
}

// A pipe under a document's name is a fault to report, not a read to wait
// on for ever; a save replaces it.
TEST(SaveStore, ADocumentThatIsNoFileIsAFaultNotAWait) {
    TempFolder dir;
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // A store that did not check the file type would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / kRoot).c_str(), 0600), 0);
    SaveStore store(dir.path());
    EXPECT_EQ(store.read(kRoot, "Level"), std::nullopt);
    EXPECT_NE(store.lastError().find("not a regular file"), std::string::npos) << store.lastError();
}

TEST(SaveStore, RootsAreSeparateDocuments) {
    TempFolder dir;
    SaveStore store(dir.path());
    store.setInt("one", "k", 1);
    store.setInt("two", "k", 2);
    ASSERT_TRUE(store.commit("one"));
    EXPECT_TRUE(store.exists("one"));
    // Committing one root writes that root alone; the value of the other can still be read from
    // memory.
    EXPECT_FALSE(store.exists("two"));
    EXPECT_EQ(store.read("two", "k"), "2");
    EXPECT_EQ(SaveStore(dir.path()).read("one", "k"), "1");
}

}  // namespace
}  // namespace hh
