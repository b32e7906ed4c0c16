/*
 * Cuts a printed id into its fields and reads a field as a number: "((NewYork,2),5)" yields
 * NewYork, 2 and 5.
 */
#include "ids/id_text.h"

#include <algorithm>

#include "framework/xml/xml_text.h"

// The pieces are views into `text`, which must outlive them. Neighbouring marks leave no empty
// piece.
std::vector<std::string_view> IdText::Split(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find_first_of("(),", start), text.size());
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::optional<int> IdText::ParseIndex(std::string_view piece) {
  int index = 0;
  return XmlText::Parse(piece, index) ? std::optional(index) : std::nullopt;
}
