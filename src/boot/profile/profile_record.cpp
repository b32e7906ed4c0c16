/*
 * Keeps a table from member name to the functions that make and describe that member, plus one
 * shared set of hooks. Features fill both before the game starts, and the profile looks them up
 * while it is built, read or written.
 */
#include "boot/profile/profile_record.h"

#include <map>
#include <string>

#include "base/exception.h"

namespace ProfileRecords {
namespace {

// Not a `Global`: registrations run once, before any test resets the globals.
std::map<std::string, ProfileRecord, std::less<>>& Registered() {
  // Built on the first call, so a registration during static initialization works whatever order
  // the source files are initialized in.
  static std::map<std::string, ProfileRecord, std::less<>> records;
  return records;
}

}  // namespace

// A second registration under the same name replaces the first.
void Register(std::string_view name, ProfileRecord record) { Registered()[std::string(name)] = record; }

const ProfileRecord& Of(std::string_view name) {
  const auto found = Registered().find(name);
  if (found == Registered().end())
    throw InvalidOperationException("No feature registered the profile's " + std::string(name));
  return found->second;
}

ProfileHooks& Hooks() {
  static ProfileHooks hooks;
  return hooks;
}

}  // namespace ProfileRecords
