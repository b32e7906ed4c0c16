// The celebration of a finished area of the lobby: its name, its rewards, and a profile picture that it unlocks.

#include "lobby/board/popups/complete_area_popup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/frame_time.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "economy/game_data.h"
#include "engine/animation/animator.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace GameData {

/// An area of the lobby's map and what finishing it gives.
struct MapAreaData final : Row {
  static constexpr std::string_view Schema = "MapArea";
  void Describe(Fields& f) override {
    f("MapKey", MapKey);
    f("NameKey", NameKey);
    f("CompleteDescKey", CompleteDescKey);
    f("CompleteRewardKey", CompleteRewardKey);
    f("CompleteRewardCount", CompleteRewardCount);
  }

  // SetReward and SetBanner match this key against the areas a picture needs and the areas the
  // banners are set for.
  std::string MapKey;
  std::string NameKey;
  std::string CompleteDescKey;
  // Paired by index with CompleteRewardCount. Left empty, the area pays no items, and only a new
  // profile picture can then make the window show its reward panel.
  std::vector<std::string> CompleteRewardKey;
  /// The last count serves every key beyond its end.
  std::vector<int> CompleteRewardCount;
};

}  // namespace GameData

namespace {

const GameData::Kind<GameData::MapAreaData> Areas;
// The entry a picture's ConditionList must hold for SetReward to consider it; pictures without it
// are passed over.
constexpr int NeedCompleteArea = 6;

// The tiles and the payment both take their counts from here, so they agree. With counts {5, 2},
// index 0 gives 5, index 1 gives 2 and index 3 also gives 2; with no counts at all, every reward
// counts 1.
int CountOf(const GameData::MapAreaData& area, size_t index) {
  const auto& counts = area.CompleteRewardCount;
  if (counts.empty()) return 1;
  return index < counts.size() ? counts[index] : counts.back();
}

// Without a quest controller no area counts as completed, so SetReward then finds no picture to
// give.
bool IsAreaCompleted(const std::string& areaKey) {
  const auto quests = QuestController::Instance();
  return quests && quests->IsAreaCompleted(areaKey);
}

/// One reward of the window; on closing, it flies to its counter.
class CompleteAreaItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Image", _image).Required();
    f("Text", _text).Required();
  }

  void SetView(const GameData::ProfileImageData& picture) { SetView(picture.Key, 1); }
  // The key is kept because TryGetEffect and PlayGetSound need it when the window closes.
  void SetView(const std::string& key, int count) {
    _itemKey = key;
    _image->SetSprite(ShopDataUtils::TryGetSprite_Shop(key, count));
    _text->SetText(ShopDataUtils::TryGetText(key, count));
  }
  void TryGetEffect() {
    // Lobby objects do not fly to a counter; their sound is still played by the popup's
    // TryGetEffect.
    if (LobbyObjectController::IsLobbyObject(_itemKey)) return;
    if (const auto effects = GetEffectController::Instance()) {
      effects->Get(_image->GetSprite(), _image->GetTransform().Position());
    }
  }
  void PlayGetSound() const { ShopDataUtils::PlayGetSound(_itemKey); }
  const std::string& Key() const { return _itemKey; }

 private:
  Ref<Image> _image;
  Ref<Text> _text;
  std::string _itemKey;
};
REGISTER_COMPONENT(CompleteAreaItemView);

// Show hands the area key to SetData, which fills the window and pays the rewards in one pass. The
// hide button only plays the effects and closes, so nothing is lost if it is never tapped.
class CompleteAreaPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Title", _textTitle).Required();
    f("Description", _textDescCompleteArea).Required();
    f("HideText", _textHide).Required();
    f("ProfileReward", _uiItemProfileReward).Required();
    f("Rewards", _uiItemCompleteAreas).Required();
    f("PanelReward", _goPanelReward).Required();
    f("PanelNotReward", _goPanelNotReward);
    f("Animation", _animation);
    f("Hide", _btnHide).Required();
    f("Banner", _banner).Required();
    f("Banners", _bannerSprites);
    f("DefaultBanner", _defaultBanner);
  }

  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_user);
    _btnHide->OnClick.Add(this, [this] {
      LobbyClicks::PlaySound();
      // Frame time, as everywhere in play: the wall clock would make a script's replay depend on its speed.
      const double now = FrameTime::RealTime();
      // Taps less than a quarter of a second after the last accepted one are dropped, so a double
      // tap does not fly the rewards twice. After a close at 10.0, a tap at 10.2 is ignored and
      // one at 10.25 counts.
      if (now - _lastClose < 0.25) return;
      _lastClose = now;
      // Runs before Hide because it reads which tiles are active and where their pictures stand.
      TryGetEffect();
      Hide();
    });
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    if (!arguments.empty()) {
      // Only an argument held as a std::string matches the cast; with another type, or with no
      // argument, the window opens with its earlier content and pays nothing.
      if (const auto* key = std::any_cast<std::string>(&arguments[0])) SetData(*key);
    }
    BasePopup::Show(instant, arguments);
  }

  // Each call with a known key goes through GetReward, so this is not a plain redraw: call it once
  // for each celebration. An unknown key leaves texts and tiles as they were.
  void SetData(const std::string& areaKey) {
    _areaKey = areaKey;
    const auto* area = GameData::Find<GameData::MapAreaData>(areaKey);
    if (!area) return;
    _textTitle->SetText(AppUtils::TermFormat(area->NameKey));
    _textDescCompleteArea->SetText(AppUtils::TermFormat(area->CompleteDescKey));
    // Must come before GetReward: it picks _target and asks whether the player already has that
    // picture. Once GetReward had added it, the picture would no longer look new and its tile
    // would stay hidden.
    SetReward(*area);
    GetReward(*area);
    SetBanner(*area);
  }

 private:
  struct BannerAsset {
    void Describe(Fields& f) {
      f("AreaKey", AreaKey);
      f("Banner", Banner);
    }
    std::string AreaKey;
    Sprite Banner;
  };

  void SetReward(const GameData::MapAreaData& area) {
    // Cleared first, so that an area without a picture does not hand out the one chosen for an
    // earlier area.
    _target = nullptr;
    for (const auto& picture : GameData::All<GameData::ProfileImageData>()) {
      if (std::ranges::count(picture.ConditionList, NeedCompleteArea) == 0) continue;
      if (std::ranges::count(picture.NeedCompleteArea, area.MapKey) == 0) continue;
      // A picture may need several areas, and all of them must be done. One that needs A and B is
      // passed over when A is finished first, and chosen when B follows. The first match in the
      // table wins.
      if (!std::ranges::all_of(picture.NeedCompleteArea, IsAreaCompleted)) continue;
      _target = &picture;
      break;
    }
    // A picture the player already owns remains the target, but its tile is hidden and it does not
    // count as a reward for the panel.
    const bool newPicture = _target && !_user->ProfileData->ContainsProfileImage(_target->Index);
    _uiItemProfileReward->SetActive(newPicture);
    if (_target) _uiItemProfileReward->SetView(*_target);
    for (size_t i = 0; i < _uiItemCompleteAreas.size(); ++i) {
      // Spare tiles are switched off: with two keys and four tiles, the last two are hidden. Keys
      // beyond the last tile are still paid by GetReward, just not shown.
      const bool shown = i < area.CompleteRewardKey.size();
      _uiItemCompleteAreas[i]->SetActive(shown);
      if (shown) _uiItemCompleteAreas[i]->SetView(area.CompleteRewardKey[i], CountOf(area, i));
    }
    const bool hasReward = newPicture || !area.CompleteRewardKey.empty();
    _goPanelReward->SetActive(hasReward);
    if (_goPanelNotReward) _goPanelNotReward->SetActive(false);
    if (_animation) _animation->Play(hasReward ? "FX_View - CompArea_reward" : "FX_View - CompArea_maggie");
    // The claim label is only wording: SetData pays right after this, before the player can tap.
    _textHide->SetText(AppUtils::TermFormat(hasReward ? "SeasonPassPopup_btn_claim" : "Text_Close"));
  }

  void GetReward(const GameData::MapAreaData& area) {
    if (_target) _user->ProfileData->AddProfileImage(_target->Index, false);
    for (size_t i = 0; i < area.CompleteRewardKey.size(); ++i) {
      ShopDataUtils::TryGetItem(area.CompleteRewardKey[i], CountOf(area, i), AnalyticsController::EarnedBy::ETC, false);
    }
  }

  void SetBanner(const GameData::MapAreaData& area) {
    const auto found =
        std::ranges::find_if(_bannerSprites, [&](const BannerAsset& asset) { return asset.AreaKey == area.MapKey; });
    // An area without a banner of its own gets the default one.
    _banner->SetSprite(found != _bannerSprites.end() ? found->Banner : _defaultBanner);
  }

  void TryGetEffect() {
    for (const auto& tile : _uiItemCompleteAreas) {
      // SetReward decides which tiles are active. The profile picture's tile is not in this list,
      // so it neither flies nor sounds.
      if (!tile->IsActiveSelf()) continue;
      tile->TryGetEffect();
      tile->PlayGetSound();
    }
  }

  Ref<Text> _textTitle;
  Ref<Text> _textDescCompleteArea;
  Ref<Text> _textHide;
  Ref<CompleteAreaItemView> _uiItemProfileReward;
  std::vector<Ref<CompleteAreaItemView>> _uiItemCompleteAreas;
  Ref<SceneObject> _goPanelReward;
  Ref<SceneObject> _goPanelNotReward;
  Ref<Animator> _animation;
  Ref<Button> _btnHide;
  Ref<Image> _banner;
  std::vector<BannerAsset> _bannerSprites;
  Sprite _defaultBanner;
  std::string _areaKey;
  std::shared_ptr<UserData> _user;
  // Points at a row of the game data, which this window does not own; null when the area unlocks
  // no picture. Set by SetReward and read by GetReward.
  const GameData::ProfileImageData* _target = nullptr;
  // Starts far in the past, so that the first tap passes the quarter-second check even when the
  // frame time is near zero.
  double _lastClose = -1e9;
};
REGISTER_COMPONENT(CompleteAreaPopup);

}  // namespace

bool CompleteArea::TryShow(const std::string& areaKey) {
  if (!GameData::Find<GameData::MapAreaData>(areaKey)) return false;
  return static_cast<bool>(UIViewController::ShowView(ViewDB::CompleteArea, areaKey));
}
