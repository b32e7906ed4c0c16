// The play script's view of the profile.

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "engine/driver/script.h"
#include "platform/key_value_store.h"

namespace {

/// Before the lobby has loaded a profile, the one that it would load.
JsonValue CurrentProfile() {
  const auto user = UserData::Instance() ? UserData::Instance() : UserProfileSaveController::Load(false);
  // Looking must not stamp it, or the look would change which save counts as newer.
  const DateTime saved = user->DateTimeSave;
  JsonValue json = WriteJsonValue(FieldRefOf(*user));
  user->DateTimeSave = saved;
  return json;
}

void Expect(Script& script) {
  const JsonValue profile = CurrentProfile();
  const JsonValue::json_pointer pointer(script.Text(0));
  if (!profile.contains(pointer)) script.Fail("the profile has no such member");
  const JsonValue& actual = profile.at(pointer);
  const std::string wanted = script.Rest(1);
  // A text needs no quotes.
  if (actual == wanted || actual == JsonValue::parse(wanted, nullptr, false)) return;
  script.Fail(Format("it is {0}", DumpJson(actual)));
}

void PatchProfile(Script& script) {
  if (UserData::Instance()) script.Fail("the lobby has already loaded the profile");
  JsonValue profile = ParseJson(KeyValueStore::Profile().GetString("UserData", "{}"));
  profile.merge_patch(ParseJson(script.Rest()));
  if (!UserProfileSaveController::Save(DumpJson(profile), true)) script.Fail("the profile could not be stored");
}

const ScriptCommand Commands[] = {
    {"profile", "", [](Script& script) { script.Print(DumpJson(CurrentProfile())); }},
    {"expect", "POINTER VALUE...", Expect},
    {"patch-profile", "JSON...", PatchProfile},
};

}  // namespace
