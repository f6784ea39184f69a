// The asset sources: plain folders, the packed archive and SDL's RWops give
// the same bytes for the same paths, refuse paths that leave their folders,
// and name the file and the place when an archive is damaged.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "platform/assets/FolderAssets.h"
#include "platform/assets/PackedAssets.h"
#include "platform/assets/sdl/SdlAssets.h"

namespace fs = std::filesystem;
using namespace hh::assets;

namespace {

// A temporary folder that lasts as long as its object. It must not be copied, since the first copy
// destroyed would delete the folder under the other.
class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "hh-assets-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Folder() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // Creates the folders on the way to the file. Binary mode keeps line ends as given, which
    // kBinary depends on.
    void write(const std::string& rel, const std::string& bytes) const {
        fs::create_directories((path_ / rel).parent_path());
        std::ofstream(path_ / rel, std::ios::binary) << bytes;
    }

  private:
    fs::path path_;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes a text file could not hold, so a reader that stops at a NUL or
// translates line ends is caught.
const std::string kBinary(
    "\x00\x01\r\n\xff"
    "end",
    8);

class AssetsTest : public testing::Test {
  protected:
    // "scenes/main.json" is in both folders with different text, so a read shows which one was
    // searched first. "scenes/other.json" is only in the second, so finding it shows that the
    // search goes on.
    void SetUp() override {
        first.write("scenes/main.json", "{\"first\": true}");
        first.write("texts/English.json", "{}");
        second.write("scenes/main.json", "{\"second\": true}");
        second.write("scenes/other.json", "other");
        fonts.write("face.ttc", kBinary);
    }
    // The order of the mounts is the order of the search: the first folder hides a file of the
    // same path in the second.
    FolderAssets folders() const {
        return FolderAssets(std::vector<FolderAssets::Mount>{
            {"", first.path()}, {"", second.path()}, {"fonts/", fonts.path()}});
    }
    // The same assets packed; returns the archive's file.
    fs::path pack() const {
        std::vector<PackInput> in;
        std::string error;
        // Only the first folder is collected whole. Collecting the second too would give
        // "scenes/main.json" twice, which writePack refuses, so its other file is added by hand.
        EXPECT_TRUE(collectFolder(first.path(), "", in, error)) << error;
        in.push_back({"scenes/other.json", "other"});
        in.push_back({"fonts/face.ttc", kBinary});
        fs::path file = out.path() / "game.pak";
        EXPECT_TRUE(writePack(file, in, error)) << error;
        return file;
    }

    // The archive is written to out, which is not mounted, so it never turns up in the folders'
    // listings.
    Folder first, second, fonts, out;
};

TEST_F(AssetsTest, FoldersAreSearchedInOrderAndMountedUnderTheirPrefix) {
    FolderAssets a = folders();
    std::string error;
    // A failed read becomes "?", which matches none of the expected texts, so it shows as a plain
    // mismatch.
    EXPECT_EQ(a.read("scenes/main.json", error).value_or("?"), "{\"first\": true}");
    EXPECT_EQ(a.read("scenes/other.json", error).value_or("?"), "other");
    EXPECT_EQ(a.read("fonts/face.ttc", error).value_or("?"), kBinary);
    EXPECT_FALSE(a.exists("face.ttc"));  // only under its prefix
    EXPECT_EQ(a.describe("scenes/other.json"), (second.path() / "scenes/other.json").string());
    EXPECT_FALSE(a.read("scenes/none.json", error));
    EXPECT_NE(error.find("scenes/none.json: not found in"), std::string::npos) << error;
}

TEST_F(AssetsTest, ThePackHoldsWhatTheFoldersHold) {
    std::string error;
    auto p = PackedAssets::open(pack(), error);
    ASSERT_TRUE(p) << error;
    FolderAssets f = folders();
    // The paths come back sorted, not in the order they were packed: the font went in last and is
    // listed first.
    EXPECT_EQ(p->paths(), (std::vector<std::string>{"fonts/face.ttc", "scenes/main.json", "scenes/other.json",
                                                    "texts/English.json"}));
    for (const std::string& path : p->paths()) {
        EXPECT_TRUE(p->exists(path));
        // The two fallbacks differ on purpose: if both reads failed, equal ones would compare as
        // the same bytes.
        EXPECT_EQ(p->read(path, error).value_or("?"), f.read(path, error).value_or("!")) << path;
    }
    EXPECT_FALSE(p->exists("scenes/none.json"));
    EXPECT_EQ(p->describe("scenes/main.json"), (out.path() / "game.pak").string() + ":scenes/main.json");
}

TEST_F(AssetsTest, FoldersAndThePackListTheSameAssetsBelowAFolder) {
    std::string error;
    auto p = PackedAssets::open(pack(), error);
    ASSERT_TRUE(p) << error;
    FolderAssets f = folders();
    const std::vector<std::string> scenes{"scenes/main.json", "scenes/other.json"};
    EXPECT_EQ(f.list("scenes/"), scenes);  // each once, from whichever folder has it
    EXPECT_EQ(p->list("scenes/"), scenes);
    EXPECT_EQ(f.list("fonts/"), (std::vector<std::string>{"fonts/face.ttc"}));  // a mount under its prefix
    EXPECT_EQ(p->list("fonts/"), (std::vector<std::string>{"fonts/face.ttc"}));
    EXPECT_TRUE(f.list("sounds/").empty());
    EXPECT_TRUE(p->list("sounds/").empty());
    EXPECT_EQ(f.list(""), p->list(""));
    EXPECT_TRUE(NoAssets().list("").empty());
}

TEST_F(AssetsTest, RwopsReadTheSameBytesAsTheFolder) {
    auto rw = createSdlAssets(first.path().string() + "/");
    FolderAssets f({first.path()});
    std::string error;
    // This source has a single root, so the font is written there too. It is added after both
    // sources were made, so neither may rely on a listing taken at the start.
    first.write("fonts/face.ttc", kBinary);
    for (const char* path : {"scenes/main.json", "texts/English.json", "fonts/face.ttc"}) {
        EXPECT_TRUE(rw->exists(path)) << path;
        EXPECT_EQ(rw->read(path, error).value_or("?"), f.read(path, error).value_or("!")) << path;
    }
    EXPECT_FALSE(rw->exists("scenes/none.json"));
    EXPECT_FALSE(rw->read("scenes/none.json", error));
    EXPECT_NE(error.find("scenes/none.json"), std::string::npos) << error;
}

TEST_F(AssetsTest, PathsThatLeaveTheirFoldersAreRefusedByEverySource) {
    // A real file just outside the folder, which the first two bad paths lead to. Without it they
    // would fail simply because nothing is there.
    first.write("../escaped.json", "outside");
    std::string error;
    auto p = PackedAssets::open(pack(), error);
    ASSERT_TRUE(p) << error;
    FolderAssets f = folders();
    auto rw = createSdlAssets(first.path().string() + "/");
    const AssetSource* sources[] = {&f, p.get(), rw.get()};
    // Some of these name an existing asset in another spelling, such as "scenes//main.json" and
    // "./scenes/main.json". The file system would open them, so the refusal has to come from a
    // check of the path itself.
    for (const char* bad : {"../escaped.json", "scenes/../../escaped.json", "/etc/passwd",
                            "scenes\\main.json", "", "scenes//main.json", "./scenes/main.json"})
        for (const AssetSource* s : sources) {
            EXPECT_FALSE(s->exists(bad)) << bad;
            EXPECT_FALSE(s->read(bad, error)) << bad;
        }
}

TEST_F(AssetsTest, TheWriterRefusesPathsTwiceAndPathsThatAreNotPlain) {
    std::string error;
    EXPECT_FALSE(writePack(out.path() / "a.pak", {{"a.json", "1"}, {"a.json", "2"}}, error));
    EXPECT_NE(error.find("\"a.json\" is given twice"), std::string::npos) << error;
    EXPECT_FALSE(writePack(out.path() / "b.pak", {{"../a.json", "1"}}, error));
    EXPECT_NE(error.find("not a plain asset path"), std::string::npos) << error;
    // A refused list leaves no archive behind, not even a partial one.
    EXPECT_FALSE(fs::exists(out.path() / "a.pak"));
    EXPECT_FALSE(fs::exists(out.path() / "b.pak"));
}

// A damaged archive: each case changes the bytes of a good one and names
// what the error must say.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table may capture nothing. It gets the whole
    // file's bytes and may change their number.
    void (*change)(std::string& bytes);
    const char* openError;  // null: it opens, and reading an asset fails
};

// The last row keeps the file's length, so the index still fits and only the contents are wrong.
// The last asset is the two bytes "{}", so the byte changed is its "{" (0x7b), which becomes "["
// (0x5b). Cutting 3 bytes takes that asset away entirely, and the index then points past the end.
const Damage kDamages[] = {
    {"empty", [](std::string& b) { b.clear(); }, "not an asset archive"},
    {"another format", [](std::string& b) { b[0] = 'X'; }, "not an asset archive"},
    {"a later version", [](std::string& b) { b[6] = '\x02'; }, "not an asset archive"},
    {"cut in the index", [](std::string& b) { b.resize(20); }, "at byte 16: the index ends early"},
    {"a huge count", [](std::string& b) { b[11] = '\x7f'; }, "at byte 12: an index of"},
    {"cut in the data", [](std::string& b) { b.resize(b.size() - 3); }, "lies past the end of the file"},
    {"a flipped byte", [](std::string& b) { b[b.size() - 2] ^= 0x20; }, nullptr},
};

class DamagedPack : public AssetsTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedPack, SaysWhereWithoutCrashing) {
    fs::path file = pack();
    std::string bytes = slurp(file);
    GetParam().change(bytes);
    // The stream is a temporary, closed at the end of this statement, so the changed bytes are in
    // the file before it is opened below.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::string error;
    auto p = PackedAssets::open(file, error);
    if (GetParam().openError) {
        EXPECT_FALSE(p);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(GetParam().openError), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(p) << error;
    // The last asset's bytes end the file.
    EXPECT_FALSE(p->read("texts/English.json", error));
    EXPECT_NE(error.find("game.pak:texts/English.json: damaged"), std::string::npos) << error;
    // The damage stays with its asset: contents are checked when read, one asset at a time, so the
    // others can still be used.
    EXPECT_TRUE(p->read("scenes/main.json", error)) << error;
}

// Test names may hold only letters, digits and underscores, so "cut in the index" becomes
// "cut_in_the_index".
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPack, testing::ValuesIn(kDamages), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// The nine digits are the customary check input for CRC-32. No bytes give 0, because the starting
// value and the final inversion cancel out.
TEST(Crc32, MatchesTheKnownCheckValue) {
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
}

}  // namespace
