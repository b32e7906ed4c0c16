#include "cooking/ui/achievements/window_achievements.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/config/achievements_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "debug/cheats.h"
#include "engine/animation/idle_motion.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "events/achievement_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Item_Achievement);
REGISTER_COMPONENT(Window_Achievements);
REGISTER_COMPONENT(Button_Achievements);

namespace {

Controller_Achievements* Goals() { return Controller_Achievements::Instance().Get(); }

/// The configured ones that count something, in the definitions' order.
std::vector<std::string> ListedNames() {
  std::vector<std::string> names;
  const auto& defs = Controller_Defs::Instance();
  const AchievementsInfo* info =
      defs && defs->HasDefs() ? defs->Defs().Achievements ? &*defs->Defs().Achievements : nullptr : nullptr;
  if (!info) return names;
  for (const auto& [name, achievement] : info->Achievements) {
    if (!achievement.Type.empty()) names.push_back(name);
  }
  return names;
}

const CityMapIconEntry AchievementsIcon{UIIconType::Achievements, [] { return Goals() && !ListedNames().empty(); }};

}  // namespace

// One achievement

void Item_Achievement::Describe(Fields& f) {
  f("Title", _title).Required();
  f("Description", _description).Required();
  f("Progress", _progress).Required();
  f("ProgressText", _progressText).Required();
  f("ProgressRoot", _progressRoot).Required();
  f("CollectButton", _collectButton).Required();
  f("Stars", _stars);
  f("StarOn", _starOn);
  f("StarOff", _starOff);
  f("TestersNext", _testersNext);
}

void Item_Achievement::OnWake() {
  _collectButton->OnClick.Add(this, &Item_Achievement::Collect);
  if (_testersNext) {
    _testersNext->OnClick.Add(this, [this] {
      auto* achievements = Goals();
      if (!achievements || !Cheats::IsEnabled() || achievements->IsFullCompleted(_name)) return;
      const int level = achievements->FindLevel(_name);
      achievements->Progress(
          _name, std::max(1, achievements->FindMaxProgress(_name, level) - achievements->FindProgress(_name)));
      Setup(_name);
    });
  }
}

void Item_Achievement::Setup(const std::string& name) {
  _name = name;
  auto* achievements = Goals();
  if (!achievements) return;
  const std::string key = "Achievements." + name;
  _title->SetText(Controller_Locale::Trans(key + ".Title"));
  _description->SetText(Controller_Locale::Trans(key + ".Text"));
  const int level = achievements->FindCurrentLevel(name), levels = achievements->FindMaxLevel(name);
  const int progress = achievements->FindProgress(name), target = achievements->FindMaxProgress(name, level);
  _progress->SetNormalizedValue(target > 0 ? std::clamp(static_cast<float>(progress) / target, 0.f, 1.f) : 1.f);
  _progressText->SetText(Format("{0}/{1}", std::min(progress, std::max(target, 0)), std::max(target, 0)));
  for (size_t i = 0; i < _stars.size(); ++i) {
    const int star = static_cast<int>(i);
    _stars[i]->SetActive(star < levels);
    _stars[i]->SetSprite(star < level ? _starOn : _starOff);
  }
  const bool waits = !achievements->IsRewarded(name);
  _collectButton->SetActive(waits);
  _progressRoot->SetActive(!waits);
}

void Item_Achievement::Collect() {
  auto* achievements = Goals();
  if (!achievements) return;
  const std::optional<RewardInfo> reward = achievements->FindReward(_name);
  if (!reward) return;
  Sound::Play(AudioEvent::MenuClick);
  achievements->ApplyReward(_name);
  const Vector3 at = _collectButton->GetTransform().Position();
  Helper_Collect::Instance().AddAchievementReward(*reward, {at.x, at.y}, 0);
  Setup(_name);
}

// The window

void Window_Achievements::Describe(Fields& f) {
  f("Scroll", _scroll).Required();
  f("Content", _content).Required();
  f("Template", _template).Required();
}

void Window_Achievements::Show(const std::string& name) {
  if (auto* achievements = Goals(); achievements && !achievements->IsWindowOpened())
    achievements->SetIsWindowOpened(true);
  EventManager::Fire(AchievementWindow_Open{});
  Refresh();
  const std::string target = name.empty() && Goals() ? Goals()->FindUnrewardedAchievementName() : name;
  const auto found = std::ranges::find(_items, target, &Item_Achievement::Name);
  if (found != _items.end() && _items.size() > 1) {
    const float index = static_cast<float>(found - _items.begin());
    _scroll->SetVerticalPosition(1.f - index / static_cast<float>(_items.size() - 1));
  } else {
    _scroll->SetVerticalPosition(1);
  }
  Controller().Show();
}

void Window_Achievements::Refresh() {
  const std::vector<std::string> names = ListedNames();
  while (_items.size() < names.size()) {
    const Ref<Item_Achievement> item = Instantiate(_template, _content);
    item->SetActive(true);
    _items.push_back(item);
  }
  for (size_t i = 0; i < _items.size(); ++i) {
    _items[i]->SetActive(i < names.size());
    if (i < names.size()) _items[i]->Setup(names[i]);
  }
}

void Window_Achievements::OnEnable() {
  EventManager::Subscribe(this, &Window_Achievements::OnNewLevel);
  EventManager::Subscribe(this, &Window_Achievements::OnRewarded);
}

void Window_Achievements::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Achievements::OnNewLevel);
  EventManager::Unsubscribe(this, &Window_Achievements::OnRewarded);
}

// The map's icon

void Button_Achievements::Describe(Fields& f) {
  f("Button", _button).Required();
  f("Mark", _mark);
  f("Effect", _effect);
}

void Button_Achievements::OnWake() {
  _button->OnClick.Add(this, &Button_Achievements::OnClick);
  EventManager::Subscribe(this, &Button_Achievements::OnNewLevel);
  EventManager::Subscribe(this, &Button_Achievements::OnRewarded);
  Refresh();
}

void Button_Achievements::OnDestroy() {
  EventManager::Unsubscribe(this, &Button_Achievements::OnNewLevel);
  EventManager::Unsubscribe(this, &Button_Achievements::OnRewarded);
}

void Button_Achievements::Refresh() {
  auto* achievements = Goals();
  if (_mark) _mark->SetActive(achievements && achievements->HasUnrewardedAchievements());
  if (_effect) _effect->SetEnabled(achievements && !achievements->IsWindowOpened());
}

void Button_Achievements::OnClick() {
  Sound::Play(AudioEvent::MenuClick);
  if (const auto& starter = MapStarter::Instance()) starter->ShowWindow_Achievements({});
  Refresh();
}
