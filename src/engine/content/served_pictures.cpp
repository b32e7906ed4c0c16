/*
 * Turns links into drawing paths and back by swapping folder and extension; `Find` renders anew at
 * each call and keeps nothing.
 */
#include "engine/content/served_pictures.h"

#include "engine/content/content_files.h"
#include "engine/render/svg_picture.h"

namespace ServedPictures {
namespace {

constexpr std::string_view Folder = "cdn/";

}  // namespace

std::vector<std::string> Links() {
  std::vector<std::string> links;
  for (const std::string& drawing : ContentFiles::List(Folder, ".svg")) {
    // "cdn/content/x.svg" has 17 characters, so 17 - 4 - 4 = 9 are kept from the fifth on:
    // "content/x".
    links.push_back(drawing.substr(Folder.size(), drawing.size() - Folder.size() - 4) + ".png");
  }
  return links;
}

std::optional<std::string> Find(const std::string& link) {
  if (!link.ends_with(".png")) return std::nullopt;
  const std::string drawing = std::string(Folder) + link.substr(0, link.size() - 4) + ".svg";
  if (!ContentFiles::Exists(drawing)) return std::nullopt;
  const SvgPicture picture(drawing);
  // The casts drop fractions: a width of 64.5 gives 64 pixels.
  return picture.RenderFilling(static_cast<int>(picture.Size.x), static_cast<int>(picture.Size.y)).EncodePng();
}

}  // namespace ServedPictures
