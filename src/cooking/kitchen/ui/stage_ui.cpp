/*
 * Keeps the in-level display in step with the kitchen, mostly by polling: `StageUI` picks its
 * mode, limits, bar and tournament panels at start, then compares the kitchen's numbers with the
 * last ones drawn in each update and writes only the changes. Grind levels take a separate update
 * path but share the same cached values and the chosen progress bar. Target progress also starts
 * routines that move the bar and announce the goal. The booster indicator works the other way
 * round and redraws on events, while the smaller components set themselves up once.
 */
#include "cooking/kitchen/ui/stage_ui.h"

#include <cmath>

#include "base/math.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/descriptions.h"
#include "cooking/kitchen/ui/show_lose_from_limit.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "cooking/ui/tournament/tournament_league_content.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "events/booster_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

// An active event is not enough: the clan must also be one that may post a score.
bool IsClansTournamentActive() {
  const auto& cup = Controller_Clans_Tournaments::Instance();
  return cup && cup->IsEventActiveLocal() && cup->IsCorrectClanToPostScore();
}

// Stricter than `IsTournamentScoring`: it needs a tournament running now, by name, and a level
// that belongs to it. It decides whether the panel is shown, not whether the score is written.
bool IsSoloTournamentFor(const LevelId& level) {
  const auto& tournament = Controller_Tournament::Instance();
  return tournament && tournament->Available() && !tournament->GetCurrentTournamentName().empty() &&
         tournament->IsLevelCorrect(level);
}

// The score keeps counting through the tournament's grace time, when the name of the running one is already gone.
bool IsTournamentScoring() {
  const auto& tournament = Controller_Tournament::Instance();
  return tournament && tournament->Available() && !tournament->GetCurrentOrGraceTournament().empty();
}

// Scene references may be left unset, so this helper and `SetText` skip an empty one instead of
// making every caller check.
void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

REGISTER_COMPONENT(StageUI);
REGISTER_COMPONENT(UI_Kitchen_Common);
REGISTER_COMPONENT(Indicator_Booster);
REGISTER_COMPONENT(Indicator_Dish_Like_Reward);
REGISTER_COMPONENT(Holder_Chef_Card_Ingredient);

void StageUI::Describe(Fields& f) {
  f("TimerRoot", TimerRoot);
  f("VisitorsRoot", VisitorsRoot);
  f("GrindRoot", GrindRoot);
  f("NormalProgress", NormalProgress);
  f("TimerText", TimerText);
  f("VisitorsText", VisitorsText);
  f("GrindText", GrindText);
  f("GrindTimer", GrindTimer);
  f("GrindProgress", GrindProgress);
  f("TournamentRoot", TournamentRoot);
  f("Content_Tournament", Content_Tournament);
  f("TournamentScores", TournamentScores);
  f("ClansTournamentRoot", ClansTournamentRoot);
  f("Content_Clans_Tournament", Content_Clans_Tournament);
  f("ClansTournamentScores", ClansTournamentScores);
  f("AllLimits", AllLimits);
  f("LevelLimits", LevelLimits);
  f("LevelTargets", LevelTargets);
  f("GoldPerDish", GoldPerDish);
  f("GoldPerLike", GoldPerLike);
  f("GoalReached", GoalReached);
  f("GoalReachedWords", GoalReachedWords);
  f("GoalMark", GoalMark);
}

bool StageUI::CheckLimit(LevelLimit::Types type, const std::vector<LevelLimit>& limits) {
  return std::ranges::any_of(limits, [type](const LevelLimit& limit) { return limit.Type == type; });
}

// True only when all four kinds are present; further limits in the list make no difference.
bool StageUI::HasAllLimits(const std::vector<LevelLimit>& limits) {
  using enum LevelLimit::Types;
  return CheckLimit(DontUseTrash, limits) && CheckLimit(NotAwayVisitors, limits) && CheckLimit(NotOvercook, limits) &&
         CheckLimit(PerfectServing, limits);
}

void StageUI::OnStart() {
  // Hidden until something needs them: the timer or visitors root is shown by the first update
  // that finds an active level, the grind root just below.
  SetShown(TimerRoot, false);
  SetShown(VisitorsRoot, false);
  SetShown(GrindRoot, false);
  const Controller_Level& level = *Controller_Level::Instance();
  if (level.IsLevelActive()) {
    // Must be set before `SetupProgressBar`, which chooses the bar by it. With no active level it
    // keeps its earlier value.
    _grindMode = level.CurLevelId().IsGrindLevel();
    SetupLimits(level.CurSubLevelInfoLimits());
    SetupProgressBar();
    if (_grindMode) {
      SetShown(GrindTimer ? Ref<SceneObject>(&GrindTimer->GetObject()) : nullptr, true);
      SetShown(GrindRoot, true);
    }
  }
  SetupTournaments();
  // The same upgrade bonus goes on both prices: with a like at 2, a dish at 5 and a bonus of 1,
  // the raw values are 3 and 6. They stay raw here, and `UpdateTargets` applies the booster.
  const int plus = Controller_Upgrades::Instance()->GetLikeDishPlus(level.CurLevelId());
  _goldPerLikeRaw = static_cast<float>(level.LikeCost() + plus);
  _goldPerDishRaw = static_cast<float>(level.DishCost() + plus);
  _ecoFoodBoosterName = EnumName(BoosterName::EcoFood);
}

void StageUI::SetupLimits(const std::vector<LevelLimit>& limits) const {
  // Two or more limits are shown by the one combined sign, and the single signs are hidden. With
  // one limit only the signs of its type stay on; with none, `limit` is null and they all go off.
  if (limits.size() >= 2) {
    for (const Ref<Description_Limit>& description : LevelLimits) {
      if (description) description->SetActive(false);
    }
    SetShown(AllLimits, true);
    return;
  }
  const LevelLimit* limit = limits.empty() ? nullptr : &limits.front();
  for (const Ref<Description_Limit>& description : LevelLimits) {
    if (description) description->GetObject().SetActive(limit && description->Type == limit->Type);
  }
}

void StageUI::SetupProgressBar() {
  // Both bars are hidden first, so that only the chosen one is left visible. If that one is not
  // set, `_usedProgressBar` stays empty and the code that moves the bar does nothing.
  SetShown(GrindProgress ? Ref<SceneObject>(&GrindProgress->GetObject()) : nullptr, false);
  SetShown(NormalProgress ? Ref<SceneObject>(&NormalProgress->GetObject()) : nullptr, false);
  _usedProgressBar = _grindMode ? GrindProgress : NormalProgress;
  if (!_usedProgressBar) return;
  _usedProgressBar->SetValueSilently(0);
  _usedProgressBar->GetObject().SetActive(true);
}

void StageUI::SetupTournaments() {
  const bool clans = IsClansTournamentActive();
  const Controller_Level& level = *Controller_Level::Instance();
  // The clans tournament takes precedence, so the two panels are never both asked for. Grind
  // levels get no solo panel.
  const bool solo = !clans && !level.CurLevelId().IsGrindLevel() && IsSoloTournamentFor(level.CurLevelId());
  if (Content_Tournament) {
    Content_Tournament->SetActive(solo);
  } else if (const Ref<::Content_Tournament> found = GetComponentInChildren<::Content_Tournament>(Inactive::Include)) {
    Content_Tournament = &found->GetObject();
  } else {
    Log::TraceError(Tag_Cooking_Log::Clans, "Content_Tournament is missing");
  }
  if (TournamentRoot && Content_Tournament) TournamentRoot->SetActive(solo);
  if (ClansTournamentRoot && Content_Clans_Tournament) ClansTournamentRoot->SetActive(clans);
}

void StageUI::OnUpdate() {
  // A grind level has no target or limit display to refresh, so the rest of the update is skipped.
  if (_grindMode) return UpdateGrind();
  UpdateLimits();
  UpdateTargets();
}

void StageUI::UpdateLimits() {
  // The level can be inactive or the kitchen absent while this component already updates; the
  // methods called below dereference the kitchen without checking.
  if (!Controller_Level::Instance()->IsLevelActive() || !Starter_Kitchen::Instance()) return;
  // Asked again in each update, because the answer belongs to the current sub-level and not to the
  // whole level.
  if (Starter_Kitchen::Instance()->IsCurSubLevelWithTimer()) {
    UpdateTimer();
  } else {
    UpdateVisitors();
  }
}

void StageUI::UpdateTimer() {
  SetShown(TimerRoot, true);
  const int seconds = Starter_Kitchen::Instance()->RemainingTime();
  // The text is rebuilt only when the whole second changes, not in every frame.
  if (seconds == _lastTimer) return;
  _lastTimer = seconds;
  SetText(TimerText, std::to_string(seconds));
}

void StageUI::UpdateVisitors() {
  SetShown(VisitorsRoot, true);
  const Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  const int bonus = kitchen.CountBonusVisitors();
  // Bonus visitors replace the remaining ones on the display instead of adding to them: 4
  // remaining and 2 bonus are shown as "+2".
  const int shown = bonus >= 1 ? bonus : kitchen.CountRemainingVisitors();
  // The number alone cannot tell the two readings apart: going from 3 remaining to 3 bonus leaves
  // `shown` at 3, yet "3" must become "+3". The plus sign already in the text shows which reading
  // was drawn last.
  const bool hasPlus = VisitorsText && VisitorsText->GetText().find('+') != std::string::npos;
  if (shown == _lastVisitors && hasPlus == (bonus >= 1)) return;
  _lastVisitors = shown;
  SetText(VisitorsText, bonus >= 1 ? "+" + std::to_string(shown) : std::to_string(shown));
}

void StageUI::UpdateTargets() {
  const Controller_Level& level = *Controller_Level::Instance();
  if (!level.IsLevelActive() || !Starter_Kitchen::Instance()) return;
  const Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  // The clans score wins when both tournaments count. The two branches share
  // `_lastTournamentProgress`, so a score equal to the last one written is not written again.
  if (IsClansTournamentActive()) {
    const int score = kitchen.CurStats()->ClansTournamentScore;
    if (score != _lastTournamentProgress) {
      _lastTournamentProgress = score;
      SetText(ClansTournamentScores, std::to_string(score));
    }
  } else if (IsTournamentScoring()) {
    const int score = kitchen.CurStats()->TournamentScore;
    if (score != _lastTournamentProgress) {
      _lastTournamentProgress = score;
      SetText(TournamentScores, std::to_string(score));
    }
  }

  const LevelTarget* target = level.CurSubLevelInfoFirstTarget();
  if (!target) return;
  // Repeated in each update, so the visible description follows the current sub-level's first
  // target when that changes.
  for (const Ref<Description_Target>& description : LevelTargets) {
    if (!description) continue;
    const bool matches = description->Type == target->Type;
    description->GetObject().SetActive(matches);
    if (!matches) continue;

    const int goal = kitchen.GetTargetCount(*target);
    // Restarted from the raw prices each time; multiplying the current values in place would
    // compound the booster with every update. With a raw price of 3 and a booster value of 2 the
    // result stays 6.
    _goldPerLike.CurrentValue = _goldPerLikeRaw;
    _goldPerDish.CurrentValue = _goldPerDishRaw;
    if (level.HasCurBooster(BoosterName::EcoFood)) {
      if (const BoosterInfo* eco = Controller_Defs::Instance()->FindBoosterInfo(_ecoFoodBoosterName)) {
        _goldPerLike.CurrentValue *= eco->Value;
        _goldPerDish.CurrentValue *= eco->Value;
      } else {
        Log::TraceError(Tag_Cooking_Log::Kitchen, "ecoInfo is null");
      }
    }
    // Stays at -1 for a target type the switch does not handle, and the check below then leaves
    // the text and bar alone.
    int count = -1;
    switch (target->Type) {
      case LevelTarget::Types::Tips: count = kitchen.TipCount(); break;
      case LevelTarget::Types::Money: count = kitchen.MoneyCount(); break;
      case LevelTarget::Types::Dishes:
        count = kitchen.SellDishCount();
        SetText(GoldPerDish, _goldPerDish.ToString());
        break;
      case LevelTarget::Types::Visitors: count = kitchen.DoneVisitorCount(); break;
      case LevelTarget::Types::Likes:
        count = kitchen.LikesCount();
        SetText(GoldPerLike, _goldPerLike.ToString());
        break;
      case LevelTarget::Types::Combo: count = kitchen.ComboMoneyCount(); break;
      default: break;
    }
    // A goal below 1 is refused because `AnimateProgress` divides by it. While the bar is moving,
    // new counts are held back without touching `_lastProgress`, so they are not lost: if the
    // count goes from 3 to 4 and then 5 during the animation, the next pass after it jumps
    // straight to 5.
    if (count == _lastProgress || goal < 1 || count < 0 || _playAnim) continue;
    StartRoutine(AnimateProgress(count, goal));
    SetText(description->Label(), TargetText(count, goal));
    _lastProgress = count;
    // The flag lets the announcement run once: a count that drops below the goal and climbs back
    // does not bring a second banner.
    if (count >= goal && !_goalReached) {
      _goalReached = true;
      StartRoutine(ShowGoalReached());
    }
  }
}

std::string StageUI::TargetText(int count, int goal) {
  // A count past the goal stays as it is, over a full bar, so the player sees how far beyond it the level went.
  return Format("{0}/{1}", count, goal);
}

Task<> StageUI::ShowGoalReached() {
  // The mark comes first and is never hidden again here, so it appears even where no banner is set
  // and outlasts the banner.
  SetShown(GoalMark, true);
  if (!GoalReached) co_return;
  // Met by the last customer, there is no rest to serve: the banner says only that the goal is reached. A frame
  // later, since the seat books its served customer in its own update.
  co_await Wait::NextFrame();
  // Fetched after the wait, since the kitchen may have gone in the meantime. With a timer, there
  // is more to serve while the kitchen is not closed; otherwise, while any visitor is left, so 0
  // remaining and 1 bonus still show the words.
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const bool rest = kitchen && (kitchen->IsCurSubLevelWithTimer()
                                    ? !kitchen->IsClosed()
                                    : kitchen->CountRemainingVisitors() + kitchen->CountBonusVisitors() > 0);
  SetShown(GoalReachedWords, rest);
  GoalReached->SetActive(true);
  co_await Wait::Seconds(GoalReachedSeconds);
  GoalReached->SetActive(false);
}

Task<> StageUI::AnimateProgress(int count, int goal) {
  if (!_usedProgressBar) co_return;
  // Blocks `UpdateTargets` from starting a second animation on the same bar. It has to be cleared
  // on finishing, or progress would stop being drawn.
  _playAnim = true;
  // Clamped for the bar alone: 12 of 10 fills it to 1 while the label reads "12/10".
  const float end = std::clamp(static_cast<float>(count) / static_cast<float>(goal), 0.f, 1.f);
  // The step is signed, so the bar can also move back. From 0.2 to a goal share of 0.5, each frame
  // adds 0.3 divided by `ProgressFrames`.
  const float step = (end - _usedProgressBar->Value()) / ProgressFrames;
  while (true) {
    const float value = _usedProgressBar->Value();
    // When no more than one step is left, the bar is set to the exact end, so rounding cannot
    // carry it past or leave it short. This also ends the loop at once when the bar is already
    // there and the step is 0, which would otherwise never finish.
    if (std::abs(end - value) <= std::abs(step)) {
      _usedProgressBar->SetValueSilently(end);
      _playAnim = false;
      co_return;
    }
    _usedProgressBar->SetValueSilently(value + step);
    co_await Wait::NextFrame();
  }
}

void StageUI::UpdateGrind() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return;
  // The reward already held and the money made in this kitchen are shown as one sum: 50 and 20
  // read as 70.
  const int money = kitchen->GrindReward + kitchen->MoneyCount();
  if (money != _lastProgress) {
    _lastProgress = money;
    SetText(GrindText, std::to_string(money));
  }
  // Rounded down and kept from going negative: 12.7 reads 12, and -0.3, which rounds down to -1,
  // reads 0.
  const int seconds = std::max(0, static_cast<int>(std::floor(kitchen->GrindTimer)));
  if (seconds != _lastTimer) {
    _lastTimer = seconds;
    SetText(GrindTimer, std::to_string(seconds));
  }
  if (!_usedProgressBar) return;
  const float levelTime = Controller_Grind::Instance()->FindRegionLevelTime().Sec();
  // The bar uses the unrounded timer, so it moves smoothly between whole seconds: 45 of 60 seconds
  // gives 0.75. A level time of zero or less gives an empty bar instead of a division by zero.
  _usedProgressBar->SetValueSilently(levelTime > 0 ? kitchen->GrindTimer / levelTime : 0);
}

void StageUI::OnApplicationFocus(bool focused) {
  // Only losing the focus matters. The pause window is not opened over an existing pause or during
  // a tutorial.
  if (focused || !Starter_Kitchen::Instance()) return;
  if (Controller_Pause::Instance()->IsPaused() || Controller_Tutorial::Instance()->IsTutorialActive()) return;
  Starter_Kitchen::Instance()->OpenWindow_Pause(false);
}

void UI_Kitchen_Common::Describe(Fields& f) {
  f("StageUI", StageUI);
  f("Show_Lose_From_Limit", Show_Lose_From_Limit);
  f("SceneBoosters", SceneBoosters);
}

void UI_Kitchen_Common::OnStart() {
  // The component hands itself to the kitchen, which takes the references from it; without a
  // kitchen nothing is set up.
  if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->SetupCommonUI(*this);
}

void Indicator_Booster::Describe(Fields& f) {
  f("Booster", Booster);
  f("OnSprite", OnSprite);
  f("OffSprite", OffSprite);
  f("OffHide", OffHide);
  f("Image", _image);
}

void Indicator_Booster::OnEnable() {
  // An image set in the description wins; otherwise the one on the same object is used.
  if (!_image) _image = GetComponent<Image>();
  EventManager::Subscribe(this, &Indicator_Booster::OnBoosterStateChange);
  // Booster changes are not heard while disabled, so the view is brought up to date at each
  // enabling.
  UpdateView();
}

void Indicator_Booster::OnDisable() { EventManager::Unsubscribe(this, &Indicator_Booster::OnBoosterStateChange); }

void Indicator_Booster::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName == Booster) UpdateView();
}

void Indicator_Booster::UpdateView() {
  if (!_image) return;
  const bool on = Controller_Level::Instance()->HasCurBooster(Booster);
  // Switches off only the image, not the object: a deactivated object would run `OnDisable`, drop
  // the subscription and miss the booster coming back on.
  if (OffHide) _image->SetEnabled(on);
  const Sprite& sprite = on ? OnSprite : OffSprite;
  // With no sprite set for the current state, the previous picture stays.
  if (sprite) _image->SetSprite(sprite);
}

void Indicator_Dish_Like_Reward::OnStart() {
  // Shown only on city levels; outside a kitchen the object keeps the state it was given in the
  // scene.
  if (Starter_Kitchen::Instance()) GetObject().SetActive(Controller_Level::Instance()->CurLevelId().IsCityLevel());
}

void Holder_Chef_Card_Ingredient::Describe(Fields& f) {
  f("IngredientHolder", IngredientHolder);
  f("CountText", _countText);
  f("Icon", _icon);
}

void Holder_Chef_Card_Ingredient::InitCountText(int count) const { SetText(_countText, std::to_string(count)); }

void Holder_Chef_Card_Ingredient::InitIcon(const std::string& ingredient) const {
  // Without a picture of its own the icon keeps its sprite.
  if (const Sprite coin = Holder_Chef_Card_Ingredients::TryGetCoinSprite(ingredient); coin && _icon)
    _icon->SetSprite(coin);
}
