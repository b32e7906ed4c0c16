/*
 * Shows the clan leaderboards, by country or world and for this week or all time, with a small
 * help window. The window keeps the current board type and the chosen period; a tab click or a
 * period switch turns them into one panel, hides the others and has that panel request its scores.
 * When the scores arrive, the panel fills its rows, adds one for the player's own clan if the
 * scores lack it, and becomes visible. A click on a row reads that clan and opens its card. Once
 * hidden, the window may lead back to the chat, depending on where it was opened from.
 */
#include "cooking/ui/clans/clan_rating.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/clans/clan_windows.h"
#include "cooking/ui/common/view_parts.h"
#include "cooking/ui/windows/canvas_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/time/time_delta.h"

REGISTER_COMPONENT(Leaderboard_Clan_Item);
REGISTER_COMPONENT(Panel_Clans_Rating_Leaderboard);
REGISTER_COMPONENT(Window_Clans_Rating);
REGISTER_COMPONENT(Window_Clans_Rating_Help);

using namespace ClanViews;
using ViewParts::Quietly;
using ViewParts::Rebind;
using ViewParts::SetShown;
using ViewParts::SetText;

namespace {

// Decides whether a panel shows the reset timer.
bool IsWeekly(LeaderboardType type) {
  return type == LeaderboardType::MyCountryClanThisWeek || type == LeaderboardType::WorldClanThisWeek;
}

// False for the world boards and for any other type, so UpdateScopeImages lights the world image
// for all of those.
bool IsCountry(LeaderboardType type) {
  return type == LeaderboardType::MyCountryClan || type == LeaderboardType::MyCountryClanThisWeek;
}

}  // namespace

// A clan's row

void Leaderboard_Clan_Item::Describe(Fields& f) {
  // Setup writes to the three required texts without a null check, whereas the icon and the player
  // background are tested before use.
  f("NameText", _nameText).Required();
  f("NumberText", _numberText).Required();
  f("ScoreText", _scoreText).Required();
  f("NumberBackgrounds", _numberBackgrounds);
  f("Icon", _icon);
  f("PlayerBackground", _playerBackground);
  f("Button", _button);
}

// Rows are reused between fills, so each part is set again here. A negative index marks the row
// appended for the player's own clan, which has no known place.
void Leaderboard_Clan_Item::Setup(const Dto::GroupLeaderboardScore& entry, int index) {
  // The copy outlives the score list, and OnClick takes the group id from it later.
  _entry = entry;
  const auto& summary = entry.groupSummaryData;
  if (_icon) _icon->Setup(summary && summary->iconId ? *summary->iconId : std::string());
  if (_playerBackground) {
    const auto clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
    SetShown(_playerBackground, clan && clan->GroupId == entry.groupId);
  }
  Rebind(_button, {this, [this] { OnClick(); }});
  // RequestComplete creates rows inactive; a row appears only once it has been given an entry.
  GetObject().SetActive(true);
  _nameText->SetText(entry.groupName);
  // The board's own rank: the player's clan, appended after the top rows, stands far lower than its row.
  const int place = index < 0 ? -1 : entry.rank > 0 ? entry.rank - 1 : index;
  // The place counts from zero and the label from one. Rank 57 at index 10 gives place 56 and
  // shows 57; rank 0 at index 4 falls back to the index and shows 5; index -1 shows a dash
  // whatever the rank.
  _numberText->SetText(place < 0 ? std::string("-") : std::to_string(place + 1));
  _scoreText->SetText(std::to_string(entry.score));
  SetupNumberBackground(place);
}

void Leaderboard_Clan_Item::SetupNumberBackground(int index) const {
  // All are hidden first, since a reused row may still show the background of its former place.
  for (const auto& background : _numberBackgrounds) SetShown(background, false);
  // The choice below can reach index 3, so a shorter list is logged and the row is left without a
  // background.
  if (_numberBackgrounds.size() < BackgroundCount) {
    Log::TraceErrorFormat(ClansLogTag, "Background count: {0} < 4", _numberBackgrounds.size());
    return;
  }
  // The first three places have their own; every other place, and one outside the page, the fourth.
  SetShown(_numberBackgrounds[index >= 0 && index < 3 ? index : 3], true);
}

// The clan is read again on each click, because the leaderboard entry is not the full record the
// card needs. An empty answer opens nothing.
void Leaderboard_Clan_Item::OnClick() const {
  if (!Clans() || _entry.groupId.empty()) return;
  Click();
  Quietly(Clans()->ReadClanInfo(_entry.groupId).Then([](const Clan& clan) {
    if (clan) MapStarter::OpenWindow_Clans_Info(clan, WindowType::None);
  }));
}

// A board's tab

void Panel_Clans_Rating_Leaderboard::Describe(Fields& f) {
  f("Type", Type);
  f("ClanItemTemplate", _clanItemTemplate).Required();
  f("ClanItemsRoot", _clanItemsRoot).Required();
  f("Button", TabButton);
  f("ResetTimer", _resetTimer);
  f("ResetTimerText", _resetTimerText);
  f("LoadingCircle", _loadingCircle);
}

// Starts the request and returns; the rows are filled in RequestComplete. A panel hidden by
// HideAllPanels stays inactive until then, and a failed request is only logged.
void Panel_Clans_Rating_Leaderboard::Setup(LeaderboardType type) {
  // The template is itself an object of the scene, so it is hidden to keep it from standing among
  // the rows as an empty one.
  _clanItemTemplate->SetActive(false);
  SetShown(_loadingCircle, true);
  if (!Clans()) return;
  // A board that never answers keeps the circle turning.
  Clans()
      ->RequestCompositeLeaderboard(type)
      .Then(this, [this](const std::vector<Dto::GroupLeaderboardScore>& scores) { RequestComplete(scores); })
      .Catch([](const Failure& error) { Log::TraceException(error, true); });
}

// True when the player has a clan that the scores do not list. An empty score list counts too, so
// the player's clan gets a row even on an empty board.
bool Panel_Clans_Rating_Leaderboard::CanCreateDummy(const std::vector<Dto::GroupLeaderboardScore>& scores) {
  const auto clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  return clan && std::ranges::none_of(scores, [&](const auto& entry) { return entry.groupId == clan->GroupId; });
}

void Panel_Clans_Rating_Leaderboard::RequestComplete(const std::vector<Dto::GroupLeaderboardScore>& scores) {
  SetupResetTimer();
  // Rows from an earlier fill are kept and only the shortfall is created. With 50 scores that lack
  // the player's clan, 51 rows are needed, so a panel that already has 50 adds one.
  const size_t needed = scores.size() + (CanCreateDummy(scores) ? 1 : 0);
  while (_clanItems.size() < needed) {
    const Ref<SceneObject> row = Instantiate(_clanItemTemplate, _clanItemsRoot);
    row->SetActive(false);
    _clanItems.push_back(row->GetComponent<Leaderboard_Clan_Item>());
  }
  // The position goes along as a fallback for entries whose rank is not above zero.
  for (size_t i = 0; i < scores.size(); ++i) _clanItems[i]->Setup(scores[i], static_cast<int>(i));
  TryCreateDummyPlayerClanBoard(scores);
  // This undoes the hiding done by HideAllPanels, and comes after the rows are filled so that the
  // panel does not appear half built.
  GetObject().SetActive(true);
  SetShown(_loadingCircle, false);
}

// Builds an entry from the loaded clan record, with no rank or score from the board. It has to run
// after RequestComplete has made room for the extra row.
void Panel_Clans_Rating_Leaderboard::TryCreateDummyPlayerClanBoard(
    const std::vector<Dto::GroupLeaderboardScore>& scores) {
  if (!CanCreateDummy(scores) || _clanItems.empty()) return;
  // No null check is needed here: CanCreateDummy returned true, which takes both a controller and
  // a current clan.
  const auto clan = Clans()->GetCurrentPlayerClan();
  Dto::GroupLeaderboardScore own;
  own.groupId = clan->GroupId;
  own.index = -1;
  own.groupName = clan->Name;
  own.groupSummaryData = clan->SummaryData;
  _clanItems.back()->Setup(own, -1);
}

// The timer goes by the panel's own Type and is hidden on the all-time boards. The remaining time
// is in milliseconds, so 90000000 means one day and one hour; the text is written once per fill
// and does not count down.
void Panel_Clans_Rating_Leaderboard::SetupResetTimer() {
  SetShown(_resetTimer, IsWeekly(Type));
  if (!IsWeekly(Type) || !Clans()) return;
  // The time of the fill: the board says how long it has left, and is not asked again while the tab stays open.
  Quietly(Clans()->RequestPlayerClanLeaderboard(Type, false).Then(this, [this](const Dto::GroupLeaderboard& board) {
    SetText(_resetTimerText, TimeDelta::FromMsLong(board.timeBeforeReset).PrettyShortWithDays());
  }));
}

// The window

void Window_Clans_Rating::Describe(Fields& f) {
  f("LeaderboardPanels", _panels).Required();
  f("ThisWeekButton", _thisWeekButton).Required();
  f("AllTimeButton", _allTimeButton).Required();
  f("JoinButton", _joinButton);
  f("HelpButton", _helpButton);
  f("CountryButtonImage", _countryButtonImage);
  f("WorldButtonImage", _worldButtonImage);
  f("OnSprite", _onSprite);
  f("OffSprite", _offSprite);
  f("CompactPanelHeight", _compactPanelHeight);
}

// Switches the period and keeps the scope: MyCountryClan with thisWeek true becomes
// MyCountryClanThisWeek, and passing that in again with true leaves it unchanged. Types outside
// the four clan boards come back as they are.
LeaderboardType Window_Clans_Rating::ForPeriod(LeaderboardType type, bool thisWeek) {
  switch (type) {
    case LeaderboardType::MyCountryClan:
    case LeaderboardType::MyCountryClanThisWeek:
      return thisWeek ? LeaderboardType::MyCountryClanThisWeek : LeaderboardType::MyCountryClan;
    case LeaderboardType::WorldClan:
    case LeaderboardType::WorldClanThisWeek:
      return thisWeek ? LeaderboardType::WorldClanThisWeek : LeaderboardType::WorldClan;
    default: return type;
  }
}

// The previous window is remembered for OnWindowHide, which decides from it where the player goes
// next. Without a clans controller the join button is shown.
void Window_Clans_Rating::Show(WindowType previous) {
  _prevWindow = previous;
  // A member has a clan already: finding another is for a player without one, as from the join list.
  const Controller_Clans* clans = Clans();
  const bool canJoin = !clans || !clans->IsPlayerJoinedAnyClan();
  if (_joinButton) _joinButton->GetObject().SetActive(canJoin);
  FitPanel(canJoin);
  Controller().Show();
}

void Window_Clans_Rating::FitPanel(bool joinShown) {
  // Without the join button the frame ends below the boards, so that no empty band is left at its foot.
  const Ref<Transform> panel = GetTransform().Find("Page/Panel");
  // A compact height of zero or less turns the resizing off.
  if (!panel || _compactPanelHeight <= 0) return;
  // The full height is taken once, before the first resize. Read on every call, it would pick up
  // an already compact panel and the frame could not grow back: with heights 900 and 780, the
  // second reading would give 780.
  if (_fullPanelHeight <= 0) _fullPanelHeight = panel->SizeDelta().y;
  panel->SetSizeDelta({panel->SizeDelta().x, joinShown ? _fullPanelHeight : _compactPanelHeight});
}

void Window_Clans_Rating::OnStart() {
  EventManager::Subscribe(this, &Window_Clans_Rating::OnWindowHide);
  Rebind(_thisWeekButton, {this, [this] { SetPeriod(true); }});
  Rebind(_allTimeButton, {this, [this] { SetPeriod(false); }});
  // The join window is opened from the callback of hiding the others, not right after the request
  // to hide them, and is told that the player came from the ratings.
  Rebind(_joinButton, {this, [this] {
                         Click();
                         Manager_Window::Instance().TryToHideAllWindows(
                             {this, [] { MapStarter::OpenWindow_Clans_Join(WindowType::Window_Clans_Rating); }});
                       }});
  Rebind(_helpButton, {this, [] {
                         Click();
                         Manager_Window::Instance().ShowWindow<Window_Clans_Rating_Help>(
                             [](Window_Clans_Rating_Help& help) { help.Show(); });
                       }});
  for (const auto& panel : _panels) {
    if (panel->TabButton) {
      // The lambda keeps its own reference to the panel, since it runs at a click, long after the
      // loop has ended.
      Rebind(panel->TabButton, {this, [this, target = panel] {
                                  Click();
                                  if (target) OpenTab(*target);
                                }});
    }
  }
  if (_thisWeekButton->GetComponent<Image>()) _thisWeekButton->GetComponent<Image>()->SetSprite(_offSprite);
  if (_allTimeButton->GetComponent<Image>()) _allTimeButton->GetComponent<Image>()->SetSprite(_onSprite);
  // The first board goes through OpenTab like any later one, so its request, tab sprite and scope
  // images are set in the same way.
  if (Panel_Clans_Rating_Leaderboard* panel = PanelOfType(_curLeaderboardType)) OpenTab(*panel);
}

// Matches the subscription in OnStart, so that no event is delivered to a destroyed window.
void Window_Clans_Rating::OnDestroy() { EventManager::Unsubscribe(this, &Window_Clans_Rating::OnWindowHide); }

// Returns the first panel of the exact type, or null when the window has none; callers have to
// handle null.
Panel_Clans_Rating_Leaderboard* Window_Clans_Rating::PanelOfType(LeaderboardType type) const {
  for (const auto& panel : _panels) {
    if (panel && panel->Type == type) return panel.Get();
  }
  return nullptr;
}

// Turns off the tab sprites along with the panels, so a caller has to light the chosen tab
// afterwards.
void Window_Clans_Rating::HideAllPanels() {
  for (const auto& panel : _panels) {
    if (!panel) continue;
    panel->GetObject().SetActive(false);
    if (panel->TabButton && panel->TabButton->GetComponent<Image>()) {
      panel->TabButton->GetComponent<Image>()->SetSprite(_offSprite);
    }
  }
}

void Window_Clans_Rating::UpdateScopeImages() {
  const bool country = IsCountry(_curLeaderboardType);
  if (_countryButtonImage) _countryButtonImage->SetSprite(country ? _onSprite : _offSprite);
  if (_worldButtonImage) _worldButtonImage->SetSprite(country ? _offSprite : _onSprite);
}

// The chosen panel gives the scope and the period flag gives the rest. With this week selected, a
// click on the MyCountryClan tab sets up the MyCountryClanThisWeek panel while the clicked tab is
// lit. If no panel has the resulting type, all of them stay hidden and an error is logged.
void Window_Clans_Rating::OpenTab(Panel_Clans_Rating_Leaderboard& chosen) {
  const LeaderboardType type = ForPeriod(chosen.Type, _thisWeek);
  HideAllPanels();
  _curLeaderboardType = type;
  Panel_Clans_Rating_Leaderboard* panel = PanelOfType(type);
  if (!panel) return Log::TraceError(ClansLogTag, "Can't find leaderboard panel");
  // The tab buttons belong to the all-time panels; the weekly panel of the same scope lights the same one.
  if (chosen.TabButton && chosen.TabButton->GetComponent<Image>()) {
    chosen.TabButton->GetComponent<Image>()->SetSprite(_onSprite);
  }
  panel->Setup(type);
  UpdateScopeImages();
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->TryBeginTutorial("ClansFirstLeaderboardsShow2");
  }
}

void Window_Clans_Rating::SetPeriod(bool thisWeek) {
  Click();
  _thisWeek = thisWeek;
  if (_thisWeekButton->GetComponent<Image>()) {
    _thisWeekButton->GetComponent<Image>()->SetSprite(thisWeek ? _onSprite : _offSprite);
  }
  if (_allTimeButton->GetComponent<Image>()) {
    _allTimeButton->GetComponent<Image>()->SetSprite(thisWeek ? _offSprite : _onSprite);
  }
  HideAllPanels();
  // Derived from the board open now, so switching the period on a world board stays on the world
  // scope. OpenTab then stores the new type.
  const LeaderboardType type = ForPeriod(_curLeaderboardType, thisWeek);
  // The current type is still the old one at this point, but both periods of a scope give the same
  // images.
  UpdateScopeImages();
  Panel_Clans_Rating_Leaderboard* panel = PanelOfType(type);
  if (!panel) return Log::TraceError(ClansLogTag, "Can't find leaderboard panel");
  OpenTab(*panel);
}

void Window_Clans_Rating::OnWindowHide(const Window_Hide& e) {
  // The event arrives for other windows too, and only this window's own hiding may lead anywhere.
  if (!IsOwn(e.Window)) return;
  // The join button also hides this window. Checking for an active join window keeps the chat from
  // opening on top of it when the ratings were reached from the chat.
  const bool joinOpen = Canvas_Window::HasActiveWindow(WindowClass::Of<Window_Clans_Join>());
  if (_prevWindow == WindowType::Window_Clans_Chat && !joinOpen) MapStarter::OpenWindow_Clans_Chat(false);
  if (_prevWindow == WindowType::Window_Clans_Join) MapStarter::OpenWindow_Clans_Chat(false);
}

// Its help

void Window_Clans_Rating_Help::Describe(Fields& f) { f("OkButton", _okButton); }

// The OK button is bound at each showing, and its handler hides only this help window.
void Window_Clans_Rating_Help::Show() {
  Controller().Show();
  Rebind(_okButton, {this, [this] {
                       Click();
                       Controller().Hide();
                     }});
}
