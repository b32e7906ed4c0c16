// The play script's view of the profile.

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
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

/// A saved time within some seconds of the one wanted: a start may take a frame more or less than it did.
void ExpectTime(Script& script) {
  const JsonValue profile = CurrentProfile();
  const JsonValue::json_pointer pointer(script.Text(0));
  if (!profile.contains(pointer) || !profile.at(pointer).is_string()) script.Fail("the profile has no such time");
  const std::string text = profile.at(pointer).get<std::string>();
  const auto actual = DateTime::TryParse(text);
  const auto wanted = DateTime::TryParse(script.Text(1));
  if (!wanted) script.Fail("that is not a time");
  const double slack = script.Number(2, 60);
  if (actual && std::abs((*actual - *wanted).TotalSeconds()) <= slack) return;
  script.Fail(Format("it is {0}", text));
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
    {"expect-time", "POINTER TIME [SECONDS]", ExpectTime},
    {"patch-profile", "JSON...", PatchProfile},
};

}  // namespace
