// The chef's pass's moments on a town's map: its start, a point reached, and its end with what it left. The lobby
// has popups of its own for them; these come when the player meets the moment on a map.

#include <optional>

#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/setup_battle_pass_sprite.h"
#include "cooking/ui/advent/advent_calendar_windows.h"
#include "cooking/ui/live_ops/battle_pass_side_windows.h"
#include "cooking/ui/rewards/reward_views.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/battle_pass_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

Controller_Battle_Pass* Pass() { return Controller_Battle_Pass::Instance().Get(); }

void OpenPassWindow() {
  if (const auto& map = MapStarter::Instance()) map->OpenWindow_Battle_Pass();
}

}  // namespace

/// A new pass: its time left, and Play to its track.
class Window_Battle_Pass_Start final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("PlayButton", _play).Required();
    f("TimerText", _timer).Required();
  }

  void Show() {
    _play->OnClick.Clear();
    _play->OnClick.Add(this, &Window_Battle_Pass_Start::OnPlay);
    if (auto* pass = Pass()) {
      pass->SetIsStartWindowShown(true);
      _lastMinute = -1;
      OnTimer({pass->IsTimerAvailable(), pass->EventTimer()});
    }
    Controller().Show();
  }

 private:
  void OnEnable() override { EventManager::Subscribe(this, &Window_Battle_Pass_Start::OnTimer); }
  void OnDisable() override { EventManager::Unsubscribe(this, &Window_Battle_Pass_Start::OnTimer); }
  void OnTimer(const BattlePass_TimerChange& e) {
    if (!e.IsAvailable) {
      _lastMinute = -1;
      return _timer->SetText("");
    }
    const int minute = e.Timer.Span.Minutes();
    if (std::exchange(_lastMinute, minute) != minute) _timer->SetText(e.Timer.PrettyShortWithDays());
  }
  void OnPlay() {
    Controller().Hide();
    OpenPassWindow();
  }

  Ref<Button> _play;
  Ref<Text> _timer;
  int _lastMinute = -1;
};
REGISTER_COMPONENT(Window_Battle_Pass_Start);

/// A point reached: its free reward, and the golden one beside it, in their boxes. OK leads to the track, where
/// they are collected.
class Window_Battle_Pass_Reward final : public Window_Base {
 public:
  static constexpr const char* AvailableRewardString = "MapUI.BattlePass.RewardWindow.AvailableReward";

  struct BoxView {
    Ref<SceneObject> Root;
    Ref<Image> TopBoxOpened;
    Ref<Image> BottomBoxOpened;
    Ref<Setup_Event_Prize> PrizeSetup;
    void Describe(Fields& f) {
      f("Root", Root).Required();
      f("TopBoxOpened", TopBoxOpened);
      f("BottomBoxOpened", BottomBoxOpened);
      f("PrizeSetup", PrizeSetup).Required();
    }
  };
  struct BoxSprites {
    bool IsPremium = false;
    Sprite OpenedTopSprite;
    Sprite BottomSprite;
    void Describe(Fields& f) {
      f("IsPremium", IsPremium);
      f("OpenedTopSprite", OpenedTopSprite);
      f("BottomSprite", BottomSprite);
    }
  };

  void Describe(Fields& f) override {
    f("RewardText", _text);
    f("OKButton", _ok).Required();
    f("SingleBox", _single);
    f("FreeBox", _free);
    f("PremiumBox", _premium);
    f("BoxSpriteList", _sprites);
  }

  void Show(const std::optional<RewardInfo>& free, const std::optional<RewardInfo>& premium) {
    _ok->OnClick.Clear();
    _ok->OnClick.Add(this, &Window_Battle_Pass_Reward::OnOk);
    if (_text) _text->SetText(Controller_Locale::Trans(AvailableRewardString));
    const bool both = free && premium;
    if (_single.Root) _single.Root->SetActive(!both);
    if (_free.Root) _free.Root->SetActive(both);
    if (_premium.Root) _premium.Root->SetActive(both);
    if (both) {
      Fill(_free, free, false);
      Fill(_premium, premium, true);
    } else {
      Fill(_single, free ? free : premium, !free);
    }
    Controller().Show();
  }

 private:
  void Fill(const BoxView& box, const std::optional<RewardInfo>& reward, bool premium) const {
    if (!box.Root) return;
    if (!reward) {
      Log::TraceError(Tag_Cooking_Log::BattlePass, "Reward is null!");
      box.Root->SetActive(false);
      return;
    }
    for (const BoxSprites& sprites : _sprites) {
      if (sprites.IsPremium != premium) continue;
      if (box.TopBoxOpened && sprites.OpenedTopSprite) box.TopBoxOpened->SetSprite(sprites.OpenedTopSprite);
      if (box.BottomBoxOpened && sprites.BottomSprite) box.BottomBoxOpened->SetSprite(sprites.BottomSprite);
      break;
    }
    box.PrizeSetup->InitStringFormats("x{0}", "x{0}", "x{0}", "");
    box.PrizeSetup->TryInit(*reward, 0, RewardIcons::Gold({}));
  }
  void OnOk() {
    Controller().Hide();
    OpenPassWindow();
  }

  Ref<Text> _text;
  Ref<Button> _ok;
  BoxView _single, _free, _premium;
  std::vector<BoxSprites> _sprites;
};
REGISTER_COMPONENT(Window_Battle_Pass_Reward);

/// A picture that wears the running pass's theme for its place, or keeps its template's picture.
class Image_Battle_Pass_Depend final : public Component {
 public:
  void Describe(Fields& f) override { f("Type", _type); }

 private:
  void OnEnable() override {
    auto* pass = Pass();
    if (!pass || !pass->CurrentSetup_Sprite) return;
    const Ref<Image> image = GetComponent<Image>();
    const Sprite sprite = pass->CurrentSetup_Sprite->GetSprite(_type);
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
    image->SetEnabled(true);
  }

  Setup_Battle_Pass_Sprite::SpriteType _type = Setup_Battle_Pass_Sprite::SpriteType::None;
};
REGISTER_COMPONENT(Image_Battle_Pass_Depend);

/// What an ended pass left, granted as it ended: the sum waits in its glow, and a tap flies it to the counters, as the
/// gift calendar's last gift does.
class Window_Battle_Pass_End final : public Window_Advent_Calendar_End {};
REGISTER_COMPONENT(Window_Battle_Pass_End);

void MapStarter::OpenWindow_Battle_Pass_Start() {
  const auto* pass = Pass();
  if (!pass || !pass->IsEventActive()) return;
  SafeOpenWindow<Window_Battle_Pass_Start>([](Window_Battle_Pass_Start& window) { window.Show(); });
}

bool BattlePassMapWindows::TryShowDue() {
  auto* pass = Pass();
  if (!pass || MapHandler::IsCustomMap()) return false;
  Manager_Window& windows = Manager_Window::Instance();
  bool shown = false;
  if (pass->CanEndWindowShow() && !pass->GetStateUncollectedRewards().empty()) {
    RewardInfo sum;
    for (const RewardInfo& reward : pass->TakeEndWindowRewards()) sum = sum + reward;
    windows.ShowOrEnqueueSingleWindow<Window_Battle_Pass_End>(
        [sum](Window_Battle_Pass_End& window) { window.Show(sum, {}); });
    shown = true;
  }
  // A pass not announced yet is announced by its button: its start leads to the track, which shows the points.
  if (shown || !pass->IsEventActive() || !pass->IsStartWindowShown() || !pass->IsForcePopupDue()) return shown;
  pass->ClearForcePopup();
  const int index = pass->GetLastUncollectedEventRewardPoint();
  if (index < 0) return false;
  const auto& points = pass->GetAllEventRewardPointInfos();
  std::optional<RewardInfo> free, premium;
  if (!pass->IsAlreadyCollected(index, false)) free = Controller_Battle_Pass::GetRewardByIndex(points, index, false);
  if (pass->IsPremiumActive() && !pass->IsAlreadyCollected(index, true))
    premium = Controller_Battle_Pass::GetRewardByIndex(points, index, true);
  if (!free && !premium) return false;
  windows.ShowOrEnqueueSingleWindow<Window_Battle_Pass_Reward>(
      [free, premium](Window_Battle_Pass_Reward& window) { window.Show(free, premium); });
  return true;
}
