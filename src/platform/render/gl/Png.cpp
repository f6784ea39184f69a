/*
 * Saves an Image as a PNG and loads one back through libpng, with every failure turned into a
 * false return and a message. writePng checks the image, has writePngFile fill a temporary file,
 * then renames it over the target. readPng checks the signature, has libpng convert the pixels to
 * RGBA and hands the image over only once it is complete. In both directions a libpng error runs
 * through onPngError, which keeps the text in an ErrorSink on the caller's stack and jumps back to
 * that caller's setjmp.
 */
#include "platform/render/gl/Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace hh::render::gl {
namespace {

// The result of fclose is lost here, which is why writePngFile closes its file by hand on success.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp; its message is kept here for ours.
struct ErrorSink {
    char message[256] = "unknown libpng error";
};

void onPngError(png_structp png, png_const_charp msg) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    // A longer message is cut to 255 characters and a terminator.
    std::snprintf(sink->message, sizeof sink->message, "%s", msg);
    // libpng requires that its error handler never returns, so control goes back to the setjmp.
    png_longjmp(png, 1);
}
// An empty handler keeps warnings quiet; with a null one libpng would print them to stderr.
void onPngWarning(png_structp, png_const_charp) {}

bool fail(std::string* error, const std::string& path, const std::string& what) {
    if (error) *error = path + ": " + what;
    return false;
}

// Error messages here leave out the path; writePng adds the real one.
bool writePngFile(const std::string& path, const Image& image, std::string* error) {
    auto failed = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return failed(std::string("cannot open for writing: ") + std::strerror(errno));

    ErrorSink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both allocations, as info is also null when png could not be made.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return failed("out of memory");
    }
    // Returns 0 when first called and nonzero after a jump from onPngError. png and info are not
    // assigned after this point, so they still hold good for the clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return failed(sink.message);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.pixel(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only now, so a full disk can first show here or in the
    // close below.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
        return failed(std::string("write failed: ") + std::strerror(errno));
    // release() gives up ownership first, otherwise FileCloser would close the file a second time.
    if (std::fclose(file.release()) != 0) return failed(std::string("write failed: ") + std::strerror(errno));
    return true;
}

}  // namespace

bool writePng(const std::string& path, const Image& image, std::string* error) {
    // libpng reads whole rows by pointer, so the buffer must match the size exactly: 2 by 3 pixels
    // need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * image.height * 4)
        return fail(error, path, "image has no pixels or the wrong number of them");
    // Written beside the target and renamed over it, so a failed write never
    // leaves a truncated image under the real name.
    const std::string temp = path + ".tmp";
    // The file is closed by the time this returns, before it is removed or renamed.
    if (!writePngFile(temp, image, error)) {
        std::remove(temp.c_str());
        if (error) *error = path + ": " + *error;
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved at once because std::remove may change errno.
        int e = errno;
        std::remove(temp.c_str());
        return fail(error, path, std::string("cannot replace: ") + std::strerror(e));
    }
    return true;
}

bool readPng(const std::string& path, Image* image, std::string* error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail(error, path, std::string("cannot open: ") + std::strerror(errno));
    png_byte signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return fail(error, path, "not a PNG file");

    ErrorSink sink;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail(error, path, "out of memory");
    }
    // Filled on the heap: a local changed between setjmp and longjmp is indeterminate.
    auto out = std::make_unique<Image>();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail(error, path, sink.message);
    }
    png_init_io(png, file.get());
    // The signature check has already consumed these 8 bytes, so libpng must not look for them
    // again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // Together these bring other layouts to four 8-bit channels: palette and low-bit grey are
    // expanded, 16-bit samples cut to 8, grey spread over RGB, and opaque alpha added where there
    // is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    out->width = int(png_get_image_width(png, info));
    out->height = int(png_get_image_height(png, info));
    // Row size after the conversions, so 100 pixels must give 400 bytes; anything else would not
    // fit the rows allocated below. png_error jumps to the setjmp above.
    if (png_get_rowbytes(png, info) != std::size_t(out->width) * 4)
        png_error(png, "unsupported pixel layout");
    out->rgba.resize(std::size_t(out->width) * out->height * 4);
    for (int y = 0; y < out->height; ++y)
        png_read_row(png, &out->rgba[std::size_t(y) * out->width * 4], nullptr);
    png_read_end(png, nullptr);
    // Up to here the caller's image is untouched, so a failed read leaves it as it was.
    png_destroy_read_struct(&png, &info, nullptr);
    *image = std::move(*out);
    return true;
}

}  // namespace hh::render::gl
