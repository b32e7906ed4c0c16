#include "engine/scene/operations.h"

#include "base/exception.h"
#include "base/strings.h"
#include "engine/scene/component.h"

void Operations::Search() {
  _target.DescribeOperations(*this);
  (*this)("SetActive", &Component::SetActive);
  (*this)("SetEnabled", &Component::SetEnabled);
}

bool Operations::BoolArgument() const {
  if (const auto value = Strings::TryParseBool(_argument)) return *value;
  RefuseArgument("true or false");
}

int Operations::IntArgument() const {
  if (const auto value = Strings::TryParseInt(_argument)) return *value;
  RefuseArgument("a whole number");
}

float Operations::FloatArgument() const {
  if (const auto value = Strings::TryParseFloat(_argument)) return *value;
  RefuseArgument("a number");
}

void Operations::RefuseArgument(std::string_view wanted) const {
  throw FormatException(std::string(_name) + " takes " + std::string(wanted) + ", not \"" + std::string(_argument) +
                        "\"");
}
