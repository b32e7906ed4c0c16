/*
 * Loops a drag from one item to another with a single hand held in Live(). Spawn removes the
 * previous hand, instantiates the template on the start item's canvas and calls Play, which builds
 * the tween from the two positions. Item moves, view changes and screen changes arrive through the
 * subscription made in OnEnable and end in Despawn.
 */
#include "lobby/guide/guide_hand_merge.h"

#include "base/message_broker.h"
#include "base/singleton.h"
#include "engine/content/resources.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/board_events.h"
#include "lobby/flow/screen_controller.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(GuideHandMerge);

namespace {

struct LiveMergeHand {
  Ref<GuideHandMerge> hand;
};

Ref<GuideHandMerge>& Live() { return Global<LiveMergeHand>().hand; }

}  // namespace

void GuideHandMerge::Spawn(const Ref<Transform>& start, const Ref<Transform>& end) {
  // This comes before the checks, so a call with a missing item still removes the hand that was
  // showing.
  Despawn();
  if (!start || !end) return;
  const Ref<Canvas> canvas = Canvas::RootOf(*start);
  const Ref<SceneObject> original = Resources::Load(Template);
  if (!canvas || !original) return;
  Live() = ::Instantiate(original, Ref<Transform>(&canvas->GetTransform()))->GetComponent<GuideHandMerge>();
  if (!Live()) return;
  Live()->GetTransform().SetAsLastSibling();
  Live()->Play(start, end);
}

void GuideHandMerge::Despawn() {
  if (const Ref<GuideHandMerge> hand = std::exchange(Live(), nullptr)) hand->GetObject().Destroy();
}

bool GuideHandMerge::IsShow() { return bool(Live()); }

void GuideHandMerge::Describe(Fields& f) { f("Hand", _hand).Required(); }

void GuideHandMerge::OnEnable() {
  using MessageBroker::Receive;
  _watch = Streams::AnyOf(Receive<ItemBeginMove>(), Receive<ItemOnTheMove>(), Receive<UIViewPush>(),
                          Receive<UIViewPop>(), ScreenController::Instance()->ScreenState().Skip(1))
               .Subscribe(this, [] { Despawn(); });
}

void GuideHandMerge::OnDisable() { _watch.Dispose(); }

// The sequence loops without end on this transform, so it has to be stopped when the transform
// goes.
void GuideHandMerge::OnDestroy() { Tween::KillOn(&GetTransform()); }

void GuideHandMerge::Play(const Ref<Transform>& start, const Ref<Transform>& end) {
  Transform& hand = GetTransform();
  // Both positions are read once; the hand does not follow an item that moves later.
  const Vector3 from = start->Position();
  const Vector3 to = end->Position();
  const auto rewind = [this, from] {
    GetTransform().SetPosition(from);
    GetTransform().SetLocalScale(1.1f);
  };
  rewind();
  _hand->SetColor(Color::White().WithAlpha(0));
  // Each round ends at the second item, so it opens with a rewind to the first. The scale drops
  // from 1.1 to 1 as a press and returns as a release. A round lasts 0.2 + 0.25 + 1 + 0.25 + 0.15
  // + 0.3 + 1 = 3.15 seconds, in unscaled time, so slowing the game does not slow the hand.
  TweenSequence(&hand)
      .AppendCallback({this, rewind})
      .Append(Tween::Fade(_hand, 1, 0.2f))
      .Append(Tween::Scale(&hand, 1.f, 0.25f))
      .Append(Tween::Move(&hand, to, 1))
      .Append(Tween::Scale(&hand, 1.1f, 0.25f))
      .AppendInterval(0.15f)
      .Append(Tween::Fade(_hand, 0, 0.3f))
      .AppendInterval(1)
      .SetLoops(-1)
      .SetUnscaled();
}
