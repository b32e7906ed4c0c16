#pragma once

#include <memory>
#include <vector>

#include "base/ordered_map.h"
#include "base/reactive_property.h"
#include "ids/item_type.h"
#include "lobby/guide/tutorial_step.h"

class Fields;

/// One step's finished flag. Every holder of a step shares the one object, and it only goes from false to true.
using GuideFlag = std::shared_ptr<ReactiveProperty<bool>>;

/// The board guide's saved state: a finished flag per step, and the scripted first products of the garden toolbox and
/// of the first blue and brown chests, taken from the front. A list that was saved empty stays empty.
struct GuideLocal {
  void Describe(Fields& f);

  /// Adds an unfinished flag for a step that has none yet.
  GuideFlag GetStep(TutorialStep step);

  /// Nothing recorded yet, as in a profile that has never opened the lobby: no step and no scripted product.
  bool IsEmpty() const { return TutorialStep.empty() && CreateFixedProductCnt.Value() == 0; }
  /// For a player already past the board's first lesson: its steps count as done and the scripted products go.
  void SkipBoardLesson();

  std::vector<ItemType> FixedGardenToolbox{
      ItemType::huayuan_shoutao_01, ItemType::huayuan_gongju_01,  ItemType::huayuan_gongju_01,
      ItemType::huayuan_gongju_01,  ItemType::huayuan_gongju_01,  ItemType::huayuan_shoutao_01,
      ItemType::huayuan_gongju_01,  ItemType::huayuan_gongju_01,  ItemType::huayuan_shoutao_01,
      ItemType::huayuan_gongju_01,  ItemType::huayuan_shoutao_01, ItemType::huayuan_gongju_01,
      ItemType::huayuan_gongju_01,  ItemType::huayuan_gongju_01,  ItemType::bolirongqi_01,
      ItemType::huayuan_shoutao_01, ItemType::huayuan_shoutao_01, ItemType::huayuan_gongju_01,
      ItemType::huayuan_gongju_01,  ItemType::huayuan_gongju_01};
  std::vector<ItemType> FixedBlueChest01{ItemType::bolirongqi_01,      ItemType::huayuan_gongjuxiang_01,
                                         ItemType::huapen_01,          ItemType::zhongzi_xiaodai_01,
                                         ItemType::huapen_01,          ItemType::bolirongqi_02,
                                         ItemType::shijian_tiaoguo_03, ItemType::huayuan_shoutao_01,
                                         ItemType::shijian_tiaoguo_03, ItemType::jieshi_lanzi_01};
  std::vector<ItemType> FixedBrwonChest01{ItemType::dasao_gongjuxiang_01,
                                          ItemType::huoli_02,
                                          ItemType::Gold_02,
                                          ItemType::Gold_03,
                                          ItemType::huoli_03,
                                          ItemType::gongju_hezi_01,
                                          ItemType::dasao_gongjuxiang_02,
                                          ItemType::huoli_01,
                                          ItemType::gongju_hezi_02,
                                          ItemType::shijian_tiaoguo_03,
                                          ItemType::Tree_01,
                                          ItemType::Tree_01,
                                          ItemType::shijian_tiaoguo_03};
  /// The toolbox's scripted products handed out so far.
  ReactiveProperty<int> CreateFixedProductCnt;
  OrderedMap<TutorialStep, GuideFlag> TutorialStep;
};
