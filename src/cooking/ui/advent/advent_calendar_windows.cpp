/*
 * Runs two windows: one loads calendar content around its own opening and closing, the other
 * presents a prize and flies its pieces to counters. The prize window works in two timed stages.
 * Show stores the reward and a callback, then ShowReward plays the entrance and enables the tap at
 * its end. The tap leads to OnRewardClick, which turns the stored reward into icons, scatters them
 * and sends them off one by one. The callback runs at most once for each Show, from the tap's
 * sequence or from OnDisable, whichever comes first.
 */
#include "cooking/ui/advent/advent_calendar_windows.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "cooking/ui/common/multiplier_image.h"
#include "cooking/ui/rewards/randomizer_item.h"
#include "cooking/ui/rewards/reward_views.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Holder_Advent_Calendar_Window);
REGISTER_COMPONENT(Window_Advent_Calendar_End);

// The holder

void Holder_Advent_Calendar_Window::Describe(Fields& f) {
  f("ContentRoot", _contentRoot);
  f("CloseButton", _closeButton);
}

// The window opens without waiting for the load. With no calendar controller the decorations name
// is empty, and the load is still requested.
void Holder_Advent_Calendar_Window::Show() {
  if (_closeButton) _closeButton->SetActive(false);
  const auto& calendar = Controller_Advent_Calendar::Instance();
  LoadWindowContent(calendar ? calendar->CurrentDecorations() : std::string());
  Controller().Show();
}

void Holder_Advent_Calendar_Window::LoadWindowContent(const std::string& decorations) {
  ILoader_Window_Content::Instance().LoadCommonContent("Window_Advent_Calendar", decorations).Finally(this, [this] {
    OnContentLoaded();
  });
}

// Found or not, the content stays out of the window: the lobby's popup is the calendar.
void Holder_Advent_Calendar_Window::OnContentLoaded() {
  Log::TraceWarning(Tag_Cooking_Log::AdventCalendar,
                    "Holder_Advent_Calendar_Window: retired, the calendar is the lobby's");
}

// Content that is its own root is left alone, as a transform can't be its own parent. Otherwise it
// takes the root as parent and its anchored position goes back to zero, whatever offset it had
// before.
void Holder_Advent_Calendar_Window::SetContentToPlace(const Ref<SceneObject>& content, const Ref<Transform>& root) {
  if (!content || !root || &content->GetTransform() == root.Get()) return;
  content->GetTransform().SetParent(root, false);
  content->GetTransform().SetAnchoredPosition({});
}

// Closing leads on to the shop's free tab, but only where a map starter exists; elsewhere the
// window just hides.
void Holder_Advent_Calendar_Window::Hide() {
  Controller().Hide();
  if (const auto& starter = MapStarter::Instance()) starter->OpenShopWindow(ShopTabs::FreeTab, false, "city_map");
}

// The last gift

int Window_Advent_Calendar_End::TicketMaxCount(ChestName) { return 4; }

// Turns amounts into icon counts, which are for show and not the sums granted. Boosters add up
// their values, so 3 and 2 give 5, while immortality gives one icon whatever its value. Spoons
// follow the amount up to 10, so 25 shows 10. Any positive gold shows 10 coins, be it 1 or 5000.
Window_Advent_Calendar_End::Icons Window_Advent_Calendar_End::IconsFor(const RewardInfo& reward) {
  Icons icons;
  for (const RewardBoosterInfo& booster : reward.Boosters) {
    booster.BoosterName() == BoosterName::Immortality ? icons.Immortality = 1 : icons.Boosters += booster.Value;
  }
  // Ticket counts are floats: each chest is capped first and then cut to a whole number, so 2.5
  // gives 2 icons and 7 gives 4.
  for (const auto& [chest, tickets] : reward.ChestsTickets)
    icons.Tickets += static_cast<int>(std::min(tickets, static_cast<float>(TicketMaxCount(chest))));
  if (reward.Price.Real > 0) icons.Spoons = std::min(reward.Price.Real, 10);
  if (reward.Price.Gold > 0) icons.Coins = 10;
  return icons;
}

// The fields marked Required are used below without a null check. The others may stay unset, and
// the code tests each of them before use; keep the two in step when adding a field.
void Window_Advent_Calendar_End::Describe(Fields& f) {
  f("Reward", _reward).Required();
  f("PrizeSetup", _prizeSetup).Required();
  f("Glow", _glow).Required();
  f("Back", _back).Required();
  f("OpenItems", _openItems);
  f("GlowParticles", _glowParticles);
  f("Multiplier", _multiplier).Required();
  f("Randomizer", _randomizer).Required();
  f("CoinTarget", _coinTarget);
  f("SpoonsTarget", _spoonsTarget);
  f("BoostsTarget", _boostsTarget);
  f("ImmortalityTarget", _immortalityTarget);
  f("ChestsTarget", _chestsTarget);
  f("chefCardTarget", _chefCardTarget);
}

void Window_Advent_Calendar_End::OnWake() {
  // Clearing first leaves this handler as the only one on the button, so a tap starts a single
  // flight even if something was bound before.
  _reward->OnClick.Clear();
  _reward->OnClick.Add(this, &Window_Advent_Calendar_End::OnRewardClick);
}

// Closing the window at any point, even before the tap, ends both animations and still tells the
// caller.
void Window_Advent_Calendar_End::OnDisable() {
  _rewardShowSeq.Kill();
  _rewardApplySeq.Kill();
  // The field is emptied before the call, so a callback that leads back here finds nothing left to
  // run.
  if (Action<> hide = std::exchange(_hideAction, {})) hide();
}

void Window_Advent_Calendar_End::Show(const RewardInfo& reward, Action<> onHide) {
  _rewardInfo = reward;
  // Stored before the window shows and before the animation starts, since both OnDisable and the
  // tap's sequence take it from this field.
  _hideAction = std::move(onHide);
  // The counters are the screen's, lobby or map: the window finds them as it opens.
  if (!_coinTarget) _coinTarget = MapStarter::GoldTarget();
  if (!_spoonsTarget) _spoonsTarget = MapStarter::SpoonTarget();
  Controller().Show();
  ShowReward();
}

// Resets what an earlier opening may have changed, then plays an entrance of one second. The glow
// grows from 0.5 s to 1 s and fades in from 0.7 s to 1 s, the particles start at 0.5 s, and the
// tap is accepted from 1 s.
void Window_Advent_Calendar_End::ShowReward() {
  _multiplier->Template->SetActive(false);
  if (_glowParticles) _glowParticles->SetActive(true);
  if (_openItems) _openItems->SetActive(true);
  std::vector<Ref<ParticleSystem>> particles;
  if (_openItems) {
    // The particle systems are held still while their parent is already active, and are collected
    // so that the callback at 0.5 s can start them together with the glow.
    for (const Ref<ParticleSystem>& system : _openItems->GetComponentsInChildren<ParticleSystem>()) {
      system->Stop();
      particles.push_back(system);
    }
  }
  _prizeSetup->InitStringFormats(CountFormat, CountFormat, CountFormat, "");
  _prizeSetup->TryInit(_rewardInfo, 0, RewardIcons::Gold({}));
  _reward->SetActive(true);
  _reward->SetInteractable(false);
  _glow->SetAlpha(0);
  _glow->GetTransform().SetLocalScale(0);
  // The tap shrinks this to zero, so a second showing has to bring it back to full size.
  _back->SetLocalScale(1);
  _rewardShowSeq.Kill(true);
  _rewardShowSeq = TweenSequence(this)
                       .Insert(0.5f, Tween::Scale(&_glow->GetTransform(), 1.f, 0.5f))
                       .Insert(0.7f, Tween::Fade(_glow, 1.f, 0.3f))
                       .InsertCallback(0.5f, {this,
                                              [particles] {
                                                for (const Ref<ParticleSystem>& system : particles) {
                                                  // The list is a copy that outlives this method, and
                                                  // a system may be gone by the time the callback
                                                  // runs.
                                                  if (system) system->Play();
                                                }
                                              }})
                       .InsertCallback(1.f, {this, [this] { _reward->SetInteractable(true); }});
}

// Each call sets up the shared multiplier anew, so the icons must be read out right after Setup,
// before the next batch is made.
std::vector<Ref<Transform>> Window_Advent_Calendar_End::MakeBatch(const Sprite& sprite, int count) {
  _multiplier->Setup(sprite, count);
  std::vector<Ref<Transform>> batch;
  for (const Ref<Image>& icon : _multiplier->GetItems()) batch.push_back(&icon->GetTransform());
  return batch;
}

// Builds one batch of icons for each kind, shows them all again, scatters them and then queues the
// flights on a single sequence. Taps are blocked first, so the reward can't be flown twice.
void Window_Advent_Calendar_End::OnRewardClick() {
  _reward->SetInteractable(false);
  if (_glowParticles) _glowParticles->SetActive(false);
  _multiplier->Template->SetActive(true);
  const Icons counts = IconsFor(_rewardInfo);
  std::vector<Ref<Transform>> boosters, immortality, tickets;
  for (const RewardBoosterInfo& booster : _rewardInfo.Boosters) {
    const bool endless = booster.BoosterName() == BoosterName::Immortality;
    // Immortality gets one icon, any other booster as many as its value. The two go to separate
    // lists because they fly to different targets.
    auto batch = MakeBatch(RewardIcons::ByName(booster.Name), endless ? 1 : booster.Value);
    (endless ? immortality : boosters).insert((endless ? immortality : boosters).end(), batch.begin(), batch.end());
  }
  for (const auto& [chest, count] : _rewardInfo.ChestsTickets) {
    // The same cap and rounding as in IconsFor; of its counts, only spoons and coins are used
    // here.
    const int shown = static_cast<int>(std::min(count, static_cast<float>(TicketMaxCount(chest))));
    auto batch = MakeBatch(RewardIcons::ByName("Ticket" + ToText(chest)), shown);
    tickets.insert(tickets.end(), batch.begin(), batch.end());
  }
  std::vector<Ref<Transform>> spoons = MakeBatch(RewardIcons::ByName("Real"), counts.Spoons);
  std::vector<Ref<Transform>> coins = MakeBatch(RewardIcons::Gold({}), counts.Coins);
  std::vector<Ref<Transform>> ingredients;
  for (const auto& [name, count] : _rewardInfo.Reward_Chef_Cards) {
    // An entry without a name or with a count below 1 gets no icon. Valid counts are not capped.
    if (name.empty() || count < 1) continue;
    auto batch = MakeBatch(Holder_Chef_Card_Ingredients::TryGetCoinSprite(name), count);
    ingredients.insert(ingredients.end(), batch.begin(), batch.end());
  }
  _multiplier->Template->SetActive(false);
  // A new batch hides the earlier ones: all come back for the flight.
  std::vector<Ref<Transform>> all;
  for (const std::vector<Ref<Transform>>* batch : {&coins, &spoons, &boosters, &immortality, &ingredients, &tickets}) {
    for (const Ref<Transform>& icon : *batch) {
      icon->GetObject().SetActive(true);
      all.push_back(icon);
    }
  }
  _rewardApplySeq.Kill(true);
  _rewardApplySeq = TweenSequence(this);
  _randomizer->SendToRandomPlaces(all, _rewardApplySeq, 0.05f);
  // The start time runs on across all kinds instead of beginning again for each. The first icon
  // leaves at 1.55 s and each next one 0.05 s later, so ten coins leave from 1.55 s to 2 s and the
  // first spoon follows at 2.05 s.
  float start = 1.5f;
  const std::pair<std::vector<Ref<Transform>>*, Ref<Transform>> flights[] = {
      {&coins, _coinTarget},           {&spoons, _spoonsTarget},
      {&boosters, _boostsTarget},      {&immortality, _immortalityTarget},
      {&ingredients, _chefCardTarget}, {&tickets, _chestsTarget}};
  for (const auto& [batch, target] : flights) {
    for (const Ref<Transform>& icon : *batch) {
      start += 0.05f;
      // Without a target the icon doesn't fly, but it keeps its turn in the timing and is still
      // hidden 0.55 s after it.
      if (target) Helper_Tween::SendItemToInsert(_rewardApplySeq, icon, target, nullptr, start);
      _rewardApplySeq.InsertCallback(start + 0.55f, {this, [icon] {
                                                       if (icon) icon->GetObject().SetActive(false);
                                                     }});
    }
  }
  _rewardApplySeq
      .InsertCallback(1.f, {this,
                            [this] {
                              // The caller hears at 1 s, while the icons are still out and two
                              // seconds before the window hides itself.
                              if (Action<> hide = std::exchange(_hideAction, {})) hide();
                            }})
      .Insert(0.f, Tween::Fade(_glow, 0.f, 0.3f))
      .Insert(0.f, Tween::Scale(_back, 0.f, 0.5f))
      .InsertCallback(3.f, {this, [this, endless = !immortality.empty()] {
                              _reward->SetActive(false);
                              Controller().Hide();
                              if (endless && Controller_Immortality::Instance())
                                Controller_Immortality::Instance()->ApplyReward_Immortality();
                            }});
}
