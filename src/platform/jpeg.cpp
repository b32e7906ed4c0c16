/*
 * Copies a bitmap into packed three-byte RGB without its alpha and lets stb_image_write encode
 * that into a string.
 */
#include "platform/jpeg.h"

#include <stb_image_write.h>

#include <vector>

#include "platform/bitmap.h"

std::string EncodeJpeg(const Bitmap& picture, int quality) {
  if (picture.IsEmpty()) return {};
  // The pixels are premultiplied, so their colours are already the picture over black.
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<size_t>(picture.Width()) * picture.Height() * 3);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Pixel& pixel = picture.At(x, y);
      rgb.insert(rgb.end(), {pixel.r, pixel.g, pixel.b});
    }
  }
  std::string bytes;
  // The encoder hands its output over in pieces, so each call appends to the string that came in
  // as `context`.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  stbi_write_jpg_to_func(append, &bytes, picture.Width(), picture.Height(), 3, rgb.data(), quality);
  return bytes;
}
