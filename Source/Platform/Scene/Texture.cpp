/*
 * Converts between PNG data and RGBA8 textures through libpng's simplified API. loadPngFile reads
 * a file within the size limit and passes its bytes to decodePng, which checks the dimensions,
 * decodes and wraps the pixels in a Texture; encodePng goes the other way in memory. Errors come
 * back as Failure values that normally name the image.
 */
#include "Platform/Scene/Texture.h"

#include "Platform/Base/FileOperations.h"
#include "Platform/Base/TextFormat.h"

#include <png.h>

#include <utility>

namespace tavro::platform {
namespace {

constexpr std::size_t kBytesPerPixel = 4;

Failure pngFailure(FormatPattern pattern, const std::string& name, std::string_view reason) {
    Outcome<std::string> message = formatText(pattern, {name, reason});
    // If the message itself cannot be formatted, the bare reason is used instead.
    return Failure{0, message ? message.value() : std::string(reason)};
}

Failure readFailure(const std::string& name, std::string_view reason) {
    return pngFailure("The image %s could not be read: %s.", name, reason);
}

} // namespace

Texture::Texture(std::string name, std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {
    // Widening before multiplying keeps the product out of 32-bit arithmetic, where 65536 x 65536
    // would wrap to 0.
    rgba_.resize(std::size_t{width_} * height_ * kBytesPerPixel, 0);
}

// The caller keeps x below the width and y below the height. In an image 10 wide, pixel (3, 2)
// starts at byte (2 * 10 + 3) * 4 = 92.
std::span<const std::uint8_t, 4> Texture::pixel(std::uint32_t x, std::uint32_t y) const {
    const std::size_t offset = (std::size_t{y} * width_ + x) * kBytesPerPixel;
    return std::span<const std::uint8_t, 4>(rgba_.data() + offset, 4);
}

Outcome<std::shared_ptr<const Texture>> decodePng(std::string name, std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        std::string reason = bytes.empty() ? std::string("the file is empty") : std::string(image.message);
        png_image_free(&image);
        return readFailure(name, reason);
    }
    // Only the header has been read so far. A side of 8192 passes and 8193 is refused.
    if (image.width == 0 || image.height == 0 || image.width > kMostTextureSide ||
        image.height > kMostTextureSide) {
        png_image_free(&image);
        return readFailure(name, "its size is out of range");
    }
    // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        std::string reason(image.message);
        png_image_free(&image);
        return readFailure(name, reason);
    }
    // No free is needed here, because a finished read releases libpng's state itself.
    return std::shared_ptr<const Texture>(
        std::make_shared<const Texture>(std::move(name), image.width, image.height, std::move(pixels)));
}

Outcome<std::shared_ptr<const Texture>> loadPngFile(FileSystem& files, const std::string& path) {
    Outcome<std::vector<std::uint8_t>> bytes = readWholeFile(files, path, kMostPngFileBytes);
    if (!bytes) {
        return bytes.failure();
    }
    // The path becomes the texture's name.
    return decodePng(path, bytes.value());
}

Outcome<std::vector<std::uint8_t>> encodePng(const Texture& texture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = texture.width();
    image.height = texture.height();
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call only reports the size needed; the second call writes the data.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, texture.pixels().data(), 0, nullptr) == 0) {
        return pngFailure("The image %s could not be written: %s.", texture.name(), image.message);
    }
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, texture.pixels().data(), 0, nullptr) == 0) {
        return pngFailure("The image %s could not be written: %s.", texture.name(), image.message);
    }
    // The second call sets size to the bytes actually written.
    bytes.resize(size);
    return bytes;
}

} // namespace tavro::platform
