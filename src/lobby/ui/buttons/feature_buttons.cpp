// HUD buttons that each open one feature, and decide by themselves when to show.

#include "analytics/analytics_controller.h"
#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/login_reward_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/features/guild/guild_bingo_popup.h"
#include "lobby/guide/content_possible.h"
#include "lobby/ui/lobby_clicks.h"
#include "platform/device.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

/// Acts on the taps of its object's button.
class FeatureButton : public Component {
 public:
  void Inject(Container&) override {
    GetComponent<Button>()->OnClick.Add(this, [this] {
      LobbyClicks::PlaySound();
      OnClick();
    });
  }

 private:
  virtual void OnClick() = 0;
};

/// One that starts hidden, and looks every second whether it should show.
class PolledFeatureButton : public FeatureButton {
  virtual void Refresh() = 0;

  void OnStart() override {
    SetActive(false);
    Streams::Interval(1).Subscribe(this, [this] { Refresh(); });
  }
};

class ChestsButton final : public PolledFeatureButton {
  void Refresh() override { SetActive(UserData::Instance()->GameLockSetting->ChestTutorialComplete); }
  void OnClick() override { UIViewController::ShowView(ViewDB::Chests); }
};

/// Leads to the advent calendar while one runs.
class CollectBoxButton final : public PolledFeatureButton {
 public:
  void Describe(Fields& f) override {
    f("Badge", _goRed).Required();
    f("Time", _timer).Required();
  }

 private:
  /// Whether a gift waits; nothing while no calendar runs.
  static std::optional<bool> HasGift() {
    const auto& calendar = Controller_Advent_Calendar::Instance();
    if (!calendar || !calendar->FindCurrentEventInfo()) return std::nullopt;
    return calendar->IsAvailableRewards();
  }

  void Refresh() override {
    SetActive(HasGift().has_value());
    _goRed->SetActive(HasGift().value_or(false));
  }
  void OnClick() override { UIViewController::ShowView(ViewDB::CollectBox); }
  void OnEnable() override { EventManager::Subscribe(this, &CollectBoxButton::OnTimer); }
  void OnDisable() override { EventManager::Unsubscribe(this, &CollectBoxButton::OnTimer); }

  void OnTimer(const AdventCalendar_TimerChanged& tick) {
    const int minutes = tick.Time.Span.Minutes();
    if (std::exchange(_lastEventMinutes, minutes) != minutes) _timer->SetText(tick.Time.PrettyShortWithDays());
  }

  Ref<SceneObject> _goRed;
  Ref<Text> _timer;
  int _lastEventMinutes = -1;
};

/// Folds a group of buttons in and out.
class TaskButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Button", _buttonView).Required();
    f("Buttons", _buttons).Required();
  }

  void Inject(Container&) override {
    _buttonView->SetActive(false);
    _buttonView->OnClick.Add(this, [this] { _buttons->SetActive(!_buttons->IsActiveSelf()); });
  }

 private:
  Ref<Button> _buttonView;
  Ref<SceneObject> _buttons;
};

class FlowerTipsButton final : public FeatureButton {
  void OnClick() override { UIViewController::ShowView(ViewDB::FlowerCollectPopup); }
};

/// Explains the garden; its template says it all.
class FlowerCollectPopup final : public BasePopup {};

/// A reward's picture and count on a lobby daily task. Our task rows show their rewards in the cooking side's slots,
/// so nothing sets this one up.
class DailyTaskRewardItem final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon);
    f("Text", _text);
  }
  void Setup() {}

 private:
  Ref<Image> _icon;
  Ref<Text> _text;
};

/// Opens the store page of the maker's other game. The page is a setting of the build, and the button stays away
/// while it is empty, as a dead link would be.
class TarvikDorrluneButton final : public FeatureButton {
  static std::string Page() { return ServiceSettings::Current().GetString("promoted_app_url"); }
  void OnStart() override { SetActive(!Page().empty()); }
  void OnClick() override { Device::Current().OpenUrl(Page()); }
};

/// Opens a page of the game's community: its own address, or else the one a setting of the build names. It stays
/// away while it has none.
class OpenURLButton final : public FeatureButton {
 public:
  void Describe(Fields& f) override {
    f("Url", _url);
    f("Setting", _setting);
    f("Where", _analyticsWhere);
  }

 private:
  std::string Page() const {
    return _url.empty() && !_setting.empty() ? ServiceSettings::Current().GetString(_setting) : _url;
  }
  void OnStart() override { SetActive(!Page().empty()); }
  void OnClick() override {
    LobbyClicks::CountOnMap(LobbyHUDButtonCategory::ETC);
    Device::Current().OpenUrl(Page());
    AnalyticsController::LogEvent_community_jump("FB", _analyticsWhere);
  }

  std::string _url;
  std::string _setting;
  std::string _analyticsWhere;
};

/// Shows what the selected board item would earn in the guild's bingo, and opens the card at its goal.
class BingoButton final : public Component {
 public:
  void Describe(Fields& f) override { f("Points", _textGuildPoint).Required(); }

  void Inject(Container& container) override {
    _itemSelectManager = container.Resolve<ItemSelectController>();
    GetComponent<Button>()->OnClick.Add(this, &BingoButton::OnClick);
    // An empty selection keeps the last look: the bar hides the button with the card anyway.
    _itemSelectManager->Select().Subscribe(this, [this](const Ref<ItemContent>& item) {
      if (!item) return;
      _item = item;
      Refresh();
    });
    IContentPossible::ObsPossibleGuild().Subscribe(this, [this](bool open) {
      _guildOpen = open;
      Refresh();
    });
    GuildBingoPopup::IsEventEnabled().Subscribe(this, [this](bool running) {
      _eventRuns = running;
      Refresh();
    });
  }

 private:
  static bool IsBingoItem(const Ref<ItemContent>& item) {
    return item && item->ItemLocal()->IsUsable() && GuildBingoPopup::IsQuestItem(item->ItemType());
  }

  void Refresh() {
    const bool shown = _guildOpen && _eventRuns && IsBingoItem(_item);
    SetActive(shown);
    if (shown) _textGuildPoint->SetText(ToText(GuildBingoPopup::GetQuestPoint(_item->ItemType())));
  }

  void OnClick() {
    const Ref<ItemContent> item = _itemSelectManager->Select().Value();
    if (!item) return;
    LobbyClicks::PlaySound();
    LobbyClicks::Count(MissiongameButtonCategory::Bingo);
    if (!IsBingoItem(item)) return;
    if (const auto bingo = UIViewController::GetView<GuildBingoPopup>(ViewDB::GuildBingo, false)) {
      bingo->SetBingoView(false, item->ItemType());
    }
  }

  Ref<Text> _textGuildPoint;
  Ref<ItemSelectController> _itemSelectManager;
  Ref<ItemContent> _item;
  bool _guildOpen = false;
  bool _eventRuns = false;
};

}  // namespace

REGISTER_COMPONENT(ChestsButton);
REGISTER_COMPONENT(CollectBoxButton);
REGISTER_COMPONENT(TaskButton);
REGISTER_COMPONENT(FlowerTipsButton);
REGISTER_COMPONENT(FlowerCollectPopup);
REGISTER_COMPONENT(DailyTaskRewardItem);
REGISTER_COMPONENT(TarvikDorrluneButton);
REGISTER_COMPONENT(OpenURLButton);
REGISTER_COMPONENT(BingoButton);
