/*
 * Runs the achievements list, the map button that opens it and the animated effect that draws
 * attention to it. The definitions say which achievements are listed, while progress, levels and
 * rewards come from the controller behind Goals(). The window fills one reusable row for each
 * listed name, and a row's collect button calls back into the window, which applies the reward and
 * redraws that row. Opening the window fires an event on which the effect marks the window as
 * opened and stops its animation.
 */
#include "cooking/ui/achievements/window_achievements.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/cheats.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/config/achievements_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/common/view_parts.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/windows/manager_window.h"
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
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Item_Achievement);
REGISTER_COMPONENT(Window_Achievements);
REGISTER_COMPONENT(Button_Achievements);
REGISTER_COMPONENT(Effect_Achievement);

namespace {

// May be null, so callers test it before use.
Controller_Achievements* Goals() { return Controller_Achievements::Instance().Get(); }

/// The configured ones that count something, in the definitions' order.
std::vector<std::string> ListedNames() {
  std::vector<std::string> names;
  const auto& defs = Controller_Defs::Instance();
  // Null both while the definitions are not there and when they have no achievements section;
  // either way the list comes out empty.
  const AchievementsInfo* info =
      defs && defs->HasDefs() ? defs->Defs().Achievements ? &*defs->Defs().Achievements : nullptr : nullptr;
  if (!info) return names;
  for (const auto& [name, achievement] : info->Achievements) {
    if (!achievement.Type.empty()) names.push_back(name);
  }
  return names;
}

// The condition is a function, so it looks at the definitions when it is called and not when this
// global is built.
const CityMapIconEntry AchievementsIcon{UIIconType::Achievements, [] { return Goals() && !ListedNames().empty(); }};

}  // namespace

// One achievement

void Item_Achievement::Describe(Fields& f) {
  f("Name", _name);
  f("Description", _description);
  f("Count", _count);
  f("Progress", _progress);
  f("Cup", _cup);
  f("CupSprites", _cupSprites);
  f("Stars", _stars);
  f("CollectButton", _collectButton);
  f("CollectItem", _collectItem);
  f("CountFormat", _countFormat);
  f("TestersNext", _testersNext);
}

bool Item_Achievement::CheckDescription() const {
  if (_name && _description && _count && _progress && _collectButton && _collectItem && _cup && !_cupSprites.empty() &&
      !_stars.empty()) {
    return true;
  }
  Log::TraceError(Tag_Cooking_Log::UI, this, "Item_Achievement: Wrong description!");
  return false;
}

void Item_Achievement::OnWake() {
  CheckDescription();
  // This button is optional: CheckDescription does not ask for it, and a row without one skips the
  // handler.
  if (!_testersNext) return;
  _testersNext->OnClick.Add(this, [this] {
    auto* achievements = Goals();
    if (!achievements || !Cheats::IsEnabled() || achievements->IsFullCompleted(_achievementName)) return;
    const int level = achievements->FindLevel(_achievementName);
    // Passes what is left to the level's maximum: at 7 of 10 that is 3. At 10 of 10 the difference
    // is 0 and 1 is passed, so a click never passes zero or less.
    achievements->Progress(_achievementName, std::max(1, achievements->FindMaxProgress(_achievementName, level) -
                                                             achievements->FindProgress(_achievementName)));
  });
}

void Item_Achievement::Init(Window_Achievements& window, const Ref<Transform>& parent, const std::string& key) {
  _achievementName = key;
  const Ref<Window_Achievements> owner(&window);
  // Rows are used again each time the window is filled. Without the clearing, a second Init would
  // add a second handler and one click would collect twice, perhaps for an old key.
  _collectButton->OnClick.Clear();
  _collectButton->OnClick.Add(this, [owner, key] {
    if (owner) owner->Collect(key);
  });
  GetTransform().SetParent(parent);
  GetObject().SetActive(true);
}

// The progress bar and the collect button take turns: a row ready to collect shows the button
// alone, any other row the bar alone.
void Item_Achievement::UpdateState(const std::string& name, const std::string& description, int progress, int maximum,
                                   int level, bool readyToCollect) {
  _progress->GetObject().SetActive(!readyToCollect);
  _progress->SetEnabled(!readyToCollect);
  _collectButton->GetObject().SetActive(readyToCollect);
  _name->SetText(name);
  _description->SetText(description);
  _count->SetText(Format(_countFormat, progress, maximum));
  // Nothing to reach reads as full rather than as no number at all.
  _progress->SetNormalizedValue(maximum > 0 ? static_cast<float>(progress) / static_cast<float>(maximum) : 1.f);
  // Levels past the last cup keep the last one: with four sprites, level 6 gives index 3. The
  // stars below light up to the level, so level 2 enables stars 0 and 1.
  _cup->SetSprite(_cupSprites[std::clamp(level, 0, static_cast<int>(_cupSprites.size()) - 1)]);
  for (size_t i = 0; i < _stars.size(); ++i) _stars[i]->SetEnabled(static_cast<int>(i) < level);
}

// The window

void Window_Achievements::Describe(Fields& f) {
  f("ItemsParent", _itemsParent);
  f("Items", _items);
  f("Scroll", _scroll);
  f("StartPosition", _startPosition);
}

// The first row has to be there because FillNext copies it when the list needs more rows.
bool Window_Achievements::CheckDescription() const {
  if (_itemsParent && !_items.empty() && _items.front() && _scroll) return true;
  Log::TraceError(Tag_Cooking_Log::Window, this, "Window_Achievements: Wrong description!");
  return false;
}

// The rows are filled before PositionOf, which searches them by name and reads _usedIndex. That
// field holds the index of the last row in use, and -1 stands for none.
void Window_Achievements::Init(const std::string& name) {
  _usedIndex = -1;
  for (const std::string& listed : ListedNames()) FillNext(listed);
  _position = PositionOf(name);
  Controller().Show();
  EventManager::Fire(AchievementWindow_Open{});
  _firstFrame = ScrollOnFirstFrame();
}

Task<> Window_Achievements::ScrollOnFirstFrame() {
  // The list has its rows' heights only once it has been laid out.
  co_await Wait::NextFrame();
  SetupToPosition(_position);
}

void Window_Achievements::SetupToPosition(float position) {
  if (_scroll) _scroll->SetVerticalPosition(position);
}

// Takes the next existing row, or copies the first one when they run out: with three rows in
// _items, the fourth name has index 3 and adds a copy. Copies stay in _items for the next opening.
void Window_Achievements::FillNext(const std::string& name) {
  ++_usedIndex;
  const auto index = static_cast<size_t>(_usedIndex);
  if (index >= _items.size()) {
    const Ref<Item_Achievement> copy = Instantiate(_items.front(), _items.front()->GetTransform().Parent());
    copy->GetTransform().SetPosition(_items.front()->GetTransform().Position());
    copy->GetTransform().SetLocalAngles({0, 0, 0});
    _items.push_back(copy);
  }
  _items[index]->Init(*this, _itemsParent, name);
  // Update reads the name from the row, so it has to follow the row's Init.
  Update(*_items[index]);
}

// Turns a name into a scroll position, 1 for the first row and 0 for the last. With five rows
// _usedIndex is 4, so the second row gives 1 - 1/4 = 0.75. An empty name stands for an achievement
// with an unclaimed reward, and if there is none the configured start position is used.
float Window_Achievements::PositionOf(const std::string& name) const {
  const std::string target = name.empty() && Goals() ? Goals()->FindUnrewardedAchievementName() : name;
  if (target.empty()) return _startPosition;
  int match = -1;
  for (int i = 0; i <= _usedIndex && i < static_cast<int>(_items.size()); ++i) {
    if (_items[i]->AchievementName() == target) match = i;
  }
  // A name that is not in the list gives the same position as the last row.
  if (match < 0) return 0;
  // A list of one has nowhere to scroll.
  return _usedIndex > 0 ? 1.f - static_cast<float>(match) / static_cast<float>(_usedIndex) : 1.f;
}

void Window_Achievements::Refresh() {
  for (int i = 0; i <= _usedIndex && i < static_cast<int>(_items.size()); ++i) Update(*_items[i]);
}

void Window_Achievements::Update(Item_Achievement& item) {
  auto* achievements = Goals();
  if (!achievements) return;
  const std::string& name = item.AchievementName();
  const int level = achievements->FindCurrentLevel(name);
  const int maximum = achievements->FindMaxProgress(name, level);
  const std::string plural = Format("AchievementsUI.Items.{0}.DescriptionPlural", name);
  // The plural text needs both a maximum above 1 and a translation of its own; otherwise the plain
  // description is used. Both receive the maximum as their argument.
  const std::string key = maximum > 1 && Controller_Locale::Instance()->CanTrans(plural)
                              ? plural
                              : Format("AchievementsUI.Items.{0}.Description", name);
  item.UpdateState(Controller_Locale::TransFormat(Format("AchievementsUI.Items.{0}.Name", name)),
                   Controller_Locale::TransFormat(key, maximum), achievements->FindProgress(name), maximum, level,
                   !achievements->IsRewarded(name));
}

// Looks the collect window up only while none is remembered, and returns null when no such window
// is active.
Window_Collect* Window_Achievements::Collector() {
  if (!_collector) {
    const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Collect);
    if (window) _collector = window->GetComponent<Window_Collect>();
  }
  return _collector.Get();
}

// If the collect window is still visible from an earlier reward, it is hidden and the same call is
// tried again 0.05 seconds later, as often as needed. The retry lives in _seq, so another click in
// that time replaces it instead of queueing a second one.
void Window_Achievements::Collect(const std::string& name) {
  Window_Collect* collector = Collector();
  if (collector && collector->Controller().IsVisible()) {
    collector->ForceHide();
    _seq = Helper_Tween::ReplaceSequence(this, _seq);
    _seq.AppendInterval(0.05f).AppendCallback({this, [this, name] { Collect(name); }});
    return;
  }
  _seq = Helper_Tween::ResetSequence(_seq, true);
  auto* achievements = Goals();
  if (!achievements) return;
  const std::optional<RewardInfo> reward = achievements->FindReward(name);
  const auto item = std::ranges::find(_items, name, &Item_Achievement::AchievementName);
  // Both the reward and the row are looked up before anything changes, so if either is missing
  // nothing is applied.
  if (!reward || item == _items.end()) return;
  Sound::Play(AudioEvent::MenuClick);
  const Vector3 at = (*item)->GetTransform().Position();
  achievements->ApplyReward(name);
  Helper_Collect::Instance().AddAchievementReward(*reward, {at.x, at.y}, 0);
  // Redrawn after ApplyReward, so that the row shows the state the reward leaves behind.
  Update(**item);
}

// The event's contents are not read: every delivery hides the collect window, if there is one.
void Window_Achievements::OnWindowDisappear(const Window_Disapper&) {
  if (Window_Collect* collector = Collector()) collector->ForceHide();
}

void Window_Achievements::OnStart() { EventManager::Subscribe(this, &Window_Achievements::OnWindowDisappear); }

void Window_Achievements::OnDestroy() { EventManager::Unsubscribe(this, &Window_Achievements::OnWindowDisappear); }

// These two subscriptions last only while the window is enabled, unlike the one made in OnStart,
// which is held until OnDestroy.
void Window_Achievements::OnEnable() {
  EventManager::Subscribe(this, &Window_Achievements::OnNewLevel);
  EventManager::Subscribe(this, &Window_Achievements::OnRewarded);
}

void Window_Achievements::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Achievements::OnNewLevel);
  EventManager::Unsubscribe(this, &Window_Achievements::OnRewarded);
}

// The map's icon

void Button_Achievements::Describe(Fields& f) { f("Button", _button).Required(); }

// Used without a null test, as Describe marks the field as required.
void Button_Achievements::OnWake() { _button->OnClick.Add(this, &Button_Achievements::OnClick); }

void Button_Achievements::OnClick() {
  Sound::Play(AudioEvent::MenuClick);
  // PositionOf takes an empty name as a wish for an achievement whose reward is unclaimed.
  if (const auto& starter = MapStarter::Instance()) starter->ShowWindow_Achievements({});
}

// The entry's effect

namespace {
// Six shakes over the five seconds of a turn, each a twelfth of it long, one every other twelfth.
constexpr float ShakeSeconds = 0.416667f;
constexpr int ShakeCount = 6;
}  // namespace

void Effect_Achievement::Describe(Fields& f) {
  f("ActiveItems", ActiveItems);
  f("Mark", Mark);
  f("RotateTarget", RotateTarget);
  f("ResizeTarget", ResizeTarget);
}

void Effect_Achievement::OnStart() {
  EventManager::Subscribe(this, &Effect_Achievement::OnWindowOpen);
  EventManager::Subscribe(this, &Effect_Achievement::OnNewLevel);
  EventManager::Subscribe(this, &Effect_Achievement::OnRewarded);
  // Sets the first state, since the events report only later changes.
  Refresh();
}

void Effect_Achievement::OnDestroy() {
  EventManager::Unsubscribe(this, &Effect_Achievement::OnWindowOpen);
  EventManager::Unsubscribe(this, &Effect_Achievement::OnNewLevel);
  EventManager::Unsubscribe(this, &Effect_Achievement::OnRewarded);
  // Stopped after unsubscribing, so that no event can start the animation again.
  Stop();
}

void Effect_Achievement::OnWindowOpen(const AchievementWindow_Open&) {
  // The flag is set before Refresh, which reads it to choose between running and stopping.
  if (auto* achievements = Goals()) achievements->SetIsWindowOpened(true);
  Refresh();
}

// The animation and the mark are decided apart: the animation runs until the window has been
// opened, while the mark shows whenever a reward is unclaimed, even after that.
void Effect_Achievement::Refresh() {
  auto* achievements = Goals();
  if (achievements && achievements->IsWindowOpened()) {
    Stop();
  } else {
    Run();
  }
  ViewParts::SetShown(Mark, achievements && achievements->HasUnrewardedAchievements());
}

void Effect_Achievement::Run() {
  for (const Ref<SceneObject>& item : ActiveItems) ViewParts::SetShown(item, true);
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true);
  if (RotateTarget) {
    // A full relative turn at constant speed ends at the angle it began with, so the loop repeats
    // without a jump.
    _seq.Append(Tween::LocalRotate(RotateTarget, -360, 5).Relative().SetEase(Ease::Linear));
  }
  if (ResizeTarget) {
    for (int i = 0; i < ShakeCount; ++i) {
      // Inserted at fixed times, so the shakes run alongside the turn. They start at 0, 0.83,
      // 1.67, 2.5, 3.33 and 4.17 seconds; the last ends near 4.58 and does not lengthen the
      // five-second loop.
      _seq.Insert(static_cast<float>(2 * i) * ShakeSeconds,
                  Tween::ShakeScale(ResizeTarget, 0.25f, ShakeSeconds, {.Vibrato = 2, .Randomness = 0, .FadeOut = true})
                      .OnComplete(this, [this] { ResizeTarget->SetLocalScale(1); }));
    }
  }
  // Repeats without end, so Stop or a new Run has to reset it.
  _seq.SetLoops(-1);
}

void Effect_Achievement::Stop() {
  for (const Ref<SceneObject>& item : ActiveItems) ViewParts::SetShown(item, false);
  _seq = Helper_Tween::ResetSequence(_seq);
}
