#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "base/delegate.h"
#include "base/json.h"
#include "base/object.h"
#include "framework/enums/enum_factory.h"

class Button;
class CustomTimer;
class SceneObject;

NAMED_ENUM(HolidayRewardImageTypes, PostcardFace);
using Factory_Holiday_Reward_Image_Types = EnumFactory<HolidayRewardImageTypes>;

namespace Extensions_Custom_Timer {
/// Ticks by the kitchen's time, which stands still while the game is paused.
bool GameTick(CustomTimer& timer);
}  // namespace Extensions_Custom_Timer

namespace Extensions_Engine_Object {
/// Makes `action` the button's only listener, so that a reused view never stacks handlers.
void ClearAndSubscribe(Button& button, Action<> action);
void SetActive(std::span<const Ref<SceneObject>> objects, bool active);
}  // namespace Extensions_Engine_Object

namespace Utils_Parsing {
/// None unless the text is a JSON object. Never throws.
std::shared_ptr<JsonValue> JsonDecodeAsDict(std::string_view text);
}  // namespace Utils_Parsing
