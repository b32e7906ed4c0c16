#include "cooking/ui/achievements/notification_achievement.h"

#include "base/fields.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Notification_Achievement);

void Notification_Achievement::Describe(Fields& f) {
  f("Title", Title);
  f("Description", Description);
  f("Progress", Progress);
}

void Notification_Achievement::Show(const std::string& name) {
  _name = name;
  auto& achievements = *Controller_Achievements::Instance();
  // The notice comes after the level that it tells of.
  const int level = achievements.FindLevel(name);
  const std::string key = "Achievements." + name;
  if (Title) Title->SetText(Controller_Locale::Trans(key + ".Title"));
  if (Description) Description->SetText(Controller_Locale::Trans(key + ".Text"));
  if (Progress) {
    Progress->SetText(
        Controller_Locale::TransFormat("Achievements.Notification.Level", level, achievements.FindMaxLevel(name)));
  }
  Controller().Show();
}

void Notification_Achievement::OnButtonOk() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

void Notification_Achievement::OnButtonAll() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
  if (const auto& starter = MapStarter::Instance()) starter->ShowWindow_Achievements(_name);
}
