/*
 * Shows what a reward holds, either in a bubble of slot rows or in a holder that pops up by tween.
 * Setup fills the bubble's rows and records how wide they came out, ShowAt sizes the bubble from
 * that, and HintView opens and closes it. Preview_Reward stores the reward first; ShowHolder then
 * uses the bubble if there is one, or else lays the prize out in its own holder. _opened and _seq
 * together decide whether a call opens, closes or does nothing.
 */
#include "cooking/ui/rewards/preview_reward.h"

#include <algorithm>

#include "cooking/state/core/controller_locale.h"
#include "cooking/ui/common/locale_text.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/rewards/place_reward.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "engine/input/input.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"

REGISTER_COMPONENT(Preview_Reward_Items);
REGISTER_COMPONENT(Preview_Reward);

void Preview_Reward_Items::Describe(Fields& f) {
  f("SampleRawPrefab", _sampleRow).Required();
  f("SampleRewardPrefab", _sampleSlot).Required();
  f("RawsParent", _rowsParent).Required();
  f("HintView", _hintView).Required();
  f("Tail", _tail);
  f("TailInset", _tailInset);
}

void Preview_Reward_Items::Show() { _hintView->Show(); }

void Preview_Reward_Items::Show(const RewardInfo& reward, int immortality, const Ref<Transform>& place) {
  _hintView->Setup([&] {
    Setup(reward, immortality);
    if (place) GetTransform().SetPosition(place->Position());
  });
  Show();
}

void Preview_Reward_Items::ShowAt(const RewardInfo& reward, int immortality, Vector3 localPosition, float minWidth,
                                  float slotWidth, float halfRoom) {
  // Setup must come first, as the width is computed from the _columns it leaves behind. The lambda
  // captures the parameters by reference, so it has to run before this method returns.
  _hintView->Setup([&] {
    Setup(reward, immortality);
    Transform& bubble = GetTransform();
    const float width = minWidth + slotWidth * static_cast<float>(_columns);
    bubble.SetSizeDelta({width, bubble.SizeDelta().y});
    // A bubble pushed aside to stay in view still points at what was tapped.
    const float pointX = localPosition.x;
    // With halfRoom 500 and width 600 the bubble may move 200 either way; one wider than its room
    // gets 0 and stays centred.
    const float room = std::max(0.f, halfRoom - width / 2);
    localPosition.x = std::clamp(pointX, -room, room);
    bubble.SetLocalPosition(localPosition);
    if (_tail) {
      // A point at x 350 puts that bubble at 200, so the tail shifts by the remaining 150, within
      // a reach of 600 / 2 - 70 = 230.
      const float reach = std::max(0.f, width / 2 - _tailInset);
      Vector3 tail = _tail->LocalPosition();
      tail.x = std::clamp(pointX - localPosition.x, -reach, reach);
      _tail->SetLocalPosition(tail);
    }
  });
  Show();
}

bool Preview_Reward_Items::Hide() { return _hintView->Hide(true); }

bool Preview_Reward_Items::IsShown() const { return _hintView->IsShown(); }

// By value, so that adding the lives leaves the caller's reward unchanged.
void Preview_Reward_Items::Setup(RewardInfo reward, int immortality) {
  reward.AddBooster({BoosterName::Immortality, immortality});
  Setup(reward.GetRewardsModels());
}

void Preview_Reward_Items::Setup(const std::vector<Model_Sprite_And_Text_View>& models) {
  constexpr size_t MaxColumnCount = 5;
  const size_t count = models.size();
  if (count > 0) {
    // Rounds up: 7 models need (7 + 4) / 5 = 2 rows. The test on count keeps rowCount from being a
    // zero divisor.
    const size_t rowCount = (count + MaxColumnCount - 1) / MaxColumnCount;
    while (_rows.size() < rowCount) _rows.push_back({Instantiate(_sampleRow, _rowsParent)});
    // Rows never give up slots, so a row left from a larger reward may take more than its share: slots fill in row
    // order.
    const size_t per = count / rowCount;
    // The first rows take the remainder: 7 models in 2 rows give per 3 and extra 1, so 4 slots and
    // then 3.
    size_t extra = count - per * rowCount;
    for (Row& row : _rows) {
      const size_t wanted = extra > 0 ? (--extra, per + 1) : per;
      while (row.Slots.size() < wanted) row.Slots.push_back(Instantiate(_sampleSlot, row.Holder));
    }
  }
  _columns = 0;
  _filledRows = 0;
  size_t next = 0;
  for (Row& row : _rows) {
    for (const Ref<RewardItem>& slot : row.Slots) slot->ResetAndHideReward();
    // After a setup of 10 models both rows own 5 slots, so 7 models fill 5 and 2. Once next
    // reaches count, the rows left get none.
    const size_t filled = std::min(row.Slots.size(), count - next);
    for (size_t column = 0; column < filled; ++column) row.Slots[column]->Setup(models[next++]);
    // A row with nothing to show would leave a gap in the bubble.
    row.Holder->SetActive(filled > 0);
    if (filled > 0) ++_filledRows;
    _columns = std::max(_columns, filled);
  }
}

void Preview_Reward::Describe(Fields& f) {
  f("Holder_Reward", _holder).Required();
  f("PrizeSetup", _prizeSetup).Required();
  f("LockedHolder_Reward", _lockedHolder);
  f("TextMesh", _lockedText);
  f("TranslationIdHolder", _lockedTextId);
  f("Preview_Reward_Items", _items);
  f("HolderMinSize", _holderMinSize);
  f("SlotSize", _slotSize);
}

void Preview_Reward::DescribeOperations(Operations& op) {
  op("ShowHolder", &Preview_Reward::ShowHolder);
  op("ShowLockedHolder", &Preview_Reward::ShowLockedHolder);
  op("HideHolder", &Preview_Reward::HideHolder);
}

void Preview_Reward::OnStart() {
  // Both holders pop up to this scale, so it must be read before the next line zeroes it.
  _initScale = _holder->LocalScale();
  _holder->SetLocalScale(0);
  if (_lockedHolder) _lockedHolder->SetLocalScale(0);
}

void Preview_Reward::OnLateUpdate() {
  // A release while _seq plays is dropped by HideHolder, so it cannot cut an opening short.
  if (Input::WasPointerReleased()) HideHolder();
}

void Preview_Reward::InitReward(const RewardInfo& reward, int immortality) {
  _reward = reward;
  _immortality = immortality;
  if (_items) _items->Setup(reward, immortality);
}

void Preview_Reward::InitLockedReward(std::vector<std::string> textElements) {
  _lockedTextElements = std::move(textElements);
}

void Preview_Reward::ShowHolder() {
  if (_opened || _seq.IsPlaying()) return HideHolder();
  if (_items) return _items->Show();
  const size_t slots = _prizeSetup->TryInit(_reward, _immortality).size();
  if (slots == 0) return;
  // A prize laid out in lines is as wide as its longest line, not as all its slots side by side.
  int columns = static_cast<int>(slots);
  if (const Ref<Place_Reward>& place = _prizeSetup->Place(); place && !place->Placers().empty())
    columns = std::ranges::max(
        Place_Reward::GetCountPerLine(static_cast<int>(slots), static_cast<int>(place->Placers().size())));
  // _holderMinSize already covers the first column: with the default sizes, three columns give 240
  // + 145 * 2 = 530.
  _holder->SetWidth(_holderMinSize + _slotSize * static_cast<float>(columns - 1));
  PopUp(_holder);
}

void Preview_Reward::ShowLockedHolder() {
  if (!_lockedHolder || _seq.IsPlaying()) return;
  if (_opened) return HideHolder();
  if (_lockedText && _lockedTextId) {
    const std::vector<FormatArgument> arguments(_lockedTextElements.begin(), _lockedTextElements.end());
    _lockedText->SetText(Controller_Locale::TransFormatList(_lockedTextId->Id, arguments));
  }
  PopUp(_lockedHolder);
}

void Preview_Reward::PopUp(const Ref<Transform>& holder) {
  _opened = holder;
  holder->SetLocalScale(0);
  holder->SetActive(true);
  // The steps last 0.1 + 0.15 + 0.35 = 0.6 seconds, during which HideHolder does nothing.
  _seq = TweenSequence(this)
             .AppendInterval(0.1f)
             .Append(Tween::Scale(holder, _initScale, 0.15f))
             .Append(Tween::PunchScale(holder, _initScale * 0.3f, 0.35f, {.Vibrato = 7}));
}

void Preview_Reward::HideHolder() {
  if (!_opened || _seq.IsPlaying()) return;
  // Emptying _opened first keeps InAnimPlaying false while the holder shrinks. The callback needs
  // its own copy, as _opened no longer names the holder.
  const Ref<Transform> holder = std::exchange(_opened, {});
  _seq = TweenSequence(this).Append(Tween::Scale(holder, 0.f, 0.15f)).AppendCallback([holder] {
    holder->SetActive(false);
  });
}
