// The popups that announce a seasonal event and close it: the notice before and during its points, the end popup
// that exchanges what is left; the notice's button in the event column, and the first anniversary's fan-art contest.

#include <any>
#include <array>
#include <utility>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/views/remain_text.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/dialogs/update_popup.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using Row = GameData::LobbyEventData;

std::string FirstText(const ViewArguments& arguments) {
  if (arguments.empty()) return {};
  if (const auto* text = std::any_cast<std::string>(&arguments[0])) return *text;
  return {};
}

void ShowIf(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// The run of a kind that a popup of that kind speaks of: the one given, else the latest begun.
std::string RunOf(LobbyEvent kind, const ViewArguments& arguments) {
  const std::string given = FirstText(arguments);
  return LobbyEventController::KeyOf(given.empty() ? std::string(EnumName(kind)) : given);
}

bool AllStartQuestsDone(const Row& row) {
  const auto& user = UserData::Instance();
  return user && std::ranges::all_of(row.StartQuest, [&user](int id) { return user->Quest->Completed.Contains(id); });
}

/// The notice's two lines: before the points begin, and after (the second once the start tasks are done).
struct NoticeTerms {
  LobbyEvent Kind;
  const char* Before1;
  const char* Before2;
  const char* After1;
  const char* After2;
  const char* AfterDone2;
};
constexpr NoticeTerms Notices[] = {
    {LobbyEvent::Spring_0, "UISpringNotice_Desc1", "UISpringNotice_Desc2", "UISpringNotice_ClearAreaDesc1",
     "UISpringNotice_ClearAreaDesc2", "UISpringNotice_ClearAreaDesc1"},
    {LobbyEvent::Easter_0, "UIEasterNotice_Desc1", "UIEasterNotice_Desc2", "UIEasterNotice_ClearAreaDesc1",
     "UIEasterNotice_ClearAreaDesc2", "UIEasterNotice_ClearAreaDesc1"},
    {LobbyEvent::Summer_0, "UISummerNotice_Desc1", "UISummerNotice_Desc2", "UISummerNotice_ClearAreaDesc1",
     "UISummerNotice_ClearAreaDesc2", "UISummerNotice_Desc3"},
    {LobbyEvent::Anniversary1st, "UI_1stAnniversaryNoticeDesc", nullptr, "UI_1stAnniversaryNoticeDesc2", nullptr,
     nullptr}};

const NoticeTerms* TermsOf(LobbyEvent kind) {
  for (const NoticeTerms& terms : Notices) {
    if (terms.Kind == kind) return &terms;
  }
  return nullptr;
}

void SetTerm(const Ref<Text>& text, const char* term) {
  if (text && term) text->SetText(AppUtils::TermFormat(term));
}

}  // namespace

/// Announces a run: before its points it counts down to them, and closes itself when they begin; afterwards it says
/// what to do.
class LobbyEventNoticePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("_lobbyEvent", _lobbyEvent);
    f("Text_RemainTime", _remainTime);
    f("Text_Description1", _description1);
    f("Text_Description2", _description2);
    f("Go_RemainTime", _goRemainTime);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    _eventKey = RunOf(_lobbyEvent, arguments);
    const Row* row = LobbyEventController::GetRow(_eventKey);
    if (!row) return;
    BasePopup::Show(instant, arguments);
    _endTime = row->GetPointStartDate();
    const bool before = AppUtils::GetGameTime().Date() < _endTime;
    ShowIf(_goRemainTime, before);
    if (const NoticeTerms* terms = TermsOf(_lobbyEvent)) {
      SetTerm(_description1, before ? terms->Before1 : terms->After1);
      SetTerm(_description2, before ? terms->Before2 : AllStartQuestsDone(*row) ? terms->AfterDone2 : terms->After2);
    }
    _counting = true;
    Tick();
    // The harvest counts as opened for a player who has met its notice, start tasks done or not.
    if (const auto& user = UserData::Instance(); user && _lobbyEvent == LobbyEvent::Halloween_0) {
      if (!std::exchange(user->LobbyEventLocal->HasSeenHalloweenNotice, true))
        UserProfileSaveController::Save(*user, true);
    }
  }

 private:
  void OnUpdate() override {
    if (!IsShown() || !_counting || (_untilTick -= FrameTime::Delta()) > 0) return;
    Tick();
  }

  void Tick() {
    _untilTick = 1;
    if (!_remainTime) return;
    const DateTime now = AppUtils::GetGameTime();
    if (_endTime <= now) {
      _counting = false;
      // A notice of the first anniversary stays, without its countdown; any other has said what it had to.
      if (_lobbyEvent == LobbyEvent::Anniversary1st) {
        ShowIf(_goRemainTime, false);
      } else if (_goRemainTime && _goRemainTime->IsActiveSelf()) {
        Hide();
      }
      return;
    }
    _remainTime->SetText(LobbyEventRemainText(_endTime - now));
  }

  void OnStartHide() override {
    BasePopup::OnStartHide();
    if (const auto sound = GameSoundController::Instance()) sound->PlayBGM();
    _counting = false;
    ShowFirstArea();
  }

  /// Once the points have begun, spring and summer show where their first start task is, while it is not done.
  void ShowFirstArea() const {
    if (_lobbyEvent != LobbyEvent::Spring_0 && _lobbyEvent != LobbyEvent::Summer_0) return;
    const Row* row = LobbyEventController::GetRow(_eventKey);
    if (!row || row->StartQuest.empty() || AllStartQuestsDone(*row) || !SceneGame::Exist()) return;
    if (AppUtils::GetGameTime().Date() < row->GetPointStartDate()) return;
    const auto* quest = GameData::Find<GameData::QuestData>(row->StartQuest.front());
    const auto map = MapController::Instance();
    const auto camera = CameraController::Main();
    if (!quest || quest->CompleteObjIndexes.empty() || !map || !camera) return;
    if (const auto target = map->GetPlaceable(quest->CompleteAreaKey, quest->CompleteObjIndexes.front())) {
      camera->MoveTo(target);
    }
  }

  LobbyEvent _lobbyEvent = LobbyEvent::Spring_0;
  Ref<Text> _remainTime, _description1, _description2;
  Ref<SceneObject> _goRemainTime;
  std::string _eventKey;
  DateTime _endTime;
  bool _counting = false;
  float _untilTick = 0;
};
REGISTER_COMPONENT(LobbyEventNoticePopup);

/// Thanks the player when a run is over: 50 energy, and its points left exchanged for coins with a short count. A pass
/// run leads on to its pass while rewards wait or the golden ticket is still offered.
class LobbyEventEndPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("_lobbyEvent", _lobbyEvent);
    f("Img_Item", _imgItem).Required();
    f("Text_EventPoint", _textEventPoint);
    f("Text_Coin", _textCoin);
    f("Go_Exchange", _goExchange);
    f("Btn_Get", _btnGet).Required();
    f("PointIcon", _pointIcon);
    f("Rect_EventPoint", _rectEventPoint).Required();
    f("Rect_Coin", _rectCoin).Required();
    f("Rect_ExchangeArrow", _rectExchangeArrow).Required();
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Get", &LobbyEventEndPopup::OnGetButtonClicked);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_user);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    _eventKey = RunOf(_lobbyEvent, arguments);
    BasePopup::Show(instant, arguments);
  }

  static constexpr int Energy = 50;

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    if (const auto energy = EnergyController::Instance()) energy->AddEnergy(Energy);
    if (_user) _user->FirstViewTime.Set(GetObject().Name(), AppUtils::GetGameTime());
    const auto events = LobbyEventController::Instance();
    const Row* row = LobbyEventController::GetRow(_eventKey);
    const bool exchanges = row && row->PointExchangeRate > 0 && row->EventType != 2;
    const auto exchange = events ? events->ExchangeAtEnd(_eventKey) : LobbyEventController::Exchange{};
    _coins = exchange.Coins;
    _points = exchange.Points;
    if (_pointIcon && row) _pointIcon->SetSprite(Sprite::Find("seasonal/point_" + row->ItemCategoryName));
    ShowIf(_goExchange, exchanges);
    _btnGet->SetActive(!exchanges);
    SetNumbers(_points, 0);
    UserProfileSaveController::Save(*_user, true);
    if (exchanges) {
      for (const auto& rect : Rects()) rect->GetObject().SetActive(false);
      _effecting = true;
      _exchangeFx = StartExchangeFXAsync();
    }
  }

  std::array<Ref<Transform>, 3> Rects() const { return {_rectEventPoint, _rectExchangeArrow, _rectCoin}; }

  /// After a moment the points, the arrow and the coins pop in one by one; then the points count down into coins
  /// and the button comes.
  Task<> StartExchangeFXAsync() {
    _btnGet->SetActive(false);
    _effecting = true;
    co_await Wait::Seconds(0.5);
    for (const auto& rect : Rects()) {
      Tween::KillOn(rect);
      rect->SetLocalScale(0.f);
      rect->GetObject().SetActive(true);
      co_await Tween::Scale(rect, 1.2f, 0.25f);
      co_await Tween::Scale(rect, 1.f, 0.25f);
    }
    co_await Tween::Value(this, 0.f, 1.f, 0.25f, [this](float counted) {
      SetNumbers(Math::RoundToInt(static_cast<float>(_points) * (1 - counted)),
                 Math::RoundToInt(static_cast<float>(_coins) * counted));
    });
    SetNumbers(0, _coins);
    co_await Wait::Seconds(0.25);
    _effecting = false;
    _btnGet->SetActive(true);
  }

  void SetNumbers(int points, int coins) {
    if (_textEventPoint) _textEventPoint->SetText(std::to_string(points));
    if (_textCoin) _textCoin->SetText(std::to_string(coins));
  }

  void OnGetButtonClicked() {
    if (_effecting) return;
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_qingqiao_huoli);
    if (const auto effects = GetEffectController::Instance()) {
      effects->Get(CurrenciesData::GetEnergyIcon(Energy), _imgItem->GetTransform().Position());
      if (_coins > 0 && _textCoin)
        effects->Get(CurrenciesData::GetCoinIcon(_coins), _textCoin->GetTransform().Position());
    }
    Hide();
  }

  void OnStartHide() override {
    const auto events = LobbyEventController::Instance();
    const bool pass = events && events->NeedToShowPassAfterEnd(_eventKey);
    BasePopup::OnStartHide();
    _exchangeFx.Cancel();
    for (const auto& rect : Rects()) Tween::KillOn(rect);
    _effecting = false;
    const Row* row = LobbyEventController::GetRow(_eventKey);
    if (pass && row) UIViewController::ShowView("EventPass_" + row->PassKey(), _eventKey, 1);
  }

  LobbyEvent _lobbyEvent = LobbyEvent::Spring_0;
  Ref<Image> _imgItem, _pointIcon;
  Ref<Text> _textEventPoint, _textCoin;
  Ref<SceneObject> _goExchange, _btnGet;
  std::shared_ptr<UserData> _user;
  std::string _eventKey;
  int _coins = 0, _points = 0;
  Ref<Transform> _rectEventPoint, _rectCoin, _rectExchangeArrow;
  bool _effecting = false;
  Task<> _exchangeFx;
};
REGISTER_COMPONENT(LobbyEventEndPopup);

namespace {

/// What the notice button does besides its default (shown from the notice day until the points begin).
NAMED_ENUM(LobbyEventNoticeView, Default = 0, ShowUpdate = 1, ShowCondition = 2);

/// The mode of the placed notice button; the column's entry has no object of its own to ask.
LobbyEventNoticeView& NoticeView() {
  static LobbyEventNoticeView view = LobbyEventNoticeView::Default;
  return view;
}

bool AllDone(const std::vector<int>& quests) {
  const auto& user = UserData::Instance();
  return user && std::ranges::all_of(quests, [&user](int id) { return user->Quest->Completed.Contains(id); });
}

/// Keeps the notice up past the points' start while the start tasks wait, but not into the shop's last
/// `ShopDuration` hours, when there is no time left to take part.
bool ShowConditionHolds(const Row& row) {
  const DateTime now = AppUtils::GetGameTime();
  const DateTime shopEnd = row.GetShopEndDate();
  if (now >= shopEnd || AllDone(row.StartQuest)) return false;
  return row.ShopDuration == 0 || now <= shopEnd - TimeSpan::FromHours(row.ShopDuration);
}

bool CanShow(const Row& row, const LobbyEventController& events) {
  const DateTime today = AppUtils::GetGameTime().Date();
  if (today < row.GetNoticeStartDate() || !events.AfterFirstStartDate(row)) return false;
  switch (NoticeView()) {
    case LobbyEventNoticeView::ShowUpdate: return true;
    case LobbyEventNoticeView::ShowCondition:
      if (ShowConditionHolds(row)) return true;
      break;
    case LobbyEventNoticeView::Default: break;
  }
  return today < row.GetPointStartDate();
}

/// The run whose notice may be shown now, for a player who takes part in it and has done its notice quests.
std::string NoticeKey() {
  const auto events = LobbyEventController::Instance();
  if (!events) return {};
  for (const Row& row : GameData::All<Row>()) {
    // A row that lists notice quests waits until the player has done them all.
    if (!row.NoticeName.empty() && CanShow(row, *events) && AllDone(row.StartNoticeQuest)) return row.Key;
  }
  return {};
}

bool IsNoticeLive() { return !NoticeKey().empty(); }

void OpenNotice() {
  const Row* row = LobbyEventController::GetRow(NoticeKey());
  if (!row) return;
  LobbyClicks::PlaySound();
  // A run that came with a newer build asks an older one to update once its points have begun; the first
  // anniversary's notice has its own words for that phase.
  if (NoticeView() == LobbyEventNoticeView::ShowUpdate && row->Kind != EnumName(LobbyEvent::Anniversary1st) &&
      AppUtils::GetGameTime().Date() >= row->GetPointStartDate()) {
    if (const auto update = UIViewController::GetView<UpdatePopup>(ViewDB::Update, false)) update->Show(false);
    return;
  }
  UIViewController::ShowView(row->NoticeName, row->Key);
}

// It carries no time: its popup counts down to the points.
const EventColumnEntry NoticeEntry{"LobbyEventNotice", {.IsLive = &IsNoticeLive, .Open = &OpenNotice}};

}  // namespace

/// Sets the mode of the column's notice button.
class LobbyEventNoticeButton final : public Component {
 public:
  void Describe(Fields& f) override { f("LobbyEventNoticeView", _view); }

 private:
  void OnWake() override { NoticeView() = _view; }
  void OnDestroy() override { NoticeView() = LobbyEventNoticeView::Default; }

  LobbyEventNoticeView _view = LobbyEventNoticeView::Default;
};
REGISTER_COMPONENT(LobbyEventNoticeButton);

namespace {

// The first anniversary's fan-art contest ran for a fixed fortnight.
const DateTime FanArtStart(2022, 6, 10);
const DateTime FanArtEnd(2022, 6, 21);

bool IsFanArtLive() {
  const DateTime now = AppUtils::GetGameTime();
  return FanArtStart <= now && now <= FanArtEnd;
}

void OpenFanArt() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView("1stFanArtContest");
}

// Its button carries no time: the fortnight's end only hides it.
const EventColumnEntry FanArtEntry{"FanArtContest", {.IsLive = &IsFanArtLive, .Open = &OpenFanArt}};

}  // namespace
