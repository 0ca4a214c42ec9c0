#pragma once

#include "Platform/Base/Failure.h"
#include "Platform/Base/FileSystem.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavro::platform {

// An image of 8-bit RGBA pixels, rows from the top, four bytes a pixel.
class Texture {
public:
    // Pixels that do not fill width x height exactly are cut or padded with transparent black.
    Texture(std::string name, std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> rgba);

    const std::string& name() const { return name_; }
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    std::span<const std::uint8_t> pixels() const { return rgba_; }
    // The four bytes of one pixel.
    std::span<const std::uint8_t, 4> pixel(std::uint32_t x, std::uint32_t y) const;

private:
    std::string name_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::vector<std::uint8_t> rgba_;
};

// Larger images are refused before any pixel memory is taken.
inline constexpr std::uint32_t kMostTextureSide = 8192;
inline constexpr std::uint64_t kMostPngFileBytes = 64 * 1024 * 1024;

// Any PNG colour type and depth, converted to RGBA8. A damaged or truncated file is a failure.
Outcome<std::shared_ptr<const Texture>> decodePng(std::string name, std::span<const std::uint8_t> bytes);
Outcome<std::shared_ptr<const Texture>> loadPngFile(FileSystem& files, const std::string& path);
// An RGBA8 PNG of the texture.
Outcome<std::vector<std::uint8_t>> encodePng(const Texture& texture);

} // namespace tavro::platform
