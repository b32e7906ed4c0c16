// Script commands for the settings.

#include "engine/driver/screen_survey.h"
#include "engine/driver/script.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"

namespace {

/// Types what a visible label shows, as a player copies a confirmation code.
void TypeShown(Script& script) {
  std::string shown;
  {
    const std::vector<ScreenSurvey::Entry> found = ScreenSurvey().Find(script.Text(0));
    if (found.empty()) script.Fail("'" + script.Text(0) + "' is not on the screen");
    const auto text = found.front().Target->GetComponent<Text>();
    if (!text) script.Fail("'" + script.Text(0) + "' shows no text");
    shown = text->GetText();
  }
  script.Run("type \"" + shown + "\"");
}

const ScriptCommand Commands[] = {
    {"type-shown", "TARGET", TypeShown},
};

}  // namespace
