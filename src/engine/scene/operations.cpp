/*
 * Matches a called name against the operations its target describes, and turns the argument text
 * into the type the method takes, throwing when the text does not fit.
 */
#include "engine/scene/operations.h"

#include "base/exception.h"
#include "base/strings.h"
#include "engine/scene/component.h"

void Operations::Search() {
  // The target goes first and matching stops at the first hit, so its own "SetActive" would win
  // over the common one.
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

Object* Operations::ReferenceArgument() const {
  if (!_argument.starts_with('@')) RefuseArgument("an object, written @Name");
  // May be null: the argument is well formed but its object is gone, and the method then receives
  // an empty reference.
  return _reference;
}

void Operations::RefuseArgument(std::string_view wanted) const {
  throw FormatException(std::string(_name) + " takes " + std::string(wanted) + ", not \"" + std::string(_argument) +
                        "\"");
}
