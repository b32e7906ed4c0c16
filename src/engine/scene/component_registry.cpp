/*
 * Holds one process-wide index of the classes that content can name, filled by the RegisteredType
 * constructor and read by the two Find overloads, one by name and one by runtime type. The index
 * keeps the address of each registration, not a copy, so a registration has to outlive the
 * lookups.
 */
#include "engine/scene/component_registry.h"

#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "base/exception.h"
#include "base/strings.h"

namespace {

struct Registry {
  std::multimap<std::string, const RegisteredType*, std::less<>> ByFullName;
  std::multimap<std::string, const RegisteredType*, std::less<>> ByShortName;
  std::unordered_map<std::type_index, const RegisteredType*> ByType;
};

// Built on first use, so that registrations running during static initialisation find it ready,
// whatever order the source files are initialised in.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

RegisteredType::RegisteredType(std::string_view name, const std::type_info& type, Factory create, std::string_view file)
    : _name(name), _file(file), _create(create) {
  const std::string dotted = Strings::Replace(name, "::", ".");
  TheRegistry().ByFullName.emplace(dotted, this);
  // Without a dot, `rfind` gives npos, which plus one wraps to 0, so the short name is then the
  // whole name.
  TheRegistry().ByShortName.emplace(dotted.substr(dotted.rfind('.') + 1), this);
  TheRegistry().ByType.emplace(type, this);
}

const RegisteredType* RegisteredType::Find(std::string_view name) {
  // Full names win: with "Door" and "Space.Door" registered, "Door" has one full match and is
  // found, although two classes share it as a short name.
  for (const auto* names : {&TheRegistry().ByFullName, &TheRegistry().ByShortName}) {
    const size_t count = names->count(name);
    if (count == 1) return names->find(name)->second;
    if (count > 1) throw InvalidOperationException("several classes are registered as \"" + std::string(name) + "\"");
  }
  return nullptr;
}

const RegisteredType* RegisteredType::Find(const std::type_info& type) {
  const auto found = TheRegistry().ByType.find(type);
  return found == TheRegistry().ByType.end() ? nullptr : found->second;
}
