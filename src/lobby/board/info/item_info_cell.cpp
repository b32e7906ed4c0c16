/*
 * Builds a chain's card from its category row and pays its jewels. Show keeps the row and passes
 * its parts to the member view and the two lists of goods, whose tiles lead back through the popup
 * to another item. The jewels' button and the hand are set together from what ItemBook says can be
 * claimed, on showing and again after a claim.
 */
#include "lobby/board/info/item_info_cell.h"

#include "base/format.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "lobby/board/info/item_book.h"
#include "lobby/board/info/item_chain_view.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/popups/view_list.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

/// An item that a chain makes or comes from; a tap goes to it.
class GoodInfoCell final : public Component {
 public:
  void Describe(Fields& f) override { f("Icon", _icon).Required(); }
  void DescribeOperations(Operations& op) override { op("Jump", &GoodInfoCell::Jump); }

  void SetInfo(ItemType item) {
    _item = item;
    GetObject().SetName(EnumName(item));
    _icon->SetSprite(AtlasConfig::Instance().GetItemIcon(item));
  }

 private:
  // The popup frames the item on arrival, and turns to another tab if the item's chain is not in
  // this one.
  void Jump() { ItemInfoPopup::Instance()->GoJumpItem(_item, true); }

  Ref<Image> _icon;
  ItemType _item = ItemType::None;
};

/// Goods under a heading, hidden while there are none.
class GoodsList final : public Component {
 public:
  void Describe(Fields& f) override { f("Good", _tiles.Original).Required(); }

  void Show(const std::vector<std::string>& names) {
    // Hides the whole object, heading included, when the row names no goods.
    SetActive(!names.empty());
    const auto tiles = _tiles.Show(names.size());
    for (size_t i = 0; i < names.size(); ++i) tiles[i]->SetInfo(DataItem::GetItemType(names[i]));
  }

 private:
  ViewList<GoodInfoCell> _tiles;
};

REGISTER_COMPONENT(GoodInfoCell);
REGISTER_COMPONENT(GoodsList);
REGISTER_COMPONENT(ItemInfoCell);

void ItemInfoCell::Describe(Fields& f) {
  f("Title", _title).Required();
  f("Jewels", _reward).Required();
  f("JewelCount", _rewardCount).Required();
  f("JewelIcon", _rewardIcon).Required();
  f("Hand", _hand).Required();
  f("Chain", _chain).Required();
  f("Output", _output).Required();
  f("Source", _source).Required();
}

void ItemInfoCell::Show(const GameData::ItemCategoryData& page) {
  // Set before ShowReward, which reads it, as does a later claim; the row must outlive the card's
  // use of it.
  _page = &page;
  GetObject().SetName(page.Key);
  _title->SetText(AppUtils::TermFormat(page.NameKey));
  _rewardCount->SetText(ToText(page.CollectionJewel));
  ShowReward();
  _chain->Show(ItemBook::CategoryOf(page), ItemType::None);
  _output->Show(page.GoodsOutput);
  _source->Show(page.GoodsSource);
}

void ItemInfoCell::Select(ItemType item) { _chain->Select(item); }

namespace {

/// A target over part of `view`, made once: a view shown again keeps its key.
void KeyPart(const Component& view, Vector2 size, Vector2 at, TutorialTargetType key) {
  // The child's name tells whether an earlier call made the marker. If so, its size and place are
  // kept and only the target's settings are written again.
  const Ref<Transform> made = view.GetTransform().Find("Tutorial");
  Ref<SceneObject> marker = made ? Ref<SceneObject>(&made->GetObject()) : Ref<SceneObject>();
  if (!marker) {
    marker = SceneObject::Create("Tutorial", Ref<Transform>(&view.GetTransform()));
    marker->GetTransform().SetSize(size);
    marker->GetTransform().SetAnchoredPosition(at);
    marker->AddComponent<TutorialUITarget>();
  }
  const Ref<TutorialUITarget> target = marker->GetComponent<TutorialUITarget>();
  target->IsRaycastLocationValid = true;
  target->SetupKey(key);
}

}  // namespace

void ItemInfoCell::Tutorial() {
  const auto members = _chain->GetComponentsInChildren<UnlockItemInfoView>();
  // A chain of one has no second member to point at and is left without this key.
  if (members.size() > 1) KeyPart(*members[1], {172, 197}, {0, -10}, TutorialTargetType::flower_handBook_1);
  const auto sources = _source->GetComponentsInChildren<GoodInfoCell>();
  if (!sources.empty()) KeyPart(*sources.front(), {215, 205}, {5, 18}, TutorialTargetType::flower_handBook_2);
}

void ItemInfoCell::ShowReward() {
  const ItemCategory category = ItemBook::CategoryOf(*_page);
  const bool claimable = ItemBook::CanClaim(category);
  _reward->SetActive(claimable);
  // The gloves are the first chain that a player completes.
  SetTween(claimable && category == ItemCategory::huayuan_shoutao);
}

TweenSequence BeatHand(TweenOwner owner, TweenSequence& beat, SceneObject& hand, bool on) {
  // The old beat ends before the scale is reset, or it would go on changing the size. The reset is
  // needed because a beat may be cut off halfway, below full size.
  beat.Kill();
  Tween::KillOn(&hand.GetTransform());
  hand.GetTransform().SetLocalScale(1);
  hand.SetActive(on);
  if (!on) return {};
  // Shrinks to 0.8 in 0.25 seconds and back in the same time, then rests for 0.75: a round takes
  // 1.25 seconds and repeats until killed. The caller keeps the result so that the next call can
  // end it.
  return TweenSequence(owner)
      .Append(Tween::Scale(&hand.GetTransform(), 0.8f, 0.25f).SetLoops(2, TweenLoop::Yoyo))
      .AppendInterval(0.75f)
      .SetLoops(-1);
}

void ItemInfoCell::SetTween(bool on) { _pulse = BeatHand(this, _pulse, *_hand, on); }

void ItemInfoCell::ClaimJewels() {
  // The press is heard before the jewels, as with an item's coins.
  if (!ItemBook::CanClaim(ItemBook::CategoryOf(*_page))) return;
  LobbyClicks::PlaySound();
  ItemBook::ClaimJewels(*_page, _rewardIcon->Position());
  // The claim is recorded by now, so this hides the button and stops the hand.
  ShowReward();
  ItemInfoPopup::Instance()->RefreshRewardCount();
}
