/*
 * Shows a notice that names one achievement and, on a click, closes it and asks the map's starter
 * for the achievements window at that name. Init stores the name that OnClick later hands on, so
 * the button leads to the achievement set last.
 */
#include "cooking/ui/achievements/notification_achievement.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Notification_Achievement);

void Notification_Achievement::Describe(Fields& f) {
  f("AchievementName", _achievementNameText);
  f("Button", _button);
}

bool Notification_Achievement::CheckDescription() const {
  if (_achievementNameText && _button) return true;
  Log::TraceError(Tag_Cooking_Log::Window, this, "Notification_Achievement: Wrong description!");
  return false;
}

void Notification_Achievement::Init(const std::string& name) {
  _achievementName = name;
  if (_achievementNameText) {
    // The name is put into the text key before the translation: "Cook" gives
    // "AchievementsUI.Items.Cook.Name".
    _achievementNameText->SetText(Controller_Locale::TransFormat(Format(_nameFormat, name)));
  }
  Controller().Show();
  if (_button) {
    // A notice kept for the next one keeps one handler.
    _button->OnClick.Remove(this, &Notification_Achievement::OnClick);
    _button->OnClick.Add(this, &Notification_Achievement::OnClick);
  }
}

void Notification_Achievement::OnClick() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
  // Without a map starter the click still closes the notice and opens nothing.
  if (const auto& starter = MapStarter::Instance()) starter->ShowWindow_Achievements(_achievementName);
}
