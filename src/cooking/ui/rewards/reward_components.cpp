/*
 * Breaks a RewardInfo into components by kind of content, each holding display rows together with
 * the way to choose and fill a slot for them. ComponentsOf builds the components and drops the
 * disabled ones. From there SetupReward puts a component into an owner's slots, while RowsOf joins
 * the rows into one list. A content pack can also be deferred, and then has no rows until
 * AsyncLoad has run.
 */
#include "cooking/ui/rewards/reward_components.h"

#include "base/format.h"
#include "base/math.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/custom_content_info.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/reward_views.h"
#include "engine/render/image.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/reward_info.h"

// Row and slot go in together, so both lists keep the same order. The two functions run later, in
// SetupReward, and must hold their own copies of what they need.
void IRewardComponent::Add(Row row, SlotChoice choose, Action<RewardItem&> fill) {
  _rows.push_back(std::move(row));
  _slots.emplace_back(std::move(choose), std::move(fill));
}

void IRewardComponent::SetupReward(const IObtainRewardItem& owner) const {
  if (!IsEnabled()) return;
  // A slot is chosen only after the part before it was filled, so a search for a free slot sees
  // the ones already taken. A part whose choice finds no slot is skipped.
  for (const auto& [choose, fill] : _slots) {
    if (const Ref<RewardItem> slot = choose(owner)) fill(*slot);
  }
}

namespace Setup_Event_PrizeRewards {
namespace {

using RewardIcons::ByName;
using SlotChoice = IRewardComponent::SlotChoice;

Ref<RewardItem> FirstFree(const IObtainRewardItem& owner) { return owner.GetFirstAvailableRewardItem(); }
Ref<RewardItem> LastFree(const IObtainRewardItem& owner) { return owner.GetLastAvailableRewardItem(); }
// Keeps the pointer and not a copy of the text, so kind must outlive the choice; the callers pass
// literals.
SlotChoice MeantFor(const char* kind) {
  return [kind](const IObtainRewardItem& owner) { return owner.GetRewardItem(kind); };
}

/// One counted thing. Below a count of 1 the row stays, disabled, so that a list of every kind keeps its place.
IRewardComponent Counted(const RewardType& row, SlotChoice choose, std::string name, std::string city = {},
                         Sprite currency = {}) {
  IRewardComponent component;
  // This row gets no slot choice; SetupReward stops at the disabled flag before it would need one.
  if (row.Count < 1) {
    component.Add(row);
    component.SetEnabled(false);
    return component;
  }
  component.Add(row, std::move(choose), [=](RewardItem& slot) {
    slot.SetupAs(name, row.Count, row.Format, city);
    // An event's own currency may be drawn wider than the slot's coin: it keeps its shape.
    if (currency) {
      slot.Icon->SetSprite(currency);
      slot.Icon->SetPreserveAspect(true);
    }
  });
  return component;
}

// kind names both the row and the slot it goes to, and the count is fixed at 1.
template <class Id>
IRewardComponent Portrait(const char* kind, const Sprite& picture, const Id& id) {
  IRewardComponent component;
  component.Add({kind, picture, 1}, MeantFor(kind), [=](RewardItem& slot) { slot.SetupAvatar(id); });
  return component;
}

// Three cases: "Immortality" with Value 30 becomes a Lives row reading "30m"; a plain booster
// keeps its count and the caller's format; a name with the endless prefix drops it to find its
// picture and shows its Value as a duration.
RewardType RowOf(const RewardBoosterInfo& booster, const std::string& format) {
  // Endless lives and boosters read as the game's one duration ("30m", "4h"), as their slots do, never as a clock.
  const std::string clock = Model_Sprite_And_Text_View::DurationText(booster.Value);
  // An endless booster's "Inf_" name is no booster's, and no fault.
  if (EnumFactory<BoosterName>::TryParse(booster.Name, true) == BoosterName::Immortality)
    return {"Lives", ByName(booster.Name), booster.Value, clock};
  if (!booster.Name.starts_with(Controller_Boosters::InfString))
    return {"Boosters", ByName(booster.Name), booster.Value, format};
  return {"Boosters", ByName(booster.Name.substr(Controller_Boosters::InfString.size())), booster.Value, clock};
}

/// What a pack brings, in the order its rows show; nothing for a pack without a description.
std::vector<OverrideType> ItemTypes(const std::string& pack) {
  const CustomUIContentItem* description = Controller_Custom_Content::Instance()->GetContentPackDescription(pack);
  if (!description) return {};
  using enum OverrideType;
  const std::pair<OverrideType, bool> parts[] = {
      {MapEffect, description->HasEffects},
      {Chef, description->HasChef},
      {Decor, description->HasDecorations},
      {Visitor, VisitorsRegionInfo::IsValid(description->AdditionalVisitors)}};
  std::vector<OverrideType> types;
  for (const auto& [type, isIncluded] : parts) {
    if (isIncluded) types.push_back(type);
  }
  return types;
}

/// The reason a coin row would have no picture, or none when it has one.
const char* MissingCoinPicture(const std::string& cityName) {
  const Ref<Controller_Sprite_Setup> sprites = Controller_Sprite_Setup::Instance();
  if (!sprites) return "Controller_Sprite_Setup是空";
  // Without a name the current city is used, and if that is empty too, the setup of the last city.
  const std::string city = cityName.empty() ? CityHelper::CurCityName() : cityName;
  const Ref<Setup_Sprite> setup = city.empty() ? sprites->GetLastCitySetup_Sprite() : sprites->GetSetup_Sprite(city);
  return setup ? nullptr : "Controller_Sprite_Setup.Instance.GetSetup_Sprite时空";
}

}  // namespace

IRewardComponent RealReward(const RewardInfo& reward, const std::string& format) {
  return Counted({"Real", ByName("Real"), reward.Price.Real, format}, MeantFor("Real"), "Real");
}

// A prefixed booster's Value is its duration: "Inf_EcoFood" with Value 30 fills its slot as
// EcoFood for 30 minutes. Otherwise a positive Endless wins over Value in the slot. reverse takes
// free slots from the front instead of the back.
IRewardComponent Reward_Boosters(const RewardInfo& reward, const std::string& format, bool reverse) {
  IRewardComponent component;
  for (const RewardBoosterInfo& booster : reward.Boosters) {
    component.Add(RowOf(booster, format), reverse ? FirstFree : LastFree, [=](RewardItem& slot) {
      if (booster.Name.starts_with(Controller_Boosters::InfString))
        return slot.SetupWithEndless(booster.Name.substr(Controller_Boosters::InfString.size()), booster.Value);
      booster.Endless > 0 ? slot.SetupWithEndless(booster.Name, booster.Endless)
                          : slot.SetupAs(booster.Name, booster.Value, format);
    });
  }
  return component;
}

IRewardComponent Reward_Chef_Card(const RewardInfo& reward, const std::string& format) {
  IRewardComponent component;
  if (reward.Reward_Chef_CardCount() < 1) return component;
  for (const auto& [name, count] : reward.Reward_Chef_Cards)
    component.Add({"Chef_Card", RewardIcons::Ingredient(name), count, format}, LastFree,
                  [=](RewardItem& slot) { slot.SetupChefCardIngredient(name, count, format); });
  return component;
}

// A caller's format replaces the duration; with none, 30 minutes read "30m". Zero minutes give a
// disabled row.
IRewardComponent Reward_Immortality(int minutes, const std::string& format) {
  // A bare count of minutes reads as a count of hearts.
  const std::string caption = format.empty() ? Model_Sprite_And_Text_View::DurationText(minutes) : format;
  return Counted({"Immortality", ByName("Immortality"), minutes, caption}, LastFree, "Immortality");
}

// currency replaces the picture in the slot and not the one in the row, which stays
// ExtraLevelPoints.
IRewardComponent Reward_Extra_Event_Points(const RewardInfo& reward, const std::string& format, Sprite currency) {
  return Counted({"Extra_Event_Points", ByName("ExtraLevelPoints"), reward.Price.ExtraLevelPoints, format}, LastFree,
                 "ExtraLevelPoints", reward.Price.CityName, currency);
}

// Ends in one of three ways: an empty component for less than 1 gold, an enabled one without rows
// when the city's picture is missing, or the usual counted row. Passing a currency skips the
// picture check.
IRewardComponent Reward_Coins(const RewardInfo& reward, const std::string& cityName, const std::string& format,
                              Sprite currency) {
  if (reward.Price.Gold < 1) return {};
  // A list draws the city's coin itself: without it the row would be a blank, so it is told and left out.
  if (const char* missing = currency ? nullptr : MissingCoinPicture(cityName)) {
    Log::TraceError(Tag_Cooking_Log::UI, missing);
    IRewardComponent component;
    component.SetEnabled(true);
    return component;
  }
  return Counted({"Coins", RewardIcons::Gold(cityName), reward.Price.Gold, format}, MeantFor("Coin"), "Gold", cityName,
                 currency);
}

IRewardComponent Reward_Chest(const RewardInfo& reward, const std::string& format) {
  IRewardComponent component;
  for (const auto& [chest, amount] : reward.ChestsTickets) {
    const std::string name = EnumName(chest);
    // A whole amount such as 2 keeps the caller's format. For 0.5 the count differs from the
    // amount, so the caption is written out as "0.5", or as "x0.5" with the format "x{0}".
    const int count = Math::ToInt(amount);
    // A first tier drops half a ticket: cut down to a whole number, its row would promise none at all.
    const std::string caption =
        amount == static_cast<float>(count) ? format : Format(format.empty() ? "{0}" : format, ToText(amount, "0.##"));
    // There is no lower limit on the count here, since half a ticket still needs its row. The slot
    // receives the uncut amount.
    component.Add(
        {"Chest", ByName("Ticket" + name), count, caption},
        [](const IObtainRewardItem& owner) { return owner.GetChestRewardItem(); },
        [=](RewardItem& slot) { slot.SetupChestsTicket(name, amount, format); });
  }
  return component;
}

IRewardComponent Reward_Battle_Pass(const RewardInfo& reward, const std::string& format) {
  const Ref<Controller_Battle_Pass>& pass = Controller_Battle_Pass::Instance();
  // The row takes the picture named after the pass's current event if there is one, and the
  // general point otherwise, as it does without a pass controller.
  const Sprite ofSeason = pass ? ByName(pass->CurEventName()) : Sprite();
  return Counted(
      {"Battle_Pass", ofSeason ? ofSeason : ByName("BattlePassPoint"), reward.Price.BattlePassPoints, format},
      MeantFor("BattlePass"), "BattlePassPoint");
}

IRewardComponent Reward_Marathon(const RewardInfo& reward, const std::string& format) {
  const bool isEventActive = Controller_Marathon::Instance() && Controller_Marathon::Instance()->IsEventActive();
  // The count is a condition, 1 or 0: the event is active, the reward has a marathon target and
  // its price is not zero. If one of them fails, the 0 makes Counted disable the row.
  return Counted(
      {"Marathon", ByName("Marathon"), isEventActive && reward.MarathonTarget && !reward.Price.IsZero(), format},
      LastFree, "Marathon");
}

IRewardComponent Reward_Avatar(const RewardInfo& reward) {
  if (reward.Avatar.IsEmpty()) return {};
  return Portrait("Avatar", Controller_Avatars::Instance()->TryGetAvatar(reward.Avatar), reward.Avatar);
}

IRewardComponent Reward_AvatarFrame(const RewardInfo& reward) {
  if (reward.AvatarFrame.IsEmpty()) return {};
  return Portrait("AvatarFrame", Controller_Avatars::Instance()->TryGetAvatarFrame(reward.AvatarFrame),
                  reward.AvatarFrame);
}

IRewardComponent Reward_Content_Pack(const RewardInfo& reward) {
  IRewardComponent component;
  if (reward.ContentItem.empty()) return component;
  const auto preview = Controller_Custom_Content::Instance()->GetContent<Preview_Content>(reward.ContentItem);
  if (!preview) return component;
  for (const OverrideType type : ItemTypes(reward.ContentItem)) {
    const auto model = Model_Sprite_And_Text_View::CustomContent(*preview, type);
    component.Add({"Content_Pack", model.Icon, 1}, FirstFree, [model](RewardItem& slot) { slot.Setup(model); });
  }
  return component;
}

// The unnamed int only selects this overload. No rows are added yet: the pack and its kinds are
// noted for AsyncLoad, and the component is enabled by hand so that a filter on IsEnabled, like
// the one in ComponentsOf, keeps it.
IRewardComponent Reward_Content_Pack(const RewardInfo& reward, int) {
  IRewardComponent component;
  if (reward.ContentItem.empty()) return component;
  component.SetEnabled(true);
  component.Defer(reward.ContentItem, ItemTypes(reward.ContentItem));
  return component;
}

// Adds the rows of a deferred component. The shared pointer is held by value, so the component
// lives across the waits, and pack and kinds are copied before the first of them. A kind whose
// preview does not load is left out.
Task<> AsyncLoad(std::shared_ptr<IRewardComponent> component) {
  const std::string pack = component->DeferredPack();
  const std::vector<OverrideType> kinds = component->DeferredKinds();
  for (const OverrideType type : kinds) {
    const Ref<Preview_Content> preview =
        co_await Controller_Custom_Content::Instance()->AsyncGetContent<Preview_Content>(pack);
    if (!preview) continue;
    component->Add({"Content_Pack", Model_Sprite_And_Text_View::CustomContent(*preview, type).Icon, 1});
  }
}

IRewardComponent Reward_Common(const std::vector<RewardType>& rows) {
  IRewardComponent component;
  for (const RewardType& row : rows) component.Add(row);
  return component;
}

std::vector<IRewardComponent> ComponentsOf(const RewardInfo& reward, int immortality, const std::string& coinFormat) {
  // Gold that names no city is the campaign's.
  const Ref<Controller_Progress>& progress = Controller_Progress::Instance();
  // Without a progress controller the name stays empty, and MissingCoinPicture then falls back to
  // a city of its own.
  const std::string coinCity =
      reward.Price.CityName.empty() && progress ? progress->CurrentCityName() : reward.Price.CityName;
  // The order here is the order of the rows in RowsOf. The content pack uses the overload without
  // the int, so its rows do not wait for AsyncLoad.
  std::vector components{RealReward(reward),
                         Reward_Boosters(reward),
                         Reward_Chef_Card(reward),
                         Reward_Immortality(immortality),
                         Reward_Extra_Event_Points(reward),
                         Reward_Coins(reward, coinCity, coinFormat),
                         Reward_Chest(reward),
                         Reward_Battle_Pass(reward),
                         Reward_Marathon(reward),
                         Reward_Avatar(reward),
                         Reward_AvatarFrame(reward),
                         Reward_Content_Pack(reward)};
  // Drops the rows of zero counts, which Counted adds but disables.
  std::erase_if(components, [](const IRewardComponent& component) { return !component.IsEnabled(); });
  return components;
}

// Passes 0 for immortality, so that row is disabled and dropped; lives show here only when they
// are among the reward's boosters.
std::vector<RewardType> RowsOf(const RewardInfo& reward) {
  std::vector<RewardType> rows;
  for (const IRewardComponent& component : ComponentsOf(reward, 0, {}))
    rows.insert(rows.end(), component.rewardsType().begin(), component.rewardsType().end());
  return rows;
}

}  // namespace Setup_Event_PrizeRewards
