/*
 * Shows a reward, flies its pictures to their targets and runs the grant callback once for each
 * opening. Open stores the reward and the callback and starts the show sequence; Burst makes the
 * icons and starts the apply sequence, which the windows extend with their own grant and hide. The
 * small window waits for a tap before it bursts, while the hidden one bursts by itself. Whichever
 * way a window goes, a grant still pending is paid out when it is disabled.
 */
#include "cooking/ui/rewards/small_reward_windows.h"

#include <algorithm>
#include <optional>

#include "base/math.h"
#include "cooking/state/config/custom_content_info.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/common/multiplier_image.h"
#include "cooking/ui/content_packs/preview_content.h"
#include "cooking/ui/rewards/randomizer_item.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Window_Small_Reward);
REGISTER_COMPONENT(Window_Hidden_Reward);

void Window_Burst_Reward::Describe(Fields& f) {
  f("DailyRewardOpenItems", _openItems).Required();
  f("DailyGlowParticles", _glowParticles).Required();
  f("Multiplier", _multiplier).Required();
  f("Randomizer", _randomizer).Required();
  f("CoinTarget", _coinTarget).Required();
  f("SpoonsTarget", _spoonsTarget).Required();
  f("BoostsTarget", _boostsTarget).Required();
  f("ImmortalityTarget", _immortalityTarget).Required();
  f("ChestsTarget", _chestsTarget).Required();
  f("BattlePassTarget", _battlePassTarget).Required();
  f("chefCardTarget", _chefCardTarget).Required();
}

// Gives the sequence back so that a window can add its own steps to it.
TweenSequence Window_Burst_Reward::Open(const RewardInfo& reward, Action<> grant) {
  // A reward shown again before the last one was granted would otherwise lose it.
  Grant();
  // Replaced only after the pending grant has run, since that grant belongs to the reward held
  // until now.
  _reward = reward;
  _grant = std::move(grant);
  Controller().Show();
  _glowParticles->SetActive(true);
  _openItems->SetActive(false);
  // A callback left from an earlier showing would switch the items on before their half second is
  // over.
  _showSeq.Kill();
  return _showSeq = TweenSequence(this).InsertCallback(0.5f, [this] { _openItems->SetActive(true); });
}

namespace {

/// The one picture of a content pack: its decorations, else its chef, else its effects, else its small icon; a
/// pack that brings customers shows them instead. None for a pack that is not here yet.
std::optional<Sprite> ContentPackIcon(const RewardInfo& reward) {
  if (reward.ContentItem.empty()) return std::nullopt;
  const Controller_Custom_Content& content = *Controller_Custom_Content::Instance();
  const CustomUIContentItem* pack = content.GetContentPackDescription(reward.ContentItem);
  const Ref<Preview_Content> preview = content.GetContent<Preview_Content>(reward.ContentItem);
  // Having no value means that no icon is made at all, which differs from an empty sprite, for
  // which the caller would still make one.
  if (!pack || !preview) return std::nullopt;
  if (VisitorsRegionInfo::IsValid(pack->AdditionalVisitors)) return preview->VisitorIcon;
  if (pack->HasDecorations) return preview->DecorIcon;
  if (pack->HasChef) return preview->ChefIcon;
  if (pack->HasEffects) return preview->EffectIcon;
  return preview->SmallIcon;
}

}  // namespace

// Collects the icons group by group and pairs each with the place it flies to. The multiplier is
// shared, so its items are read right after each Setup, before the next picture takes it over.
std::vector<Window_Burst_Reward::Flight> Window_Burst_Reward::MakeIcons() {
  using RewardIcons::ByName;
  using Group = std::vector<Ref<Transform>>;
  // These limit the icons, not the reward: 250 spoons fly as 10 and 3 as 3, and 7 tickets fly as
  // 4.
  constexpr int MaxCurrency = 10, MaxTickets = 4;
  Group coins, premium, boosters, immortality, chefCards, tickets, passPoints, avatar, contentPack;
  const auto add = [&](Group& group, const Sprite& picture, int count) {
    _multiplier->Setup(picture, count);
    for (const Ref<Image>& icon : _multiplier->GetItems()) group.emplace_back(&icon->GetTransform());
  };
  // Built in this order, so that the later groups lie under the earlier ones; they leave in the order below.
  for (const RewardBoosterInfo& booster : _reward.Boosters) {
    // The value of lives is a time in minutes, so they fly as a single icon; 30 minutes would
    // otherwise make thirty hearts.
    const bool isLives = booster.BoosterName() == BoosterName::Immortality;
    add(isLives ? immortality : boosters, ByName(booster.Name), isLives ? 1 : booster.Value);
  }
  for (const auto& [chest, amount] : _reward.ChestsTickets)
    // Half a ticket still flies one.
    add(tickets, ByName("Ticket" + EnumName(chest)), amount > 0 ? std::clamp(Math::ToInt(amount), 1, MaxTickets) : 0);
  if (ShowsKeepsakes()) {
    if (!_reward.Avatar.IsEmpty()) add(avatar, Controller_Avatars::Instance()->TryGetAvatar(_reward.Avatar), 1);
    if (const std::optional<Sprite> pack = ContentPackIcon(_reward)) add(contentPack, *pack, 1);
  }
  add(premium, ByName("Real"), std::min(_reward.Price.Real, MaxCurrency));
  // Any gold at all flies the full number: 5 coins and 5000 coins both make ten icons.
  add(coins, RewardIcons::Gold(_reward.Price.CityName), _reward.Price.Gold > 0 ? MaxCurrency : 0);
  add(passPoints, ByName("BattlePassPoint"), _reward.Price.BattlePassPoints);
  // The crown is drawn at its own size, not at the sample's.
  for (const Ref<Transform>& point : passPoints) point->GetObject().GetComponent<Image>()->SetNativeSize();
  for (const auto& [name, count] : _reward.Reward_Chef_Cards) {
    if (!name.empty()) add(chefCards, RewardIcons::Ingredient(name), count);
  }

  std::vector<Flight> flights;
  // This order sets the departures, coins first. Avatars and content packs share the target of the
  // chests.
  for (const auto& [group, target] : {std::pair{&coins, _coinTarget},
                                      {&premium, _spoonsTarget},
                                      {&boosters, _boostsTarget},
                                      {&immortality, _immortalityTarget},
                                      {&chefCards, _chefCardTarget},
                                      {&tickets, _chestsTarget},
                                      {&passPoints, _battlePassTarget},
                                      {&avatar, _chestsTarget},
                                      {&contentPack, _chestsTarget}}) {
    for (const Ref<Transform>& icon : *group) flights.push_back({icon, target});
  }
  return flights;
}

// Makes the icons afresh, scatters them, then sends them off one by one. The returned sequence is
// where the windows add their grant and close.
TweenSequence Window_Burst_Reward::Burst() {
  const std::vector<Flight> flights = MakeIcons();
  std::vector<Ref<Transform>> icons;
  // Each group has switched the one before off.
  for (const Flight& flight : flights) icons.emplace_back(flight.Icon)->SetActive(true);
  // Killed before it is replaced, so that the callbacks of an earlier burst do not run during this
  // one.
  _applySeq.Kill();
  _applySeq = TweenSequence(this);
  _randomizer->SendToRandomPlaces(icons, _applySeq, 0.05f);
  float time = 1.5f;
  for (const Flight& flight : flights) {
    // Departures are 0.05 seconds apart: the first icon leaves at 1.55, the third at 1.65, and the
    // third is switched off at 2.2.
    time += 0.05f;
    Helper_Tween::SendItemToInsert(_applySeq, flight.Icon, flight.Target, nullptr, time);
    // The icon is captured by value, as the list of flights is gone by the time this runs.
    _applySeq.InsertCallback(time + 0.55f, [icon = flight.Icon] { icon->SetActive(false); });
  }
  return _applySeq;
}

void Window_Burst_Reward::ClearIcons() {
  // The last reward's flights and its close go with its icons.
  _applySeq.Kill();
  _multiplier->Reset();
}

// The callback is taken out before it runs, so a repeated call, or one made from within it, does
// nothing. That is why several paths may call this without checking first.
void Window_Burst_Reward::Grant() {
  if (const Action<> grant = std::exchange(_grant, {})) grant();
}

// Reads the stored reward, so it has to come before another Open replaces it.
void Window_Burst_Reward::ShowImmortality() const {
  if (Info_Immortality_Purchases::BoostersHasImmortality(_reward.Boosters))
    Controller_Immortality::Instance()->ApplyReward_Immortality();
}

// The sequences are killed first, and with them any grant they still had planned; the direct call
// then pays out what is left.
void Window_Burst_Reward::OnDisable() {
  _showSeq.Kill();
  _applySeq.Kill();
  Grant();
}

void Window_Small_Reward::Describe(Fields& f) {
  Window_Burst_Reward::Describe(f);
  f("DailyPrizeSetup", _prizeSetup).Required();
  f("DailyGlow", _glow).Required();
  f("DailyBack", _back).Required();
}

// The formats come before TryInit, which uses them, so 5 reads "x5". The 0 means that no lives are
// added to those among the boosters.
void Window_Small_Reward::Show(const RewardInfo& reward, Action<> onHide) {
  _prizeSetup->InitStringFormats("x{0}", "x{0}", "x{0}", "");
  _prizeSetup->TryInit(reward, 0);
  _isTappable = false;
  // The last tap shrank the back to nothing, so it has to be restored for the next showing.
  _back->SetLocalScale(1);
  // Both tweens of the glow end one second in (0.5 + 0.5 and 0.7 + 0.3), and the window takes a
  // tap from then on.
  Open(reward, std::move(onHide))
      .Insert(0.5f, Tween::Scale(_glow, 1.f, 0.5f).From(Vector3::All(0)))
      .Insert(0.7f, Tween::Fade(_glow, 1, 0.3f).From(0.f))
      .AppendCallback([this] { _isTappable = true; });
}

void Window_Small_Reward::OnDailyRewardClick() {
  // Reading the flag also clears it, so a second tap during the burst cannot start another one.
  if (!std::exchange(_isTappable, false)) return;
  GlowParticles().SetActive(false);
  // The grant comes at one second, before the first icon leaves at 1.55. The one after the hide
  // finds nothing to do once the first has run.
  Burst()
      .Insert(0, Tween::Fade(_glow, 0, 0.3f))
      .Insert(0, Tween::Scale(_back, 0.f, 0.5f))
      .InsertCallback(1, [this] { Grant(); })
      .InsertCallback(3, [this] {
        Controller().Hide();
        Grant();
        ShowImmortality();
      });
}

void Window_Hidden_Reward::Show(const RewardInfo& reward, Action<> onHide) {
  // A second reward shown straight after the first starts from no icons.
  ClearIcons();
  // The burst starts as the opening ends, at half a second, and the close follows one second into
  // it. The close sits in the burst's own sequence, so killing that cancels it too.
  Open(reward, std::move(onHide)).AppendCallback([this] { Burst().InsertCallback(1, [this] { Close(); }); });
}

void Window_Hidden_Reward::Close() {
  GlowParticles().SetActive(false);
  // Asked before the hide, which may grant it on the way out. One granted earlier, as the window went, showed no lives
  // then either.
  const bool isPending = HasGrant();
  // If hiding disables the window, OnDisable has already granted the reward and the call after it
  // does nothing; if not, that call pays it out.
  Controller().Hide();
  Grant();
  if (isPending) ShowImmortality();
}
