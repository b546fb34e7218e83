// Pictures of the raster: PNG files through libpng, one palette entry per colour number.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tv {

// Writes the raster (colour numbers, row 0 at the top) as an 8-bit palette PNG; returns an
// empty string, or why the file could not be written.
std::string writePng(const std::filesystem::path& path, const std::vector<uint8_t>& raster,
                     int width, int height, const std::vector<uint32_t>& palette);

// Reads a PNG back as 0xRRGGBB pixels (for tests and the window check); empty on failure.
std::vector<uint32_t> readPng(const std::filesystem::path& path, int& width, int& height);

}  // namespace tv
