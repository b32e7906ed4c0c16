#pragma once

#include <pugixml.hpp>
#include <string>

#include "engine/render/picture.h"

/// An SVG file, checked and boiled down to what the rasteriser draws correctly.
class SvgPicture final : public Picture {
 public:
  /// Throws `ContentError` for a malformed file, and for anything in it that would silently draw wrong.
  explicit SvgPicture(const std::string& path);
  Bitmap Render(const PictureRequest& request) const override;

 private:
  /// A single group, with the colours as they were written.
  pugi::xml_document _drawing;
  Rect _viewBox;
};
