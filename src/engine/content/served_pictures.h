#pragma once

#include <optional>
#include <string>
#include <vector>

/// Pictures that events fetch from the content server ship as drawings under "cdn/", so that the local server and an
/// exported tree serve them alike: the address "content/x.png" is drawn from "cdn/content/x.svg".
namespace ServedPictures {

/// Every address that a shipped drawing answers, sorted.
std::vector<std::string> Links();
/// The PNG file at that address, drawn at the drawing's own size; none when no drawing answers it.
std::optional<std::string> Find(const std::string& link);

}  // namespace ServedPictures
