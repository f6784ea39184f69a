// png_check FILE [X Y W H MIN_TEXT_PIXELS]...
// Fails (exit 1) when the picture is blank (almost no variation), or when a
// given rect holds fewer bright, text-like pixels than asked for.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Decodes the PNG into packed RGB and judges it by brightness alone: the spread over every second
// pixel of every second row decides whether the picture is blank, then each rect is scanned pixel
// by pixel for bright ones. The first failure ends the run with its message. Bad arguments exit
// with 2, and success prints the deviation.
int main(int argc, char** argv) {
    if (argc < 2 || (argc - 2) % 5 != 0) {
        std::fprintf(stderr, "usage: png_check FILE [X Y W H MIN]...\n");
        return 2;
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, argv[1])) {
        std::fprintf(stderr, "%s: %s\n", argv[1], img.message);
        return 1;
    }
    // Must be set between the two libpng calls: it makes the finish call convert to three bytes a
    // pixel, and both PNG_IMAGE_SIZE and the stride in lum rest on that.
    img.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], img.message);
        return 1;
    }
    int w = static_cast<int>(img.width), h = static_cast<int>(img.height);
    auto lum = [&](int x, int y) {
        const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
        return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    };
    double sum = 0, sq = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            double l = lum(x, y);
            sum += l;
            sq += l * l;
        }
    double n = (w / 2.0) * (h / 2.0);
    // Mean of squares minus square of mean. Rounding can take a flat picture slightly below zero,
    // where sqrt gives NaN, and NaN < 4 is false.
    double stddev = std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
    if (stddev < 4) {
        std::fprintf(stderr, "%s: the picture is blank (deviation %.1f)\n", argv[1], stddev);
        return 1;
    }
    for (int i = 2; i + 4 < argc; i += 5) {
        int rx = std::atoi(argv[i]), ry = std::atoi(argv[i + 1]), rw = std::atoi(argv[i + 2]),
            rh = std::atoi(argv[i + 3]);
        int want = std::atoi(argv[i + 4]), bright = 0;
        for (int y = ry; y < ry + rh && y < h; ++y)
            for (int x = rx; x < rx + rw && x < w; ++x)
                if (lum(x, y) > 160) ++bright;
        if (bright < want) {
            std::fprintf(stderr, "%s: rect %d,%d %dx%d has %d text pixels, wanted %d\n", argv[1], rx, ry, rw,
                         rh, bright, want);
            return 1;
        }
    }
    std::printf("%s: ok (deviation %.1f)\n", argv[1], stddev);
    return 0;
}
