// Reward bubbles. A claimed mail's icons fly into the mail's own bubble and take turns there; the reward hub's bubble
// holds the same icons unseen, and when the mail closes it travels home, bursts, and lets each fly to its counter.

#include <tuple>

#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "ids/reward_info.h"
#include "lobby/data/reward_data.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/ui/rewards/store_bubble.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"

// Two bubbles work together here. StoreOrb resolves the reward keys into sprite and target pairs,
// hands them to the hub's hidden bubble, then fills its own bubble and starts FlyOrb, whose last
// step starts Carousel. CloseOrb empties the local bubble and calls ReleaseAirBubbles, which
// animates the hub's copy from the same spot and rests it at the end. The two hold separate icon
// objects, so clearing one leaves the other intact, and without a hub the local half still runs.
REGISTER_COMPONENT(Store_Bubble);

namespace {

// Shared by both bubbles: FlyOrb's wobble ends on it, and the other methods put it back, so the
// next opening starts from the same size.
constexpr float RestScale = 0.6f;

void SetShellAlpha(const Store_Bubble& bubble, float alpha) {
  if (!bubble.bubbleIcon) return;
  if (const Ref<Image> shell = bubble.bubbleIcon->GetComponent<Image>()) shell->SetAlpha(alpha);
}

/// Hidden and empty, as between two uses.
void Rest(Store_Bubble& bubble) {
  bubble.GetTransform().SetLocalScale(RestScale);
  // ReleaseAirBubbles fades the shell to 0 by itself, apart from the group, so showing the group
  // again would not bring it back.
  SetShellAlpha(bubble, 1);
  if (bubble.Group) bubble.Group->SetAlpha(0);
  for (const Ref<SceneObject>& icon : bubble.SceneObjects) {
    if (icon) icon->Destroy();
  }
  bubble.SceneObjects.clear();
  bubble.BubbleTargets.clear();
}

}  // namespace

// The index into `transforms` counts resolved pairs, not names, and a name can resolve to several
// pairs. With three pairs and two transforms, the third icon starts at the gathering point.
void Store_Bubble::StoreOrb(const std::vector<std::string>& names, const std::vector<int>& counts,
                            const std::vector<Ref<Transform>>& transforms) {
  const auto pairs = UIEventHandleManage::BubbleRewradInfo(names, counts);
  if (const Ref<UIEventHandleManage> hub = UIEventHandleManage::Instance()) {
    hub->StoreThingsWithBubbles(Ref(&GetTransform()), pairs);
  }
  const Vector3 gather = GObj->GetTransform().Position();
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Ref<SceneObject> icon = Instantiate(GObj, Content);
    if (const Ref<Image> image = icon->GetComponent<Image>()) image->SetSprite(pairs[i].first);
    // An icon without a start of its own begins where the others gather, and so stays put.
    const bool hasStart = i < transforms.size() && transforms[i];
    icon->GetTransform().SetPosition(hasStart ? transforms[i]->Position() : gather);
    icon->SetActive(true);
    SceneObjects.push_back(icon);
  }
  FlyOrb();
}

void Store_Bubble::FlyOrb() {
  DotSeq.Kill();
  const Vector3 gather = GObj->GetTransform().Position();
  std::vector<Ref<Transform>> moving;
  // Icons already at the gathering point need no flight. If none is left to move, the shell's own
  // steps still play and the carousel still starts.
  for (const Ref<SceneObject>& icon : SceneObjects) {
    if (icon && icon->GetTransform().Position() != gather) moving.push_back(Ref(&icon->GetTransform()));
  }
  const Ref<Transform> shell(&bubbleIcon->GetTransform());
  DotSeq = TweenSequence(this);
  DotSeq.Append(Tween::Fade(Group, 1, 0.2f));
  DotSeq.Append(Tween::Scale(shell, 0.7f, 0.2f));
  for (size_t i = 0; i < moving.size(); ++i) {
    const Tween grow = Tween::Scale(moving[i], 1.2f, 0.4f);
    // The first icon opens a new step and the others run beside it, so the flight takes 0.4
    // seconds however many icons there are. With icons in flight the whole sequence lasts 0.2 +
    // 0.2 + 0.4 + 0.2 + 0.15 + 0.1 = 1.25 seconds.
    i == 0 ? DotSeq.Append(grow) : DotSeq.Join(grow);
    DotSeq.Join(Tween::Move(moving[i], gather, 0.4f));
  }
  // The shell wobbles back to rest, and the icons with it.
  for (const auto& [shellScale, iconScale, seconds] :
       {std::tuple{0.55f, 1.f, 0.2f}, {0.65f, 1.2f, 0.15f}, {RestScale, 1.f, 0.1f}}) {
    DotSeq.Append(Tween::Scale(shell, shellScale, seconds));
    for (const Ref<Transform>& icon : moving) DotSeq.Join(Tween::Scale(icon, iconScale, seconds));
  }
  DotSeq.AppendCallback({this, [this] {
                           IsCarousel = true;
                           _carousel = Carousel();
                         }});
}

// Shows one icon at a time for four seconds: with three icons the order is 0, 1, 2, 0. The list is
// checked again after each wait, and nothing suspends between that check and the modulo, so the
// size is not zero there.
Task<> Store_Bubble::Carousel() {
  size_t shown = 0;
  while (IsCarousel && !SceneObjects.empty()) {
    for (size_t i = 0; i < SceneObjects.size(); ++i) {
      if (SceneObjects[i]) SceneObjects[i]->SetActive(i == shown);
    }
    shown = (shown + 1) % SceneObjects.size();
    co_await Wait::Seconds(4);
  }
}

// An empty list means nothing is stored, so a second call returns early and does not release the
// hub's bubble again. The carousel and the sequence are stopped before the icons they work on are
// destroyed, and the hub is told last, once this bubble is hidden and empty.
void Store_Bubble::CloseOrb() {
  if (SceneObjects.empty()) return;
  IsCarousel = false;
  _carousel.Cancel();
  _carousel = {};
  DotSeq.Complete(false);
  DotSeq.Kill();
  Group->SetAlpha(0);
  bubbleIcon->GetTransform().SetLocalScale(RestScale);
  for (const Ref<SceneObject>& icon : SceneObjects) {
    if (icon) icon->Destroy();
  }
  SceneObjects.clear();
  if (const Ref<UIEventHandleManage> hub = UIEventHandleManage::Instance()) hub->ReleaseAirBubbles();
}

void Store_Bubble::Describe(Fields& f) {
  f("bubbleIcon", bubbleIcon).Required();
  f("CanvasGroup", Group).Required();
  f("Content", Content).Required();
  f("GObj", GObj).Required();
}

BubbleTarget UIEventHandleManage::GetBubbleTarget(const PrizeRow* row) {
  if (!row) return BubbleTarget::None;
  // By the kind of the row: our pictures have names of their own.
  if (row->TypeStr == "Lives" || row->TypeStr == "Immortality") return BubbleTarget::Lives;
  if (row->TypeStr == "Real") return BubbleTarget::Jewel;
  return BubbleTarget::Cook;
}

// Only diamonds fly to the jewel counter; other currencies and mission items go to the flower. The
// two kinds that return None are given no counter of their own.
BubbleTarget UIEventHandleManage::GetBubbleTarget(const RewardData& reward) {
  switch (reward.RewardType) {
    case LobbyRewardType::Currency: {
      const auto* currency = std::get_if<Currencies>(&reward.Reward);
      return currency && *currency == Currencies::Diamond ? BubbleTarget::Jewel : BubbleTarget::Flower;
    }
    case LobbyRewardType::MissionGameItem: return BubbleTarget::Flower;
    case LobbyRewardType::LobbyItem:
    case LobbyRewardType::huoli_wuqiong: return BubbleTarget::None;
    default: throw InvalidOperationException("A reward of no known type cannot fly from a bubble.");
  }
}

// Stops at the first key that SeparateReward does not know, so the keys after it give no icons
// either. `counts` needs an entry for each key reached, since `at` throws past the end.
std::vector<UIEventHandleManage::BubblePair> UIEventHandleManage::BubbleRewradInfo(const std::vector<std::string>& keys,
                                                                                   const std::vector<int>& counts) {
  std::vector<BubblePair> pairs;
  std::optional<RewardData> lobby;
  RewardInfo cooking;
  for (size_t i = 0; i < keys.size() && SeparateReward(keys[i], counts.at(i), lobby, cooking); ++i) {
    for (const PrizeRow& row : GetCookRewardInfo(cooking)) pairs.emplace_back(row.Icon, GetBubbleTarget(&row));
    if (lobby) pairs.emplace_back(AtlasConfig::Instance().GetIcon(*lobby), GetBubbleTarget(*lobby));
  }
  return pairs;
}

void UIEventHandleManage::StoreThingsWithBubbles(const Ref<Transform>& where, const std::vector<BubblePair>& pairs) {
  if (!_bubble) return;
  Store_Bubble& bubble = *_bubble;
  // A later store also moves the whole bubble, so the release starts from the place given last.
  if (where) bubble.GetTransform().SetPosition(where->Position());
  bubble.GetTransform().SetLocalScale(RestScale);
  if (bubble.Group) bubble.Group->SetAlpha(0);
  // Stores add up: a second one before a release joins the same bubble.
  for (const auto& [sprite, target] : pairs) {
    const Ref<SceneObject> icon = Instantiate(bubble.GObj, bubble.Content);
    if (const Ref<Image> image = icon->GetComponent<Image>()) image->SetSprite(sprite);
    icon->GetTransform().SetPosition(bubble.GObj->GetTransform().Position());
    icon->SetActive(true);
    bubble.SceneObjects.push_back(icon);
    bubble.BubbleTargets.emplace_back(icon, target);
  }
}

// Plays in three steps: 0.5 seconds to the parent's origin, 0.2 seconds of growing while the shell
// fades, and 0.4 seconds in which the icons fly out as the group fades. An icon without a home
// does not fly and fades with the rest.
void UIEventHandleManage::ReleaseAirBubbles() {
  if (!_bubble) return;
  const Ref<Store_Bubble> bubble = _bubble;
  if (bubble->Group) bubble->Group->SetAlpha(1);
  const TweenSequence release(bubble.Get());
  release.Append(Tween::LocalMove(Ref(&bubble->GetTransform()), {}, 0.5f));
  release.Append(Tween::Scale(Ref(&bubble->GetTransform()), 1, 0.2f));
  if (bubble->bubbleIcon) {
    if (const Ref<Image> shell = bubble->bubbleIcon->GetComponent<Image>()) release.Join(Tween::Fade(shell, 0, 0.2f));
  }
  release.Append(Tween::Fade(bubble->Group, 0, 0.4f));
  for (const auto& [icon, target] : bubble->BubbleTargets) {
    const Ref<Transform> home = GetEffectController::GetTarget(target);
    if (icon && home) release.Join(Tween::Move(Ref(&icon->GetTransform()), home->Position(), 0.4f));
  }
  // Resting waits for the end of the sequence because it destroys the icons that the last step is
  // still moving.
  release.AppendCallback({bubble.Get(), [bubble] { Rest(*bubble); }});
}
