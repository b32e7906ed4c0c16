/*
 * Resolves a textual reward key by trying the kinds of reward in a fixed order, then grants,
 * draws, labels or sounds what it finds. A static table of currency words comes first; one row
 * holds the function that pays the word, its sound and its two icons, so granting and drawing
 * cannot disagree about a key. Other keys are looked up among the decorations and a few special
 * kinds, and what is left must parse as an item type, or `ParseItem` throws. `RewardItemInfo`
 * makes part of that choice when built from a key: an item type goes straight to
 * `RewardController`, other text comes back through `TryGetItem`.
 */
#include "lobby/economy/reward_keys.h"

#include "base/format.h"
#include "base/math.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/level_controller.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "utils/lobby/term_format.h"

using AnalyticsController::EarnedBy;

namespace ShopDataUtils {
namespace {

using AnalyticsController::JewelEarnedBy;
using GameData::LobbyObjectData;
using GameData::ProfileImageData;

constexpr std::string_view EventPoints = "LobbyEventPoint";

/// A key that stands for an amount of something.
struct Word {
  std::string_view key;
  std::string_view plural;
  // A plain function pointer, so the lambdas in the table capture nothing and look their
  // controller up at the moment of the grant.
  void (*grant)(int count, EarnedBy source);
  // Empty for a word that is granted in silence, as XP is.
  std::optional<SFX> sound;
  Sprite (*icon)(int count);
  Sprite (*shopIcon)(int count);
};

void AddJewels(int count, EarnedBy source) {
  const auto fund = FundController::Instance();
  // Jewels from event progression are reported as the event's, with "Progression" as the detail;
  // apart from mail, other sources fall under ETC.
  if (source == EarnedBy::LobbyEventShopProgression)
    return fund->AddJewel(count, JewelEarnedBy::LobbyEvent, {"Progression"});
  fund->AddJewel(count, source == EarnedBy::MailBox ? JewelEarnedBy::MailBox : JewelEarnedBy::ETC);
}

Sprite UnlimitedEnergyIcon(int) { return CurrenciesData::Gethuoli_wuqiongIcon(); }

// Null for a key that is no currency word, which tells the callers to try the other kinds. The
// pointer stays good for the whole run, since the table is static.
const Word* FindWord(std::string_view key) {
  using namespace CurrenciesData;
  // Where key and plural are the same constant, the word has one spelling only.
  static const Word Words[] = {
      {Coin, "Coins",
       [](int count, EarnedBy) { FundController::Instance()->AddGold(count, AnalyticsController::CoinEarnedBy::ETC); },
       SFX::xu_qingqiao_yingbi, GetCoinIcon, GetCoinShopIcon},
      {Diamond, "Diamonds", AddJewels, SFX::xu_qingqiao_baoshi, GetDiamondIcon, GetDiamondShopIcon},
      {Energy, Energy, [](int count, EarnedBy) { EnergyController::Instance()->AddEnergy(count); },
       SFX::xu_qingqiao_huoli, GetEnergyIcon, GetEnergyIcon},
      {XP, XP, [](int count, EarnedBy) { LevelController::Instance()->AddExp(count); }, std::nullopt, GetXPIcon,
       GetXPIcon},
      {huoli_wuqiong, huoli_wuqiong,
       [](int count, EarnedBy) { EnergyController::Instance()->Addhuoli_wuqiongTime(count); }, SFX::xu_qingqiao_huoli,
       UnlimitedEnergyIcon, UnlimitedEnergyIcon},
      {EventCoin, EventCoin, [](int count, EarnedBy) { FundController::Instance()->AddEventCoin(count); },
       SFX::xu_qingqiao_yingbi, GetEventCoinShopIcon, GetEventCoinShopIcon},
  };
  for (const Word& word : Words) {
    if (key == word.key || key == word.plural) return &word;
  }
  return nullptr;
}

// The last resort of the lookups: by now the key can only be an item type's exact name, so a
// typing error in a table surfaces here.
ItemType ParseItem(std::string_view key) {
  const auto type = ParseEnum<ItemType>(key);
  if (!type) throw ArgumentException(Format("The reward key '{0}' names nothing.", key));
  return *type;
}

// Finds the item whose picture stands for event points: the first level of the item chain of the
// first current event that has a row, a chain name that parses and a defined first item.
ItemType EventPointItem() {
  const auto events = LobbyEventController::Instance();
  // Without the controller the loop runs over an empty list and the fixed item below is the
  // answer.
  for (const std::string& key : events ? events->GetCurrentEvents() : std::vector<std::string>()) {
    const auto* event = GameData::Find<GameData::LobbyEventData>(key);
    const auto chain = event ? ParseEnum<ItemCategory>(event->ItemCategoryName) : std::nullopt;
    if (chain && IsDefined(DataItem::OfLevel(*chain, 1))) return DataItem::OfLevel(*chain, 1);
  }
  return ItemType::chuntian_22_jingyanzhi_01;
}

}  // namespace

// The order of the tests decides a key that fits two kinds: a currency word wins over a
// decoration, and a decoration over an item type. `sound` matters only for currency words, and
// `position` only for event points.
LobbyRewardType TryGetItem(std::string_view key, int count, Vector3 position, EarnedBy source, bool sound) {
  if (const Word* word = FindWord(key)) {
    if (sound) PlayGetSound(key);
    word->grant(count, source);
    return key == CurrenciesData::huoli_wuqiong ? LobbyRewardType::huoli_wuqiong : LobbyRewardType::Currency;
  }
  if (GameData::Find<LobbyObjectData>(key)) {
    if (const auto decorations = LobbyObjectController::Instance()) decorations->AddLobbyObject(key);
    return LobbyRewardType::LobbyItem;
  }
  if (key == EventPoints || IsLobbyEventXP(key)) {
    // A bare event point is worth 1, an experience item what `CalcItem` says. `ParseItem` cannot
    // throw here, as `IsLobbyEventXP` has just parsed the same key. The product is turned into a
    // whole number only at the end, so fractions add up: four items worth 0.5 each would give 2.
    const double each = key == EventPoints ? 1 : CalcItem::GetLobbyEventExp(ParseItem(key));
    if (const auto events = LobbyEventController::Instance())
      events->AddCurrentEventPoint(Math::ToInt(count * each), 0, position);
    return LobbyRewardType::Currency;
  }
  // This overload takes no source, so `source` is not passed on for items.
  RewardController::Instance()->GetReward(ParseItem(key), count);
  return LobbyRewardType::MissionGameItem;
}

Sprite TryGetSprite(std::string_view key, int count) {
  if (const Word* word = FindWord(key)) return word->icon(count);
  AtlasConfig& atlases = AtlasConfig::Instance();
  if (const auto* decoration = GameData::Find<LobbyObjectData>(key)) {
    // A decoration may have a picture of its own for rewards; its ordinary icon stands in when
    // that key is empty.
    return atlases.GetLobbyObject(decoration->RewardIconKey.empty() ? decoration->IconKey : decoration->RewardIconKey);
  }
  if (const auto* picture = GameData::Find<ProfileImageData>(key)) return atlases.GetProfileIcon(picture->Index);
  return atlases.GetItemIcon(ParseItem(key));
}

// Differs from `TryGetSprite` in two cases: currency words use their shop picture, and bare event
// points, for which `TryGetSprite` has no case, borrow an item's icon.
Sprite TryGetSprite_Shop(std::string_view key, int count) {
  if (const Word* word = FindWord(key)) return word->shopIcon(count);
  return key == EventPoints ? AtlasConfig::Instance().GetItemIcon(EventPointItem()) : TryGetSprite(key, count);
}

// A count of 5 reads "+5" for energy and "x5" for items and the remaining words, while for
// unlimited energy it is put into the minutes term. Decorations and profile pictures show their
// name, and the count is left out.
std::string TryGetText(std::string_view key, int count) {
  if (key == CurrenciesData::Energy) return Format("+{0}", count);
  if (key == CurrenciesData::huoli_wuqiong) return AppUtils::TermFormat("DurationInfo_Minutes", count);
  if (const auto* decoration = GameData::Find<LobbyObjectData>(key)) return AppUtils::TermFormat(decoration->NameKey);
  if (const auto* picture = GameData::Find<ProfileImageData>(key)) return AppUtils::TermFormat(picture->NameKey);
  return Format("x{0}", count);
}

bool IsLobbyEventXP(std::string_view key) {
  const auto type = ParseEnum<ItemType>(key);
  if (!type) return false;
  const ItemCategory chain = DataItem::GetCategory(*type);
  // Items of these two chains count as event experience even when `CalcItem` gives them no points.
  return CalcItem::GetLobbyEventExp(*type) > 0 || chain == ItemCategory::xiatian_22_jingyanzhi ||
         chain == ItemCategory::xiatian_tebiede_22_jingyanzhi;
}

void PlayGetSound(std::string_view key) {
  const Word* word = FindWord(key);
  if (const auto sound = GameSoundController::Instance(); sound && word && word->sound) sound->PlaySfx(*word->sound);
}

}  // namespace ShopDataUtils

void RewardItemInfo::Describe(Fields& f) {
  f("itemType", itemType);
  f("item", item);
  f("itemCount", itemCount);
}

RewardItemInfo::RewardItemInfo(std::string_view key, int count)
    : itemType(ParseEnum<ItemType>(key).value_or(ItemType::None)), itemCount(count) {
  // `item` keeps the text only when no item type was found, which is how the other methods tell
  // the two cases apart.
  if (itemType == ItemType::None) item = key;
}

void RewardItemInfo::GetReward(EarnedBy source) const {
  const auto rewards = RewardController::Instance();
  // Checked before either path, so without a `RewardController` even a currency word is not paid.
  if (!rewards) return;
  if (itemType != ItemType::None) return rewards->GetReward(itemType, itemCount);
  ShopDataUtils::TryGetItem(item, itemCount, source, true);
}

Sprite RewardItemInfo::GetIcon() const {
  return itemType == ItemType::None ? ShopDataUtils::TryGetSprite_Shop(item, itemCount)
                                    : AtlasConfig::Instance().GetItemIcon(itemType);
}
