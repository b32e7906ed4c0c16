/*
 * Ties the decoration, spot and profile picture tables to their column names and checks what their
 * rows refer to. CheckRow compares a source row with the names given in Describe, then calls
 * Check, which tests item names, decoration keys, terms and icons.
 */
#include "lobby/data/rows/decoration_rows.h"

#include "base/fields.h"
#include "base/format.h"
#include "lobby/data/row_check.h"

namespace GameData {
namespace {

const Kind<LobbyObjectData> Objects;
const Kind<ChangeableObjectData> Spots;
const Kind<ProfileImageData> Pictures;

}  // namespace

// A field left out here would have its column reported as unknown by the content check.
void LobbyObjectData::Describe(Fields& f) {
  f("MapArea", MapArea);
  f("ChangeableIndex", ChangeableIndex);
  f("AdditionalLobbyObject", AdditionalLobbyObject);
  f("NameKey", NameKey);
  f("IconKey", IconKey);
  f("RewardIconKey", RewardIconKey);
  f("PreviewKey", PreviewKey);
  f("LobbyEvent", LobbyEvent);
}

void LobbyObjectData::Check(RowCheck& check) const {
  // A decoration may name another from its own table. The key is a plain string, not a Link, so
  // CheckLinks passes it by.
  check.Key<LobbyObjectData>(AdditionalLobbyObject);
  check.Term(NameKey);
  check.Term(PreviewKey);
  check.Icon("AtlasLobby", IconKey);
  check.Icon("AtlasLobby", RewardIconKey);
}

void ChangeableObjectData::Describe(Fields& f) {
  f("NeedItemTypes", NeedItemTypes);
  f("NeedItemCounts", NeedItemCounts);
  f("NeedLobbyObjects", NeedLobbyObjects);
  f("ShowAlways", ShowAlways);
  f("ItemDurations", ItemDurations);
  f("DefaultAfterImages", DefaultAfterImages);
  f("AfterFX", AfterFX);
  f("AfterCustomQuest", AfterCustomQuest);
  f("AfterFirstSetDialogue", AfterFirstSetDialogue);
  f("NeedCompleteQuest", NeedCompleteQuest);
}

void ChangeableObjectData::Check(RowCheck& check) const {
  check.Items(NeedItemTypes);
  for (const std::string& key : NeedLobbyObjects) check.Key<LobbyObjectData>(key);
}

void ProfileImageData::Describe(Fields& f) {
  f("Index", Index);
  f("Order", Order);
  f("NameKey", NameKey);
  f("NeedDescKey", NeedDescKey);
  f("ConditionList", ConditionList);
  f("NeedLevel", NeedLevel);
  f("NeedCompleteQuests", NeedCompleteQuests);
  f("NeedItems", NeedItems);
  f("NeedLobbyObjects", NeedLobbyObjects);
  f("NeedLocalEvents", NeedLocalEvents);
  f("NeedCompleteArea", NeedCompleteArea);
}

void ProfileImageData::Check(RowCheck& check) const {
  check.Term(NameKey);
  // The picture is found by number: Index 7 asks for yonghu_tupian_7. That name is never empty, so
  // each row needs a sprite.
  check.Icon("AtlasProfile", Format("yonghu_tupian_{0}", Index));
}

}  // namespace GameData
