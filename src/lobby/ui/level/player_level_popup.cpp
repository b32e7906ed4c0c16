/*
 * Shows the player's level, experience and next rewards, with one button that either tops up the
 * energy meter or closes the popup. Each opening runs `SetData`, which draws everything at once; a
 * top-up runs `SetDataAsync`, which greys the button and redraws the numbers, bar and rewards step
 * by step. `PossibleChargeEnergy` decides what the button means, both when it is drawn and again
 * at the tap. If the story waits for the button, either kind of tap also closes the popup and
 * starts the next line.
 */
#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "lobby/data/level_data.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/level_controller.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/rewards/reward_views.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"

namespace {

/// The player's progress and what the next level brings, with a button that fills the energy meter once a visit.
class PlayerLevelPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Bar", _sliderExp).Required();
    f("Level", _textLevel).Required();
    f("Experience", _textExp).Required();
    f("Description", _textDesc).Required();
    f("Rewards", _rewards);
    f("LevelUp", _buttonLevelUp).Required();
    f("RefillIcon", _refillIcon).Required();
    f("RefillLabel", _refillLabel).Required();
    f("EnergyIcon", _energyIcon);
  }

  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_levelManager, _soundManager, _energyManager, _getEffectManager);
    _buttonLevelUp->OnClick.Add(this, &PlayerLevelPopup::OnClickLevelUp);
    // The label's left offset and the rewards' scale are read before `ShowButton` and
    // `ShowNextRewards` change them; read later, an altered value could be taken for the
    // template's.
    _labelMin = _refillLabel->GetTransform().OffsetMin();
    if (!_rewards.empty()) _itemRewardInitScale = _rewards.front()->GetTransform().LocalScale().x;
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    SetData();
    // The story's level-up line waits for this button, at whatever level it comes.
    const auto dialogue = DialogueController::Instance();
    // The pair must match the one in `PassStoryLine`, or the hand would point at a button that
    // does not move the story on.
    const bool asked = dialogue && dialogue->ShowsOnly(300, 2);
    if ((_levelManager->Level().Value() <= 2 || asked) && !GuideHandClick::IsShow()) {
      GuideHandClick::Spawn(&_buttonLevelUp->GetTransform(), "PlayerLevelPopup", 100, 0, 0, true);
    }
  }

  void OnStartHide() override {
    BasePopup::OnStartHide();
    // The redraw after a top-up runs for more than a second, so it may still be under way when the
    // popup closes.
    _refresh.Cancel();
  }

  /// A full meter has nothing to top up: the button then only closes, without the bolt, its label centred.
  void ShowButton() {
    const bool full = !_energyManager->PossibleChargeEnergy().Value();
    _refillIcon->SetActive(!full);
    // An offset from the right edge is negative inwards: with -30 there, `right` is 30, and a left
    // offset of 30 leaves equal room on both sides.
    const float right = -_refillLabel->GetTransform().OffsetMax().x;
    _refillLabel->GetTransform().SetOffsetMin({full ? right : _labelMin.x, _labelMin.y});
    AppUtils::TermFormat(_refillLabel, full ? "UIPlayerLevel_Done" : "UIPlayerLevel_Refill");
  }

  void SetData() {
    // Each visit offers its one top-up again: the view may be kept between visits.
    SetUpButtonState(true);
    ShowButton();
    ShowNumbers();
    _sliderExp->SetValue(_levelManager->LevelUpPercent().Value());
    ShowNextRewards(_itemRewardInitScale);
    SetDesc();
  }

  // Redraws the popup after a top-up. The button stays grey to the end, since only `SetData`
  // enables it again, and that keeps a visit to one top-up.
  Task<> SetDataAsync() {
    SetUpButtonState(false);
    co_await Wait::Seconds(1);
    ShowNumbers();
    co_await Tween::Value(this, _sliderExp->Value(), _levelManager->LevelUpPercent().Value(), 0.25f,
                          Action<float>(_sliderExp, &Slider::SetValue));
    ShowNextRewards(0);
    // The rewards were just set to scale 0 and now grow one after another, 0.2 seconds each. Slots
    // without a reward are inactive and cost no wait.
    for (const auto& reward : _rewards) {
      if (reward->IsActiveSelf()) co_await Tween::Scale(reward, _itemRewardInitScale, 0.2f);
    }
    SetDesc();
  }

  void SetUpButtonState(bool show) {
    if (const auto image = _buttonLevelUp->GetComponent<Image>()) {
      image->SetSprite(Sprite::Get(show ? "ui/Btn_Green_Big" : "ui/Btn_Grey_Big"));
    }
    _refillLabel->SetOutlineColor(show ? Color::FromBytes(0x31, 0x6b, 0x1f) : Color::FromBytes(0x58, 0x58, 0x58));
    _buttonLevelUp->SetInteractable(show);
  }

  void ShowNumbers() {
    _textLevel->SetText(ToText(_levelManager->Level().Value()));
    _textExp->SetText(Format("{0}/{1}", _levelManager->StartExp().Value(), _levelManager->NextExp().Value()));
  }

  void ShowNextRewards(float scale) {
    // At level 4 these are the rewards of level 5. Slots beyond the rows are hidden, and rows
    // beyond the slots are not shown.
    const auto rows = LevelData::GetRewards(_levelManager->Level().Value() + 1);
    for (size_t i = 0; i < _rewards.size(); ++i) {
      _rewards[i]->SetActive(i < rows.size());
      if (i >= rows.size()) continue;
      _rewards[i]->SetData(rows[i].Icon);
      _rewards[i]->SetCaption(rows[i].Caption());
      _rewards[i]->GetTransform().SetLocalScale(scale);
    }
  }

  void SetDesc() {
    const bool isLast = _levelManager->IsReachMaxLevel().Value();
    AppUtils::TermFormat(_textDesc, isLast ? "UIPlayerLevel_ReachMaxLevel" : "UIPlayerLevel_CanNotLevelUp");
  }

  void OnClickLevelUp() {
    // Asked again at the tap, since the meter may have filled after the button was drawn; the tap
    // then counts as "done".
    if (!_energyManager->PossibleChargeEnergy().Value()) return OnClickDone();
    _energyManager->FullCharge();
    _getEffectManager->Get(_energyIcon, _buttonLevelUp->GetTransform().Position(),
                           GetEffectController::Anchor(HudAnchor::Energy), Invalidate::TargetType::Energy);
    _soundManager->PlaySfx(SFX::xu_changjiande_dianji);
    _soundManager->PlaySfx(SFX::xu_dengji_xiangshang);
    EffectReward();
    _refresh = SetDataAsync();
    GuideHandClick::Despawn();
    PassStoryLine();
  }

  void OnClickDone() {
    _soundManager->PlaySfx(SFX::xu_changjiande_dianji);
    GuideHandClick::Despawn();
    // `PassStoryLine` hides the popup itself when it succeeds, so only its failure leaves that to
    // this method.
    if (!PassStoryLine()) Hide();
  }

  /// The story's level-up line waits for this popup's button.
  bool PassStoryLine() {
    const auto dialogue = DialogueController::Instance();
    if (!dialogue || !dialogue->ShowsOnly(300, 2)) return false;
    Hide();
    dialogue->StartNextDialogue(300, 3).Forget();
    return true;
  }

  void EffectReward() {
    for (const auto& reward : _rewards) {
      // The effect has to start while the slot is still active. All slots then stay off until
      // `ShowNextRewards` turns on those that have a row.
      if (reward->IsActiveSelf()) reward->EffectReward();
      reward->SetActive(false);
    }
  }

  Ref<Slider> _sliderExp;
  Ref<Text> _textLevel;
  Ref<Text> _textExp;
  Ref<Text> _textDesc;
  std::vector<Ref<ItemRewardView>> _rewards;
  Ref<Button> _buttonLevelUp;
  Ref<SceneObject> _refillIcon;
  Ref<Text> _refillLabel;
  Vector2 _labelMin;
  Sprite _energyIcon;

  Ref<LevelController> _levelManager;
  Ref<GameSoundController> _soundManager;
  Ref<EnergyController> _energyManager;
  Ref<GetEffectController> _getEffectManager;
  Task<> _refresh;
  float _itemRewardInitScale = 1;
};

}  // namespace

REGISTER_COMPONENT(PlayerLevelPopup);
