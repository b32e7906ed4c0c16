/*
 * Shows one notice at a time in a big or a small layout, takes a single answer and carries out
 * what the notice's type calls for. Show resets the state of the previous notice, fills the chosen
 * layout and opens the window. MakeAction then accepts the first answer, lets Act do the work, and
 * tells the rest of the program through an event and the callback. Closing the window without an
 * answer counts as a no. The type drives texts, colours, buttons and consequences, so a new type
 * may need a place in the lists below, in Fill and in Act.
 */
#include "cooking/ui/common_windows/window_notice.h"

#include <algorithm>

#include "cooking/delivery/content_loading.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/common_windows/support_page.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"
#include "utils/lobby/term_format.h"

namespace {

using enum NoticeMessageTypes;

// Notices of these types show the support button, provided that a help page exists.
constexpr NoticeMessageTypes ErrorMsgTypes[] = {purchase_fail,
                                                no_connection,
                                                purchase_unavailable,
                                                restore_purchase_fail,
                                                restore_purchase_nothing,
                                                download_error_startup,
                                                download_error_startup_no_internet,
                                                download_error_loading,
                                                download_error_loading_no_internet,
                                                download_error_loading_no_disk_space,
                                                download_error_map,
                                                download_error_map_no_internet,
                                                download_error_window,
                                                download_error_window_no_internet,
                                                conflict_confirmation,
                                                message_error,
                                                save_uploading,
                                                download_error_settings,
                                                config_outdated,
                                                tournament_outdated_rating,
                                                save_no_disk_space};
/// Their confirming button gives up something: a level, an event's level, the game.
constexpr NoticeMessageTypes WarningTypes[] = {leave_level, leave_event_level, quit};
// Membership only changes the button's label to "again". What the button does is decided in Act.
constexpr NoticeMessageTypes RetryTypes[] = {download_error_startup, download_error_startup_no_internet,
                                             download_error_map, download_error_map_no_internet};
/// These need a button's answer: neither the background nor the back key closes them.
constexpr NoticeMessageTypes InsistentTypes[] = {download_error_startup, download_error_startup_no_internet,
                                                 download_error_loading, download_error_loading_no_internet,
                                                 download_error_window,  download_error_window_no_internet,
                                                 conflict_confirmation,  download_error_loading_no_disk_space};

bool IsAmong(NoticeMessageTypes type, const auto& types) { return std::ranges::count(types, type) > 0; }

// Several errors share one text. The map and window variants borrow that of the loading error, so
// they need no translation of their own. Other types own their text.
NoticeMessageTypes TextOwnerOf(NoticeMessageTypes type) {
  if (type == download_error_map || type == download_error_window) return download_error_loading;
  if (type == download_error_map_no_internet || type == download_error_window_no_internet)
    return download_error_loading_no_internet;
  return type;
}

}  // namespace

REGISTER_COMPONENT(Variant_Notice_Window);
REGISTER_COMPONENT(Window_Notice);

void Variant_Notice_Window::Describe(Fields& f) {
  f("Title", Title);
  f("Description", Description).Required();
  f("ButtonText", ButtonText).Required();
  f("BrokenLiveIcon", BrokenLiveIcon);
  f("ButtonImage", ButtonImage).Required();
  f("WarningSprite", WarningSprite).Required();
}

// The layout is reused for many notices, so the button's normal look is kept to be put back after
// a warning.
void Variant_Notice_Window::OnWake() { _defaultSprite = ButtonImage->GetSprite(); }

void Variant_Notice_Window::ShowAsWarning(bool warning) {
  ButtonImage->SetSprite(warning ? WarningSprite : _defaultSprite);
}

void Window_Notice::Describe(Fields& f) {
  f("BigVariant", _bigVariant).Required();
  f("SmallVariant", _smallVariant).Required();
  f("BigSupportButton", _bigSupportButton).Required();
  f("SmallSupportButton", _smallSupportButton).Required();
  f("TopUI", _topUI);
}

void Window_Notice::DescribeOperations(Operations& op) {
  op("OnButtonOk", &Window_Notice::OnButtonOk);
  op("OnButtonClose", &Window_Notice::OnButtonClose);
  op("OnClickSupport", &Window_Notice::OnClickSupport);
}

void Window_Notice::OnEnable() { EventManager::Subscribe(this, &Window_Notice::OnWindowHide); }

void Window_Notice::OnDisable() { EventManager::Unsubscribe(this, &Window_Notice::OnWindowHide); }

// Catches every closing that did not come from a button. After a real answer this does nothing,
// because MakeAction has already been used up.
void Window_Notice::OnWindowHide(const Window_Hide& e) {
  if (IsOwn(e.Window)) MakeAction(false);
}

void Window_Notice::OnClickSupport() { SupportPage::Open(); }

// Starts from a clean slate, since the same window serves one notice after another. It clears the
// callback, so a callback has to be set after this call or it is lost.
void Window_Notice::Show(NoticeMessageTypes type, const NoticeOptions& options) {
  _curType = type;
  _callback = {};
  _actionPerformed = false;
  if (const Ref<MapStarter>& map = MapStarter::Instance(); map && map->NoticeUICanvas)
    GetTransform().SetParent(map->NoticeUICanvas, false);

  const bool offersSupport = IsAmong(type, ErrorMsgTypes) && SupportPage::Exists();
  // Both layouts get the same state, as only one of them is visible.
  _bigSupportButton->SetActive(offersSupport);
  _smallSupportButton->SetActive(offersSupport);
  if (_topUI) _topUI->SetActive(type == leave_level);

  const bool isBig = options.Layout == NoticeWindowType::BigWindow;
  _bigVariant->SetActive(isBig);
  _smallVariant->SetActive(!isBig);
  Fill(isBig ? *_bigVariant : *_smallVariant, options);

  // Set for each notice, so that an insistent one does not leave the next one unable to close.
  Controller().BackgroundHide = !IsAmong(type, InsistentTypes);
  Controller().Show();
}

void Window_Notice::Fill(Variant_Notice_Window& variant, const NoticeOptions& options) const {
  const bool isLeaving = _curType == leave_level;
  if (isLeaving) {
    variant.Description->SetText(AppUtils::TermFormat("level_lose_hp_2"));
    variant.ButtonText->SetText(AppUtils::TermFormat("level_lose_hp_3"));
  } else {
    // The enumerator's name is part of the text key, so renaming one needs the translations to
    // follow. For download_error_window the key ends in download_error_loading.
    const std::string id = "Common.Window_Notice.MessageTypes." + EnumName(TextOwnerOf(_curType));
    variant.Description->SetText(options.FormatValue.empty() ? Controller_Locale::Trans(id)
                                                             : Controller_Locale::TransFormat(id, options.FormatValue));
    // Uses the type itself and not its text owner: download_error_map has the text of
    // download_error_loading but offers "again", where the latter offers "ok".
    variant.ButtonText->SetText(Controller_Locale::Trans(
        IsAmong(_curType, RetryTypes) ? "Common.Window_Notice.ButtonAgain" : "Common.Window_Notice.ButtonOk"));
  }
  variant.Description->SetColor(options.DescriptionColor);
  variant.ShowAsWarning(IsAmong(_curType, WarningTypes));

  // Only leave_level and login_gift_on_map have a title. For the others the empty string hides the
  // ribbon too, which would otherwise stay from an earlier notice.
  if (variant.Title) {
    // Good news reads as a popup of its own, with a ribbon like every other; a plain box looked unfinished.
    const bool loggedIn = _curType == login_gift_on_map;
    const std::string title = isLeaving  ? AppUtils::TermFormat("level_lose_hp_1")
                              : loggedIn ? Controller_Locale::Trans("Common.Window_Notice.Titles.login_gift_on_map")
                                         : "";
    variant.Title->SetText(title);
    // The title's ribbon.
    variant.Title->GetTransform().Parent()->SetActive(!title.empty());
  }
  // An icon in the options wins over the type's own, so leave_level with an explicit None shows no
  // broken heart.
  const NoticeIconType icon = options.Icon.value_or(isLeaving ? NoticeIconType::BrokenLive : NoticeIconType::None);
  if (variant.BrokenLiveIcon) variant.BrokenLiveIcon->SetActive(icon == NoticeIconType::BrokenLive);
}

// Writes to both layouts, so it need not know which one is open.
void Window_Notice::ChangeDescription(const std::string& text) const {
  _bigVariant->Description->SetText(text);
  _smallVariant->Description->SetText(text);
}

void Window_Notice::MakeAction(bool confirm) {
  // The first answer counts. Act usually hides the window, which leads back here through
  // OnWindowHide with a no, and that second call must not undo a yes.
  if (std::exchange(_actionPerformed, true)) return;
  Sound::Play(AudioEvent::MenuClick);
  // Acting can put the next notice into this very window.
  const NoticeMessageTypes type = _curType;
  const Action<bool> callback = std::exchange(_callback, {});
  Act(confirm);
  EventManager::Fire(Window_Notice_Action{type, confirm});
  callback(confirm);
}

void Window_Notice::Act(bool confirm) {
  const Ref<Starter_Common> starter = Starter_Common::AbstractInstance();
  // The cases that return change the scene, and that removes the notice.
  switch (_curType) {
    case leave_level:
    case leave_event_level:
      // Without a kitchen, or with a no, the notice is just hidden.
      if (confirm && Starter_Kitchen::Instance()) return Starter_Kitchen::Instance()->LeaveLevel(true);
      break;
    case download_error_map:
    case download_error_map_no_internet:
      // A yes reloads through the current loading panel, if there is one. Either way the notice is
      // hidden below.
      if (const Ref<Content_Loading> panel = confirm ? Content_Loading::Current() : nullptr) panel->OnButtonReload();
      break;
    case download_error_startup:
    // The answer makes no difference in this case and the next two groups: the game cannot go on
    // without the content, so closing leads the same way as confirming.
    case download_error_startup_no_internet: Controller_Scenes::Instance()->GoToStartUpScene(true); return;
    case download_error_loading:
    case download_error_loading_no_internet:
    case download_error_loading_no_disk_space: return Controller_Loading::Instance()->HandleDownloadError();
    case download_error_window:
    case download_error_window_no_internet: return starter->GoToStartUp();
    case quit:
      if (!confirm) break;
      // Killed and not hidden, as the game is about to quit. A no falls through to the ordinary
      // hiding.
      Controller().Kill();
      return starter->PerformQuit();
    default: break;
  }

  // Read before Hide, since the field changes as soon as another notice is shown here.
  const NoticeMessageTypes type = _curType;
  Controller().Hide();
  // The follow-up windows belong to the map, so elsewhere hiding is all there is to do.
  if (!MapStarter::Instance()) return;
  if (type == factory_full_upgrade && confirm) MapStarter::Instance()->OpenWindow_Factory_Upgrade(true);
  // Opens the rating after a yes and a no alike. A tournament that is ready to complete goes
  // before the current one, and if neither has a name, no window opens.
  if (type == tournament_outdated_rating && Controller_Tournament::Instance()) {
    const Controller_Tournament& tournament = *Controller_Tournament::Instance();
    const std::string ready = tournament.GetReadyToCompleteTournamentName();
    const std::string cup = ready.empty() ? tournament.GetCurrentTournamentName() : ready;
    if (!cup.empty()) MapStarter::Instance()->OpenWindow_Tournament_Rating(cup);
  }
}
