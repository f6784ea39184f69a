#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FixtureRoom.h"
#include "Support.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextRaster.h"

namespace hh::render {
namespace {

using namespace testing;

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override { window_ = openHiddenWindow(); }
    Renderer& renderer() { return window_->renderer(); }
    std::unique_ptr<Window> window_;
};

// A missing glyph would draw as a box: the one face must cover every language.
TEST_F(TextTest, FontCoversEveryLanguage) {
    auto& raster = static_cast<gl::GlRenderer&>(renderer()).textRaster();
    for (const auto& lang : fixture::languages())
        EXPECT_EQ(raster.firstMissingGlyph(lang.text), 0u) << lang.name;
    EXPECT_EQ(raster.firstMissingGlyph("获得道具，想想能用在哪 "), 0u);
    EXPECT_EQ(raster.firstMissingGlyph("ab\xF0\x9F\x82\xA0"), U'\U0001F0A0')
        << "a playing card is not in the face";
}

// Every text the game ships, in every language: a message file read whole,
// keys and all, so no message can hide a glyph the face lacks.
TEST_F(TextTest, FontCoversEveryShippedMessage) {
    auto& raster = static_cast<gl::GlRenderer&>(renderer()).textRaster();
    const std::filesystem::path texts = std::filesystem::path(HH_SOURCE_DIR) / "assets/texts";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(texts)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(all.empty()) << entry.path();
        EXPECT_EQ(raster.firstMissingGlyph(all), 0u) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 7) << "one file per language";
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a\xC3\xBC", U"aü"},
        {"\xE9\x8D\xB5", U"鍵"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},                      // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xFF"
         "a",
         U"\uFFFDa"},
    };
    for (const Case& c : cases) EXPECT_EQ(gl::decodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(TextTest, WrapBreaksLinesForSpacedAndUnspacedScripts) {
    for (const char* text : {"Find the key and open the door before they come back",
                             "找到钥匙打开大门在他们回来之前逃出这座房子"}) {
        Vec2 one = renderer().measureText(text, 24, 0);
        Vec2 wrapped = renderer().measureText(text, 24, 200);
        EXPECT_GT(one.x, 400) << text;
        EXPECT_LE(wrapped.x, 200) << text;
        EXPECT_GE(wrapped.y, 2.5f * one.y) << text << " should take three lines or more";
    }
    EXPECT_GT(renderer().measureText("a\nb", 24, 0).y, 1.8f * renderer().measureText("a", 24, 0).y);
    EXPECT_EQ(renderer().measureText("", 24, 0).x, 0);
}

// Lines of Chinese and Japanese as they are set: never begun by a closing
// mark nor ended by an opening bracket; spaced text still breaks at its
// spaces only. Every character 10 pixels wide.
TEST(LineBreakTest, NoLineBeginsWithClosingPunctuation) {
    struct Case {
        std::u32string_view text;
        int width;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        // cut where the line fills, "，" would begin the second line
        {U"找到钥匙，打开大门。", 40, {U"找到钥", U"匙，打开", U"大门。"}},
        {U"想尽一切办法逃离。", 80, {U"想尽一切办法逃", U"离。"}},
        // "」" may not begin a line, "「" may not end one
        {U"他说「快跑」然后", 30, {U"他说", U"「快", U"跑」然", U"后"}},
        // nor a small kana
        {U"お祖母ちゃんがいる。", 40, {U"お祖母", U"ちゃんが", U"いる。"}},
        // spaced text: at its spaces, the spaces dropped
        {U"Find the key", 60, {U"Find", U"the", U"key"}},
        // a Latin name inside Chinese stays whole
        {U"找到 Mabbie 了", 80, {U"找到", U"Mabbie 了"}},
        // nowhere to break: cut where it fills, a closing mark kept off the
        // start of the next line
        {U"。。。。", 20, {U"。", U"。", U"。。"}},
        {U"", 40, {U""}},
    };
    auto width = [](std::u32string_view line) { return 10 * int(line.size()); };
    for (const Case& c : cases)
        EXPECT_EQ(gl::breakLines(c.text, c.width, width), c.lines) << gl::encodeUtf8(c.text);
}

// The same through the raster: a Chinese message that would put "。" alone
// on its second line carries the character before it down too, so that the
// second line holds two glyphs' worth of ink.
TEST_F(TextTest, WrappedChineseKeepsItsClosingMarkOnTheLine) {
    auto& raster = static_cast<gl::GlRenderer&>(renderer()).textRaster();
    const std::string text = "找到钥匙打开大门在他们回来之前逃出这座房子。";
    const int wrap = int(renderer().measureText(text, 24, 0).x) - 12;  // all but the final mark
    const int line = raster.lineHeight(24);
    int secondLineInk = 0;
    raster.rasterize(text, 24, wrap, HAlign::Left, [&](const gl::CoverageView& v) {
        EXPECT_LE(v.width, wrap);
        ASSERT_GE(v.height, 2 * line - 2) << "two lines";
        for (int y = line; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x)
                if (v.pixels[y * v.pitch + x] > 64) secondLineInk = std::max(secondLineInk, x + 1);
    });
    EXPECT_GT(secondLineInk, 30) << "the second line begins with 子, not with 。";
}

TEST_F(TextTest, LabelTexturesAreMadeOnceAndDroppedWhenNoLongerDrawn) {
    auto frameWith = [](std::vector<UiLabel> labels) {
        RenderFrame f;
        for (auto& l : labels) f.ui.push_back(l);
        return f;
    };
    const UiLabel hello{{10, 10, 300, 40}, "Привет", 24, {1, 1, 1, 1}};
    UiLabel helloCentred = hello;
    helloCentred.align = HAlign::Center;
    UiLabel helloRecoloured = hello;
    helloRecoloured.color = {1, 0, 0, 1};
    helloRecoloured.rect.y = 300;

    const auto start = renderer().stats().textRasterized;
    renderer().render(frameWith({hello}));
    renderer().render(frameWith({hello, helloRecoloured}));
    EXPECT_EQ(renderer().stats().textRasterized, start + 1) << "colour and place do not make a new texture";
    renderer().render(frameWith({hello, helloCentred}));
    EXPECT_EQ(renderer().stats().textRasterized, start + 2)
        << "alignment changes the texture of wrapped text";
    EXPECT_EQ(renderer().stats().textCacheEntries, 2u);

    const UiLabel other{{10, 10, 300, 40}, "Hallo", 24, {1, 1, 1, 1}};
    for (int i = 0; i < 200; ++i) renderer().render(frameWith({other}));
    EXPECT_EQ(renderer().stats().textCacheEntries, 1u) << "textures unused for many frames are dropped";
    renderer().render(frameWith({hello}));
    EXPECT_EQ(renderer().stats().textRasterized, start + 4);
}

TEST_F(TextTest, WorldTextFacesTheCameraUnmirrored) {
    // An "L" has its upright on the left of its foot; mirrored it would be on the right.
    RenderFrame frame;
    Camera cam;
    Text3D text;
    text.world = Mat4::trs({0, 0, 3}, {}, {1, 1, 1});
    text.text = "L";
    text.characterSize = 1.0f;
    text.color = {1, 1, 1, 1};
    cam.texts.push_back(text);
    frame.cameras.push_back(cam);
    renderer().render(frame);
    Image image = renderer().readPixels();
    renderer().saveScreenshot(shotPath("world-text").string(), nullptr);
    auto light = [](Rgb c) { return brightness(c) > 128; };
    int tallest = 0, tallestColumn = 0;
    double sumX = 0, lit = 0;
    for (int x = 0; x < image.width; ++x) {
        int column = countPixels(image, {float(x), 0, 1, float(image.height)}, light);
        sumX += double(x) * column;
        lit += column;
        if (column > tallest) tallest = column, tallestColumn = x;
    }
    ASSERT_GT(lit, 1000);
    EXPECT_LT(tallestColumn, sumX / lit) << "the upright is left of the letter's middle";
    int topHalf = countPixels(image, {0, 0, 1280, 360}, light),
        bottomHalf = countPixels(image, {0, 360, 1280, 360}, light);
    EXPECT_GT(bottomHalf, topHalf) << "the foot is at the bottom";

    // From behind, the text is not drawn.
    frame.cameras[0].rotation = Quat::euler({0, 180, 0});
    frame.cameras[0].position = {0, 0, 6};
    renderer().render(frame);
    EXPECT_EQ(countPixels(renderer().readPixels(), {0, 0, 1280, 720}, light), 0);
}

}  // namespace
}  // namespace hh::render
