// Colours as scene data writes them: long and short hex codes, lists, and the
// message a wrong one gives.
#include <gtest/gtest.h>

#include "platform/core/Reflect.h"

namespace hh::test {
namespace {

// Parses short JSON texts and hands them to detail::setValue, which fills a Color and returns an
// empty string on success or a message on failure. One test checks the channels, the other the
// wording of the message. A short code doubles each digit, so the 8 in "#f80" reads as 88 hex, 136
// / 255, while "#ff8000" gives 128 / 255. Alpha is 1 when left out.
TEST(ColorValue, HexCodesAndListsReadAsTheSameColour) {
    struct Case {
        const char* json;
        Color want;
    } cases[] = {
        {R"("#ff8000")", {1, 128 / 255.0f, 0, 1}},  {R"("#ff800080")", {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {R"("#f80")", {1, 136 / 255.0f, 0, 1}},     {R"("#f808")", {1, 136 / 255.0f, 0, 136 / 255.0f}},
        {R"([0.5, 0.25, 1])", {0.5f, 0.25f, 1, 1}}, {R"([0.5, 0.25, 1, 0.5])", {0.5f, 0.25f, 1, 0.5f}},
    };
    for (auto& c : cases) {
        Color got{};
        EXPECT_EQ(detail::setValue(got, Json::parse(c.json)), "") << c.json;
        EXPECT_NEAR(got.r, c.want.r, 1e-6) << c.json;
        EXPECT_NEAR(got.g, c.want.g, 1e-6) << c.json;
        EXPECT_NEAR(got.b, c.want.b, 1e-6) << c.json;
        EXPECT_NEAR(got.a, c.want.a, 1e-6) << c.json;
    }
}

TEST(ColorValue, MalformedColoursAreRefusedWithWhatWasFound) {
    // Covers a wrong digit count, digits outside hex, a colour name, a list too short and a plain
    // number. Only fragments of the message are compared, so the rest may be reworded.
    for (const char* bad : {R"("#88")", R"("#ggg")", R"("red")", R"([1, 2])", R"(5)"}) {
        Color got{};
        std::string err = detail::setValue(got, Json::parse(bad));
        EXPECT_NE(err.find("expected a colour"), std::string::npos) << bad;
        EXPECT_NE(err.find("found"), std::string::npos) << bad;
    }
}

}  // namespace
}  // namespace hh::test
