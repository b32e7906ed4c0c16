#include "debug/lobby/debug_console.h"

#include <algorithm>

#include "base/singleton.h"
#include "cooking/map/cheats.h"

namespace DebugConsole {
namespace {

struct Registry {
  std::vector<Entry> Entries;
  Signal<> Changed;
};

Registry& Current() { return Global<Registry>(); }

std::vector<Variable>& AllVariables() {
  static std::vector<Variable> variables;
  return variables;
}

}  // namespace

void RegisterAction(const Object& owner, std::string label, Action<> action) {
  if (!Cheats::IsEnabled()) return;
  Current().Entries.push_back({ObjectHandle(&owner), std::move(label), std::move(action)});
  Current().Changed();
}

void UnregisterAll(const Object& owner) {
  const ObjectHandle handle(&owner);
  const size_t removed =
      std::erase_if(Current().Entries, [&](const Entry& entry) { return entry.Owner.Identity() == handle.Identity(); });
  if (removed > 0) Current().Changed();
}

std::vector<Entry> Actions() {
  std::vector<Entry> alive;
  for (const Entry& entry : Current().Entries) {
    if (entry.Owner) alive.push_back(entry);
  }
  return alive;
}

bool Run(const std::string& label) {
  for (const Entry& entry : Actions()) {
    if (entry.Label != label) continue;
    entry.Run();
    return true;
  }
  return false;
}

bool RegisterVariable(std::string name, std::string& (*value)()) {
  AllVariables().push_back({std::move(name), value});
  return true;
}

const std::vector<Variable>& Variables() { return AllVariables(); }

bool SetVariable(const std::string& name, std::string value) {
  const auto found = std::ranges::find(AllVariables(), name, &Variable::Name);
  if (found == AllVariables().end() || !Cheats::IsEnabled()) return false;
  found->Value() = std::move(value);
  return true;
}

Signal<>& Changed() { return Current().Changed; }

}  // namespace DebugConsole
