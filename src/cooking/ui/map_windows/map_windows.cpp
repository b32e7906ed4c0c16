/*
 * Fills and runs the windows that open over a city's map: closed and finished restaurants,
 * billboards, the map's end, and levels that are cooling or fully won. Show methods mostly store
 * the region or level they are given, write counts from the campaign state into the texts and open
 * the window. Button and event handlers later read what was stored, so Show has to come first.
 * Handlers that search for a level move the map and then hide the window. Windows that depend on
 * the social login, friends or scores subscribe to events and refresh themselves when those
 * change.
 */
#include "cooking/ui/map_windows/map_windows.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/map/controller_complete_reward.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/searcher_recommendation.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/state/social/controller_scores.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/common/window_utilities.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/social/rating_list.h"
#include "cooking/ui/social/share_buttons.h"
#include "cooking/ui/sprites/city_collections.h"
#include "cooking/ui/sprites/sprite_views.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "events/level_events.h"
#include "events/progress_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Restaurant);
REGISTER_COMPONENT(Window_Restaurant_Complete);
REGISTER_COMPONENT(Window_Stars);
REGISTER_COMPONENT(Window_Billboard);
REGISTER_COMPONENT(Window_Level_Lock);
REGISTER_COMPONENT(Window_Map_End);
REGISTER_COMPONENT(Window_Factory_Question);
REGISTER_COMPONENT(Window_Level_Timer);

namespace {

// Dereferences the instance without a check, so the progress controller has to exist before a
// window here reads its counts.
Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }

/// "Prefix 7/10".
std::string CountOf(std::string_view term, int have, int need) {
  return Format("{0} {1}/{2}", Controller_Locale::Trans(term), have, need);
}

}  // namespace

// The restaurant

void Window_Restaurant::Describe(Fields& f) {
  f("PosterGroup", PosterGroup).Required();
  f("PosterImage", PosterImage).Required();
  // These four are not marked required and may stay unset, which is why Show tests each of them
  // before writing to it.
  f("RecommendationsCountText", RecommendationsCountText);
  f("Reward_ImmortalityDesc", Reward_ImmortalityDesc);
  f("BoosterCount", BoosterCount);
  f("RemainsCountText", RemainsCountText);
}

// The poster group starts transparent and LoadPoster raises its alpha once a sprite has arrived,
// so a failed load leaves an empty place instead of a blank image.
void Window_Restaurant::OnWake() { PosterGroup->SetAlpha(0); }

// Opens the window, then fills it. The keys asked for are the maximum of the region just before
// this one: for region index 3, that of region index 2. With 5 keys won and 8 asked, the panel's
// text ends in 5/8 and the remainder reads 3.
void Window_Restaurant::Show(const RegionId& region) {
  Controller().Show();
  _regionId = region;
  LoadPoster();
  if (RecommendationsCountText) {
    // The keys of the region before open this one.
    const RegionId previous(region.CityName(), region.RegionIndex() - 1);
    const int have = Campaign().GetRecommendationCountForCity(region.CityName());
    const int need = Campaign().GetMaxRecommendationCountForRegion(previous);
    RecommendationsCountText->SetText(
        CountOf("MapUI.Window_Restaurant.RecommendationsAmountPanel.YouHaveText", have, need));
    // With 9 keys won against 8 asked, the clamp gives 0 rather than -1.
    if (RemainsCountText) RemainsCountText->SetText(ToText(std::max(0, need - have)));
    Controller_Statistics::Instance()->OpenWindow_Restaurant(have, need, region);
  }
  // One string serves both the reward's description and the booster's count, so the two cannot
  // disagree.
  const std::string minutes =
      Controller_Locale::FormatTimeMinutes(static_cast<float>(Info_Immortality_Purchases::RegionFinishTime()));
  if (Reward_ImmortalityDesc)
    Reward_ImmortalityDesc->SetText(
        Controller_Locale::TransFormat("MapUI.Window_Restaurant.RewardDescription", minutes));
  if (BoosterCount) BoosterCount->SetText(minutes);
}

// Requests the city's content and takes the region's poster out of it when it arrives. The poster
// stays transparent if the content has no CitySprite, if there is no sprite for the region, or if
// the load fails.
void Window_Restaurant::LoadPoster() {
  const std::string city = _regionId.CityName();
  // Captures the name by value, because the callbacks that hold this lambda can run after the
  // method has returned and its locals are gone.
  const auto missing = [city] {
    Log::TraceErrorFormat(Tag_Cooking_Log::Window, "Window_Restaurant: No sprite for city: {0}", city);
  };
  ILoader_Window_Content::Instance()
      .LoadCityContent("Window_Restaurant", city)
      .Then(this,
            [this, missing](const Ref<SceneObject>& content) {
              const Ref<CitySprite> posters = content ? content->GetComponent<CitySprite>() : nullptr;
              if (!posters) return missing();
              // A region without its poster is named in the log by the posters themselves.
              const Sprite poster = posters->GetSprite_Region(_regionId);
              if (!poster) return;
              PosterGroup->SetAlpha(1);
              PosterImage->SetSprite(poster);
              // The native size comes from the sprite, so this has to follow SetSprite.
              PosterImage->SetNativeSize();
            })
      .Catch(this, [missing](const Failure&) { missing(); });
}

void Window_Restaurant::Find() {
  Sound::Play(AudioEvent::MenuClick);
  Searcher_Recommendation::ShowLevelWithRecommendation();
  Controller().Hide();
}

// The finished region

void Window_Restaurant_Complete::Describe(Fields& f) {
  f("HeartText", HeartText).Required();
  f("ConfirmText", ConfirmText).Required();
  f("ConfirmButton", ConfirmButton).Required();
  f("ShareButton", ShareButton).Required();
  f("Button_Login", Button_Login).Required();
  f("Setup_Event_Prize", Setup_Event_Prize).Required();
  // Optional: without it the items grow in the places where they were laid out, and the move tween
  // has no distance to cover.
  f("AnimStartPosition", AnimStartPosition);
}

void Window_Restaurant_Complete::DescribeOperations(Operations& op) {
  op("Complete", &Window_Restaurant_Complete::Complete);
  op("OnShareClick", &Window_Restaurant_Complete::OnShareClick);
}

void Window_Restaurant_Complete::OnWake() {
  // The event type is spelled out because UpdateButtons takes no argument from which it could be
  // deduced.
  EventManager::Subscribe<Social_LoggedInChange>(this, &Window_Restaurant_Complete::UpdateButtons);
  ConfirmButton->OnClick.Add(this, &Window_Restaurant_Complete::Complete);
  ShareButton->OnClick.Add(this, &Window_Restaurant_Complete::OnShareClick);
}

void Window_Restaurant_Complete::OnDestroy() {
  EventManager::Unsubscribe<Social_LoggedInChange>(this, &Window_Restaurant_Complete::UpdateButtons);
  // The sequence animates the transforms of the prize items, so it must not outlive the window.
  _seq.Kill();
}

// Prepares the region's reward and plays its items in; granting waits for Complete. If the
// controller has no reward for the region, the animation is skipped and the window still opens
// with its buttons set. The type is written ::RegionId because the member of the same name hides
// it inside the class.
void Window_Restaurant_Complete::Show(const ::RegionId& region) {
  RegionId = region;
  _rewardController = std::make_shared<Controller_Complete_Reward>();
  _rewardController->Init(region);
  if (const std::optional<RewardInfo>& complete = _rewardController->GetCurRewardRegion()) {
    // A copy, because the immortality booster is cut out of it for display. The controller's own
    // reward stays whole for CompleteAllRewards.
    RewardInfo reward = *complete;
    int immortality = 0;
    // Immortality goes to the prize row as a separate number, 0 when the reward has none. The
    // value is read before the erase, which invalidates the iterator.
    if (const auto found =
            std::ranges::find(reward.Boosters, BoosterName::Immortality, &RewardBoosterInfo::BoosterName);
        found != reward.Boosters.end()) {
      immortality = found->Value;
      reward.Boosters.erase(found);
    }
    const std::vector<Ref<RewardItem>> items = Setup_Event_Prize->TryInit(reward, immortality);
    // The row is laid out first, so that each item knows where it comes to rest; moved by hand, it stays moved.
    Layout::Flush();
    _seq = Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(1);
    for (size_t j = 0; j < items.size(); ++j) {
      Transform& slot = items[j]->GetTransform();
      // Read before the item is moved to the start position, since this is where its move has to
      // end.
      const Vector3 rest = slot.LocalPosition();
      if (AnimStartPosition) slot.SetPosition(AnimStartPosition->Position());
      // Zero scale keeps the item out of sight until its own tween begins.
      slot.SetLocalScale({0, 0, 0});
      // Moves are inserted at absolute times, while scale and punch are appended one after
      // another. The first item scales from 1.0 to 1.4 s, moves from 1.05 to 1.35 s, and so is in
      // place before its punch starts at 1.4 s.
      const float at = 1 + 0.5f * static_cast<float>(j);
      _seq = _seq.Append(Tween::Scale(&slot, 1, 0.4f))
                 .Insert(at + 0.05f, Tween::LocalMove(&slot, rest, 0.3f))
                 .Append(Tween::PunchScale(&slot, {0.05f, 0.05f, 0.05f}, 0.2f, {.Vibrato = 10, .Elasticity = 1}));
    }
  }
  UpdateButtons();
  Controller().Show();
}

// Runs on each Show and again when the login changes. The two missing-controller cases go opposite
// ways: without a social controller the login button is shown, and without a request controller
// the share button is hidden.
void Window_Restaurant_Complete::UpdateButtons() {
  const auto& social = Controller_Social::Instance();
  Button_Login->SetActive(!social || !social->IsFacebookLogged());
  const auto& requests = Controller_Game_Request::Instance();
  ShareButton->SetActive(requests && requests->CanShareCafeComplete());
}

void Window_Restaurant_Complete::OnShareClick() {
  Share_Buttons::Share(this, ShareButton, [this](Controller_Game_Request& requests, Action<bool> done) {
    requests.ShareCafeComplete(RegionId, std::move(done));
  });
}

// The only place in this window where the reward is granted. The check covers a call before Show,
// when no reward controller has been created yet.
void Window_Restaurant_Complete::Complete() {
  Controller().Hide();
  if (_rewardController) _rewardController->CompleteAllRewards();
}

// The billboard's stars

void Window_Stars::Describe(Fields& f) {
  f("Title", Title).Required();
  f("Desc", Desc).Required();
  f("Counter", Counter);
  f("GoldCaps", GoldCaps).Required();
  f("SilverCaps", SilverCaps).Required();
  f("FindButton", FindButton);
}

// Grade and tier are one apart: grade 1 (gold) counts sub-level 2, and grade 0 (silver) counts
// sub-level 1. The grade and the billboard's index are kept for the find button.
void Window_Stars::Show(int grade, int billboardIndex) {
  _grade = grade;
  _billboardIndex = billboardIndex;
  const bool gold = grade == 1;
  GoldCaps->SetActive(gold);
  SilverCaps->SetActive(!gold);
  Title->SetText(Controller_Locale::Trans(gold ? "MapUI.Window_Stars.TitleGold" : "MapUI.Window_Stars.TitleSilver"));
  Desc->SetText(
      Controller_Locale::Trans(gold ? "MapUI.Window_Stars.DescriptionGold" : "MapUI.Window_Stars.DescriptionSilver"));
  if (Counter) {
    const std::vector<LevelId> levels = Map_Windows::BillboardLevels(billboardIndex);
    // A level that is unknown or lacks the tier is not counted as done but remains in the total:
    // of 5 levels, 4 with the tier and 3 of those completed, the text ends in 3/5.
    const int done = static_cast<int>(std::ranges::count_if(levels, [grade](const LevelId& level) {
      const LevelInfo* info = Controller_City::Instance()->GetLevel(level);
      return info && info->IsSubLevelExist(grade + 1) && Campaign().IsSubLevelCompleted({level, grade + 1});
    }));
    Counter->SetText(CountOf("MapUI.Window_Stars.Completed", done, static_cast<int>(levels.size())));
  }
  Controller().Show();
}

void Window_Stars::OnFindButtonPush() {
  Sound::Play(AudioEvent::MenuClick);
  // The same grade + 1 as in Show, so the levels that jump are picked by the tier that the counter
  // measured.
  Map_Windows::FindBillboardLevels(_billboardIndex, _grade + 1);
  Controller().Hide();
}

// The billboard

void Window_Billboard::Describe(Fields& f) {
  f("RecommendationText", RecommendationText);
  f("FindText", FindText);
}

void Window_Billboard::OnStart() {
  // Only logs: Init tests the same two fields again and leaves the window unfilled if either is
  // missing.
  if (!RecommendationText || !FindText)
    Log::TraceError(Tag_Cooking_Log::Window, "Window_Billboard. Wrong description!");
}

void Window_Billboard::Show(const LevelId& level) {
  Init(level);
  Controller().Show();
}

// Returns with the texts untouched if the level does not exist or its city has no first level to
// count from. Show opens the window in either case. The first region's first level must exist
// because the road's length is measured from it.
void Window_Billboard::Init(const LevelId& level) {
  if (!RecommendationText || !FindText || !level.IsExists()) return;
  const CityInfo* city = Controller_City::Instance()->GetCityByName(level.RegionId().CityName());
  if (!city || city->Regions.empty() || city->Regions.front().Levels.empty()) return;
  const int count = Campaign().GetRecommendationCountForCity(city->Name);
  // The level's place on its city's road, counted from 1. If the city's first level has global
  // index 101 and this one 110, then 110 - 101 + 1 = 10 keys are asked for; with 7 won the texts
  // end in 7/10 and 3.
  const int needed = level.GlobalIndex() - city->Regions.front().Levels.front().Id.GlobalIndex() + 1;
  const bool renovation = Controller_Map_Build::Instance()->IsCurCityIsBuildMeta();
  RecommendationText->SetText(
      CountOf(renovation ? "MapUI.Window_Billboard.BuildMetaDescription" : "MapUI.Window_Billboard.DescriptionText",
              count, needed));
  FindText->SetText(Format("{0} {1}", Controller_Locale::Trans("MapUI.Window_Billboard.FindText"), needed - count));
  Controller_Statistics::Instance()->OpenWindow_Billboard(count, needed, level);
}

void Window_Billboard::Find() {
  Sound::Play(AudioEvent::MenuClick);
  Searcher_Recommendation::ShowLevelWithRecommendation();
  Controller().Hide();
}

// The map's end

void Window_Map_End::Describe(Fields& f) {
  f("RecommendationsText", RecommendationsText).Required();
  f("BoosterCountText", BoosterCountText).Required();
  f("FindText", FindText).Required();
}

// Show only opens this window; the texts are filled when its appearance is announced, so the
// subscription has to be in place before that.
void Window_Map_End::OnWake() { EventManager::Subscribe(this, &Window_Map_End::OnWindowAppear); }
void Window_Map_End::OnDestroy() { EventManager::Unsubscribe(this, &Window_Map_End::OnWindowAppear); }

void Window_Map_End::OnWindowAppear(const Window_Appear& e) {
  // The event is raised for other windows too, hence the test for this one.
  if (IsOwn(e.Window)) Init();
}

// Without a current city, or with one that has no regions, the key texts keep their old content,
// but the booster's time is still written.
void Window_Map_End::Init() {
  const CityInfo* city = Controller_City::Instance()->GetCityByName(Controller_Map::Instance()->CurCityName());
  if (city && !city->Regions.empty()) {
    const int count = Campaign().GetRecommendationCountForCity(city->Name);
    // The last region's maximum stands for the whole road: with 40 keys won of 60 the texts show
    // 40 / 60 and end in 20.
    const int total = Campaign().GetMaxRecommendationCountForRegion(city->Regions.back().Id);
    RecommendationsText->SetText(Format("{0} / {1}", count, total));
    FindText->SetText(Format("{0} {1}", Controller_Locale::Trans("MapUI.Window_Billboard.FindText"), total - count));
  }
  BoosterCountText->SetText(
      Controller_Locale::FormatTimeMinutes(static_cast<float>(Info_Immortality_Purchases::CityFinishTime())));
}

void Window_Map_End::Find() {
  Sound::Play(AudioEvent::MenuClick);
  Searcher_Recommendation::ShowLevelWithRecommendation();
  Controller().Hide();
}

// The endless level's wait

void Window_Level_Timer::Describe(Fields& f) {
  f("RegionImage", RegionImage);
  f("RaitingList", RaitingList);
}

// Subscribes for the whole life of the object rather than for one showing, so handlers can run
// while the window is closed; OnGrindStateChange therefore tests whether the window is
// interactable.
void Window_Level_Timer::OnWake() {
  if (!RegionImage || !RaitingList) Log::TraceError(Tag_Cooking_Log::UI, "Window_Level_Timer. Wrong description!");
  EventManager::Subscribe(this, &Window_Level_Timer::OnGrindStateChange);
  EventManager::Subscribe<Social_LoggedInChange>(this, &Window_Level_Timer::SetupFriends);
  EventManager::Subscribe<Social_FriendsChange>(this, &Window_Level_Timer::SetupFriends);
}

void Window_Level_Timer::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Level_Timer::OnGrindStateChange);
  EventManager::Unsubscribe<Social_LoggedInChange>(this, &Window_Level_Timer::SetupFriends);
  EventManager::Unsubscribe<Social_FriendsChange>(this, &Window_Level_Timer::SetupFriends);
}

void Window_Level_Timer::Show(const RegionId& region) {
  _regionId = region;
  _cityName = region.CityName();
  if (RegionImage) RegionImage->SetupForRegion(region);
  // Has to be set before SetupFriends, which asks for the scores of this level.
  _levelId = Controller_Grind::Instance()->GetLevelId(region);
  SetupFriends();
  Controller().Show();
}

// Also the handler for login and friends changes, so the list is rebuilt for the last shown level
// and scrolled into position again each time.
void Window_Level_Timer::SetupFriends() {
  if (!RaitingList) return;
  RaitingList->SetupFriends(_levelId);
  RaitingList->SetFriendsScrollPosition();
}

void Window_Level_Timer::OnGrindStateChange(const Grind_StateChange& e) {
  // Changes in other regions are ignored, as are those that come while this window cannot be used;
  // otherwise a play window could open over something unrelated.
  if (e.RegionId != _regionId || !Controller().IsInteractable()) return;
  // Whatever stands over it goes first, such as the spoons' shop that paid for the wait.
  const Ref<Controller_Window> top = Manager_Window::Instance().CurrentWindow();
  top && &top->GetObject() != &GetObject() ? top->Hide() : Controller().Hide();
  // Asked for again after the change instead of using the level stored by Show. The play window
  // opens only if a map is present and the level exists.
  const LevelId level = Controller_Grind::Instance()->GetLevelId(e.RegionId);
  if (const Ref<MapStarter>& starter = MapStarter::Instance(); starter && level.IsExists())
    starter->OpenPlayWindow(level);
}

// The finished level

void Window_Level_Lock::Describe(Fields& f) {
  f("RaitingList", RaitingList).Required();
  f("HeaderSelector", HeaderSelector).Required();
  f("FindButton", FindButton).Required();
  f("MapButton", MapButton).Required();
}

void Window_Level_Lock::OnWake() {
  FindButton->OnClick.Add(this, &Window_Level_Lock::Find);
  MapButton->OnClick.Add(this, [this] {
    Sound::Play(AudioEvent::MenuClick);
    Controller().Hide();
  });
}

// Stores the level first, because the handlers subscribed below filter and fill by it. The list is
// filled at once with the scores at hand, and again when a score change for this level arrives.
void Window_Level_Lock::Show(const LevelId& level, int subLevel) {
  _levelId = level;
  _subLevelId = {level, subLevel};
  // Drops subscriptions left from an earlier Show, so that showing the window twice without
  // disabling it does not register the handlers twice.
  OnDisable();
  EventManager::Subscribe<Social_LoggedInChange>(this, &Window_Level_Lock::SetupFriends);
  EventManager::Subscribe<Social_FriendsChange>(this, &Window_Level_Lock::SetupFriends);
  EventManager::Subscribe(this, &Window_Level_Lock::OnScoresChange);
  // Comes after the subscriptions, so that a change raised during these calls still reaches
  // OnScoresChange.
  Controller_Scores::Instance()->PostScore(level, false);
  Controller_Scores::Instance()->UpdateScores(level);
  HeaderSelector->SetupHeader(level);
  SetupFriends();
  Controller().Show();
}

// Ends what Show began: the subscriptions last from Show until the window is disabled.
void Window_Level_Lock::OnDisable() {
  EventManager::Unsubscribe<Social_LoggedInChange>(this, &Window_Level_Lock::SetupFriends);
  EventManager::Unsubscribe<Social_FriendsChange>(this, &Window_Level_Lock::SetupFriends);
  EventManager::Unsubscribe(this, &Window_Level_Lock::OnScoresChange);
}

void Window_Level_Lock::SetupFriends() {
  RaitingList->SetupFriends(_levelId);
  RaitingList->SetFriendsScrollPosition();
}

void Window_Level_Lock::OnScoresChange(const Scores_Change& e) {
  // Scores of other levels are skipped, since a rebuild would also reset the list's scroll
  // position.
  if (e.LevelId == _levelId) SetupFriends();
}

void Window_Level_Lock::Find() {
  Sound::Play(AudioEvent::MenuClick);
  // The search measures distance from the level this window was shown for, so the map moves to a
  // candidate near it.
  Map_Windows::FindLevelAfter(_levelId);
  Controller().Hide();
}
