/*
 * Writes colour-number rasters to palette PNGs and reads PNGs back as packed RGB. The writer uses
 * libpng's low-level interface, whose error callback stores a message in the writer's string and
 * jumps back into it, so libpng and file failures leave by one cleanup path. The reader uses the
 * simplified interface, which reports failure by return value.
 */
#include "platform/picture.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tv {

namespace {

// libpng reports errors through a callback; the message is kept and the call unwinds by
// longjmp to the setjmp in the writer.
void onError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  // libpng requires that an error handler never return, so the message must be stored before this
  // jump.
  png_longjmp(png, 1);
}
// Warnings are dropped, leaving the error string empty so that they don't fail the write.
void onWarning(png_structp, png_const_charp) {}

}  // namespace

std::string writePng(const std::filesystem::path& path, const std::vector<uint8_t>& raster,
                     int width, int height, const std::vector<uint32_t>& palette) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::strerror(errno);
  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(f);
    return "libpng could not start";
  }
  std::vector<png_color> colours;
  for (uint32_t c : palette)
    colours.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8 & 0xFF),
                       static_cast<png_byte>(c & 0xFF)});
  // Both vectors are built before setjmp, so a jump back skips no destructor and they stay valid.
  // With width 320, row 2 starts at byte 640.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int r = 0; r < height; ++r)
    rows[r] = const_cast<png_bytep>(raster.data() + static_cast<size_t>(r) * width);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  // A full disk shows up at the flush of the last block or at the close.
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
  // Saved now because fclose may overwrite errno.
  const int flushErrno = errno;
  const bool closed = std::fclose(f) == 0;
  if (error.empty() && (!flushed || !closed)) error = std::strerror(flushed ? errno : flushErrno);
  // A failed write leaves no partial picture behind.
  if (!error.empty()) std::filesystem::remove(path);
  return error;
}

// On failure width and height keep the caller's values.
std::vector<uint32_t> readPng(const std::filesystem::path& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // Must precede PNG_IMAGE_SIZE, which derives the buffer size from the format.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<uint32_t>(rgb[3 * i]) << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
  return out;
}

}  // namespace tv
