#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/reward_info.h"

class HintView;
class LocaleText;
class RewardItem;
class Setup_Event_Prize;
class Text;

/// A bubble that shows a reward in rows of up to five slots.
class Preview_Reward_Items final : public Component {
 public:
  void Describe(Fields& f) override;
  /// Opens the bubble, or closes it when it is open.
  void Show();
  void Show(const RewardInfo& reward, int immortality, const Ref<Transform>& place = {});
  /// Over a point of its parent's, as wide as its widest row needs: `minWidth` and `slotWidth` for each slot in it.
  /// It stays within `halfRoom` of the parent's centre, and its tail slides along its lower edge to keep pointing at
  /// the point.
  void ShowAt(const RewardInfo& reward, int immortality, Vector3 localPosition, float minWidth, float slotWidth,
              float halfRoom = std::numeric_limits<float>::infinity());
  /// Closes it at once; false when it was not open.
  bool Hide();
  bool IsShown() const;
  void Setup(RewardInfo reward, int immortality);
  void Setup(const std::vector<Model_Sprite_And_Text_View>& models);
  /// How many rows the last setup filled.
  size_t FilledRows() const { return _filledRows; }

 private:
  struct Row {
    Ref<Transform> Holder;
    std::vector<Ref<RewardItem>> Slots;
  };

  Ref<Transform> _sampleRow, _rowsParent, _tail;
  /// How far the tail stays from the bubble's sides, clear of its rounded corners.
  float _tailInset = 70;
  Ref<RewardItem> _sampleSlot;
  Ref<HintView> _hintView;
  std::vector<Row> _rows;
  size_t _columns = 0;
  size_t _filledRows = 0;
};

/// Pops up what a reward holds, or why it is locked, until the pointer is next released.
class Preview_Reward final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void InitReward(const RewardInfo& reward, int immortality);
  /// The arguments of the locked holder's text, which is translated as it opens.
  void InitLockedReward(std::vector<std::string> textElements);
  void ShowHolder();
  void ShowLockedHolder();
  void HideHolder();
  bool InAnimPlaying() const { return _opened && _seq.IsPlaying(); }

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  void PopUp(const Ref<Transform>& holder);

  Ref<Transform> _holder, _lockedHolder;
  Ref<Setup_Event_Prize> _prizeSetup;
  Ref<Text> _lockedText;
  Ref<LocaleText> _lockedTextId;
  std::vector<std::string> _lockedTextElements;
  Ref<Preview_Reward_Items> _items;
  float _holderMinSize = 240, _slotSize = 145;

  RewardInfo _reward;
  int _immortality = 0;
  Vector3 _initScale{1, 1, 1};
  Ref<Transform> _opened;
  TweenSequence _seq;
};
