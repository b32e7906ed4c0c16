/*
 * Helpers that tick a timer by the pausable kitchen clock, rewire a button, switch objects in bulk
 * and read a JSON object out of text.
 */
#include "cooking/utils/shell_extensions.h"

#include <nlohmann/json.hpp>

#include "cooking/state/core/controller_pause.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "framework/text/lenient_json.h"
#include "framework/time/custom_timer.h"

bool Extensions_Custom_Timer::GameTick(CustomTimer& timer) {
  return timer.Tick(Controller_Pause::Instance()->CurDeltaTime());
}

void Extensions_Engine_Object::ClearAndSubscribe(Button& button, Action<> action) {
  // Clearing has to come first, or the new action would be wiped together with the old ones.
  button.OnClick.Clear();
  button.OnClick.Add(std::move(action));
}

void Extensions_Engine_Object::SetActive(std::span<const Ref<SceneObject>> objects, bool active) {
  for (const Ref<SceneObject>& object : objects) object->SetActive(active);
}

std::shared_ptr<JsonValue> Utils_Parsing::JsonDecodeAsDict(std::string_view text) {
  if (text.empty()) return nullptr;
  try {
    JsonValue value = Json::Deserialize(text);
    // Text that parses to something else, such as [1,2], falls through to the null below, just as
    // a logged parsing error does.
    if (value.is_object()) return std::make_shared<JsonValue>(std::move(value));
  } catch (const std::exception& error) {
    Log::TraceException(error);
  }
  return nullptr;
}
