/*
 * Opens the shop that fits the current screen and board, and keeps the button's lock and badge up
 * to date. OnEnable follows whether sales are open and, where there is a badge, runs CheckRedDot
 * at once and again whenever the shop view is popped. CheckRedDot asks GetLatestUpdateTime for the
 * next restock and sets a tween to call itself at that moment. GetShopFrom ties the two halves
 * together: it names the source for the view and picks the tabs the badge watches.
 */
#include "lobby/shop/views/shop_button.h"

#include "analytics/app_event_data_local.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/sound/game_sound_controller.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(ShopButton);
REGISTER_COMPONENT(ObjectShopTutorialOnOff);

void ShopButton::Describe(Fields& f) {
  f("Obj_RedDot", _redDot);
  f("TabType", _tabType);
  f("shopType", _shopType);
  f("Lock", _lock);
}

void ShopButton::DescribeOperations(Operations& op) {
  op("OnClick", &ShopButton::OnClick);
  op("Test_ShowCityManShop", &ShopButton::Test_ShowCityManShop);
}

void ShopButton::Test_ShowCityManShop() {
  if (Configs::Current().EnableDebugGUI)
    UIViewController::ShowView(ViewDB::Shop, std::string(), EnumName(ShopFrom::MissionGameCityMan));
}

void ShopButton::OnEnable() {
  IContentPossible::ObsPossibleShopSale().Subscribe(this, [this](bool open) {
    _canClick = open;
    if (_redDot && _lock) _lock->SetActive(!open);
  });
  if (!_redDot) return;
  CheckRedDot();
  MessageBroker::Receive<UIViewPop>().Subscribe(this, [this](const UIViewPop& popped) {
    if (popped.UIView && popped.UIView->ViewName() == ViewDB::Shop) CheckRedDot();
  });
}

ShopFrom ShopButton::GetShopFrom() {
  switch (MergeBoardController::OpenBoard()) {
    case MergeBoardIdent::LemonTree: return ShopFrom::MissionGameEvent;
    case MergeBoardIdent::FlowerGarden: return ShopFrom::MissionGameFlower;
    case MergeBoardIdent::CityMan: return ShopFrom::MissionGameCityMan;
    case MergeBoardIdent::Season: return ShopFrom::MissionGameSeason;
    case MergeBoardIdent::Fortress: return ShopFrom::MissionGameFortress;
    default: return ShopFrom::Lobby;
  }
}

void ShopButton::OnClick() {
  // Comes before ShowView, since hiding afterwards would close the shop just opened.
  if (const auto views = UIViewController::Instance()) views->HideAll();
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  if (const auto& user = UserData::Instance())
    user->AppEventData->AddMissionGameDailyData(MissiongameButtonCategory::Shop);
  // The kitchens' store takes the lobby's button once it has a lobby view; until then the lobby's own shop opens.
  const bool lobby = ScreenController::Instance()->ScreenState().Value() == ScreenState::Lobby;
  if (lobby && Resources::Exists(std::string("UI/View/View - ") + ViewDB::CookShop)) {
    UIViewController::ShowView(ViewDB::CookShop);
    return;
  }
  UIViewController::ShowView(ViewDB::Shop, _tabType, EnumName(GetShopFrom()));
}

void ShopButton::CheckRedDot() {
  // The method can be called while an earlier timer is still running, so that timer is dropped
  // first and at most one recheck is pending.
  _recheck.Kill();
  // MaxValue goes in as the mark for no restock ahead; getting it back unchanged shows the badge,
  // provided sales are open.
  const DateTime latest = GetLatestUpdateTime(DateTime::MaxValue());
  const auto& user = UserData::Instance();
  if (user) user->Shop->RedDotTime = latest;
  const DateTime now = AppUtils::GetGameTime();
  if (latest == DateTime::MaxValue() || now > latest) {
    _redDot->SetActive(_canClick);
    return;
  }
  _redDot->SetActive(false);
  // With a restock 90 seconds ahead the badge stays hidden and the check runs again after 90
  // seconds, when the time has passed and the badge can show.
  _recheck = Tween::After(this, static_cast<float>((latest - now).TotalSeconds()), {this, [this] { CheckRedDot(); }});
}

// Gives the earliest of the restock times and the argument, so the argument acts as an upper
// bound. Slots cooling until 14:00 and 12:00 and a board stock ending at 13:00 give 12:00.
DateTime ShopButton::GetLatestUpdateTime(DateTime latest) const {
  const auto& user = UserData::Instance();
  const auto shop = ShopController::Instance();
  if (!user || !shop) return latest;
  std::vector<std::string> tabs;
  switch (GetShopFrom()) {
    case ShopFrom::Lobby:
    case ShopFrom::MissionGame: tabs = {"LimitedTimeSpecial", "LimitedTime"}; break;
    case ShopFrom::MissionGameFlower: tabs = {"FlowerLimitedTime"}; break;
    case ShopFrom::MissionGameCityMan: tabs = {"CityManLimitedTime"}; break;
    case ShopFrom::MissionGameSeason: tabs = {"Winter21LimitedTime"}; break;
    case ShopFrom::MissionGameFortress: tabs = {"FortressLimitedTime"}; break;
    case ShopFrom::MissionGameEvent: break;
  }
  for (const std::string& tab : tabs) {
    const auto slot = user->Shop->RepeatItems.GetOr(tab);
    if (!slot || !slot->Item) continue;
    const auto offer = DataShop::GetData(slot->Item->ShopKey);
    // A slot whose offer can no longer be bought is passed over. MinValue stands for no time set
    // and has to be excluded, or it would win the comparison against any real time.
    if (offer && shop->IsPurchasable(*offer) && slot->CoolTime != DateTime::MinValue() && slot->CoolTime < latest) {
      latest = slot->CoolTime;
    }
  }
  const MergeBoardIdent board = MergeBoardController::OpenBoard();
  // A board's own stock counts beside the tabs, so the event board, which has no tab above, can
  // still give a time.
  if (board != MergeBoardIdent::None) {
    const auto stock = user->Shop->Board.GetOr(board);
    if (stock && stock->End != DateTime::MinValue() && stock->End < latest) latest = stock->End;
  }
  return latest;
}

void ObjectShopTutorialOnOff::OnWake() {
  IContentPossible::ObsPossibleShopSale().Subscribe(this, [](bool) {});
}
