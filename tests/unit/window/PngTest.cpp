/*
 * Writes small images as PNG files, reads them back, and makes both directions fail on purpose. A
 * failure has to return false and put the path in the error text.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "Support.h"
#include "platform/render/gl/Png.h"

namespace hh::render::gl {
namespace {

TEST(PngTest, WritesRowsTopFirstAndReadsThemBack) {
    Image image;
    image.width = 3;
    image.height = 2;
    // The translucent and fully clear pixels must come back with their colours intact, so alpha
    // may not be multiplied in.
    image.rgba = {255, 0, 0, 255, 0,  255, 0,  255, 0,   0,   255, 255,  // top row
                  9,   9, 9, 255, 80, 80,  80, 128, 255, 255, 255, 0};
    std::string path = testing::shotPath("png-roundtrip").string(), error;
    ASSERT_TRUE(writePng(path, image, &error)) << error;
    // The name with .tmp added must not be left behind after a successful write.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    Image back;
    ASSERT_TRUE(readPng(path, &back, &error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(PngTest, FailuresNameTheFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hh-png-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern names the real folder only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string notPng = (dir / "not.png").string();
    std::ofstream(notPng) << "plain text";
    Image tiny{1, 1, {1, 2, 3, 4}};
    struct Case {
        const char* what;
        std::string path;
        bool write;
        Image image;
    };
    // 2 x 2 pixels at 4 bytes each need 16, so 3 must be refused, as must an image of no size.
    const Case cases[] = {
        {"folder missing", (dir / "missing" / "shot.png").string(), true, tiny},
        {"no pixels", (dir / "empty.png").string(), true, Image{}},
        {"wrong pixel count", (dir / "short.png").string(), true, Image{2, 2, {1, 2, 3}}},
        {"no such file", (dir / "absent.png").string(), false, {}},
        {"not a PNG", notPng, false, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        Image out;
        bool ok = c.write ? writePng(c.path, c.image, &error) : readPng(c.path, &out, &error);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(error.find(c.path), std::string::npos) << c.what << ": " << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hh::render::gl
