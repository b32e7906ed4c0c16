#include "base/singleton.h"

#include <vector>

#include "base/object.h"

namespace {

std::vector<void (*)()>& Resets() {
  static auto& resets = *new std::vector<void (*)()>;
  return resets;
}

}  // namespace

void detail::RegisterGlobalReset(void (*reset)()) { Resets().push_back(reset); }

void ResetGlobals() {
  Object::Collect();
  // A destructor may bring another global back; it then has its turn again.
  while (!Resets().empty()) {
    const auto reset = Resets().back();
    Resets().pop_back();
    reset();
    Object::Collect();
  }
}
