/*
 * Writes and reads 8-bit RGBA PNG pictures through libpng, row by row from the top. Both functions
 * follow one path: open the file, create libpng's two structs, set the jump point for its errors,
 * then move the header and the rows. FileHandle closes the file on each return, while the libpng
 * structs are destroyed by hand on each way out. Trouble with the file itself is reported from
 * errno, and trouble with the picture or libpng through pngFailure.
 */
#include "Platform/Backends/PngFile.h"

#include "Platform/Base/TextFormat.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace tavro::platform {
namespace {

// Called by unique_ptr only for a non-null file, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

Failure pngFailure(const char* operation, const std::string& path) {
    Outcome<std::string> text = formatText("%s %s: not a valid 8-bit RGBA PNG", {operation, path});
    return Failure{0, text ? text.value() : path};
}

} // namespace

Status writePngFile(const std::string& path, const PixelImage& image) {
    // Checked before the file is opened, since "wb" empties an existing file: a bad picture leaves
    // the old one as it was. A 2 x 2 picture must hold exactly 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        return pngFailure("writing", path);
    }
    FileHandle file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return systemFailure(errno, "writing", path);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Reached with png null or only info null; the destroy call takes either.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return pngFailure("writing", path);
    }
    // libpng reports an error by jumping back here, where setjmp then returns non-zero. It must be
    // set before the calls below, which have no other way to report one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return pngFailure("writing", path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // Rows lie without padding: at width 3, row 2 starts at byte 2 * 3 * 4 = 24.
        png_write_row(png, image.rgba.data() +
                               static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Part of the output may still sit in the stream's buffer, so a full disk can first show here;
    // the closer's fclose result is not looked at.
    if (std::fflush(file.get()) != 0) {
        return systemFailure(errno, "writing", path);
    }
    return {};
}

Outcome<PixelImage> readPngFile(const std::string& path) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return systemFailure(errno, "reading", path);
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return pngFailure("reading", path);
    }
    PixelImage image;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return pngFailure("reading", path);
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // No conversion is asked of libpng, so other depths and colour types are refused. That keeps a
    // row at width * 4 bytes, which the buffer and the row offsets below count on.
    if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGBA) {
        png_destroy_read_struct(&png, &info, nullptr);
        return pngFailure("reading", path);
    }
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        png_read_row(
            png, image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4,
            nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

} // namespace tavro::platform
