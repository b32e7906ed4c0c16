/*
 * Keeps a table from attribute to shorthand, which the constructors fill and `Find` reads. It
 * holds pointers and views, not copies, so a shorthand and its attribute's text must outlive the
 * lookups.
 */
#include "engine/content/shorthand.h"

#include <map>

namespace {

std::map<std::string_view, const ObjectShorthand*>& Shorthands() {
  // Built at first use, so shorthands that are globals of other files can register in whatever
  // order they are constructed.
  static std::map<std::string_view, const ObjectShorthand*> shorthands;
  return shorthands;
}

}  // namespace

ObjectShorthand::ObjectShorthand(std::string_view attribute, std::initializer_list<std::string_view> fields,
                                 WhenAbsent whenAbsent, std::string_view companion)
    : Attribute(attribute), Targets(fields), Companion(companion), Absent(whenAbsent) {
  // A later shorthand for the same attribute replaces the earlier one.
  Shorthands()[attribute] = this;
}

ObjectShorthand::ObjectShorthand(std::string_view attribute, void (*apply)(SceneObject&, std::string_view), int order)
    : Attribute(attribute), Apply(apply), Order(order) {
  Shorthands()[attribute] = this;
}

const ObjectShorthand* ObjectShorthand::Find(std::string_view attribute) {
  const auto found = Shorthands().find(attribute);
  return found == Shorthands().end() ? nullptr : found->second;
}
