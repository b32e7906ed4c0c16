#pragma once

#include <string>

#include "base/geometry.h"

#include "engine/scene/component.h"
#include "ids/level_type.h"

class Anim_Extra_Content_Reward;
class Button;
class Controller_Window;
class Setup_Event_Prize;
class Text;
class Transform;
struct RewardInfo;

class Content_Event_Level;

/// The food truck's road in its prize window: where the run stands now.
class Content_Event_Prize_Food_Truck final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Authoring: logs a road that is missing.
  void CheckDescription();

  Ref<Content_Event_Level> Progress;

 private:
  void OnStart() override;
};

/// An event's own dressing of the prize window, from its window bundle.
class Content_Event_Prize_Window_Extra final : public Component {
 public:
  void Describe(Fields& f) override;
  /// Shows the run's whole prize in its own slots, when it has them and asks for it.
  void Init(const RewardInfo& summary, int immortality);

  bool IsShowReward = false;
  Ref<Setup_Event_Prize> Rewards;
  /// Where the window's buttons go while this dressing is worn; left where they are when unset.
  Ref<Transform> ConfirmButtonPos, CloseButtonPos;
};

/// An event's own gift in the end window, from its window bundle: it hands out the prize itself.
class Content_Event_End_Window_Extra final : public Component {
 public:
  void Describe(Fields& f) override;
  /// The buttons stay shown beside the gift, which waits for its own tap to open.
  void Init(const RewardInfo& reward, int immortality, const Ref<SceneObject>& buttons,
            const Ref<Controller_Window>& window);

  Ref<Anim_Extra_Content_Reward> RewardAnim;
  /// Where the window's row of buttons goes, in the window's space.
  Vector3 ButtonPosition;
};

/// What the start window shows for one kind of event: its texts and where its buttons stand.
struct Holder_Content {
  void Describe(Fields& f);

  ::LevelType LevelType = ::LevelType::ExtraMap;
  Ref<Text> TimerText, EventDesc;
  /// The description's last resort, a text key.
  std::string CommonDescStr;
  Ref<Transform> CloseButtonPosition, ConfirmButtonPosition;
};

/// An event's own page of the start window, from its city's start-window bundle.
class Content_Event_Start_Window_Extra final : public Component {
 public:
  void Describe(Fields& f) override;

  Holder_Content Content;
};
