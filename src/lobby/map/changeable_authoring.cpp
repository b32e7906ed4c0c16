// The decoration spot's authoring tools: they fill and tidy the looks' data of a template while a designer works on
// it, so every one of them waits behind the testers' gate.

#include <algorithm>
#include <set>

#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/jitter.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/map/sprite_effects.h"
#include "utils/lobby/app_utils.h"

namespace {

// True when the debug GUI is switched off. The tools below start with this test and return before
// they touch any data, so a new tool needs it as well.
bool Gated() { return !Configs::Current().EnableDebugGUI; }

void NoSample() { AppUtils::Error("无花样例数据"); }

// Without a renderer the position is zero, so a part that has no picture still gets a usable
// `localPos`.
Vector3 LocalOf(const Ref<SpriteRenderer>& renderer) {
  return renderer ? renderer->GetTransform().LocalPosition() : Vector3();
}

// Sprites are compared by name, not by identity, so two loads of one picture match. An empty
// sprite matches nothing, not even another empty one.
bool SameSprite(const Sprite& a, const Sprite& b) { return a && b && a.Name() == b.Name(); }

// Placeable parts under `parent`, hidden ones too, that show `from`.
std::vector<Ref<PlaceableChildFacade>> PartsShowing(const Ref<Transform>& parent, const Sprite& from) {
  // Each part collected here has a renderer that shows a sprite, so callers may use
  // `GetSpriteRenderer()` from the result without testing it again.
  std::vector<Ref<PlaceableChildFacade>> found;
  for (const Ref<PlaceableChildFacade>& part :
       parent->GetComponentsInChildren<PlaceableChildFacade>(Inactive::Include)) {
    const Ref<SpriteRenderer> renderer = part->GetSpriteRenderer();
    if (renderer && SameSprite(renderer->GetSprite(), from)) found.push_back(part);
  }
  return found;
}

// The look's renderers under objects whose parent or grandparent is `parentName`, by their order, from `first` on.
void Renumber(const ChangeableChildImageData& look, const std::string& parentName, int first) {
  // Collects the matching renderers first and numbers them afterwards, since the new orders depend
  // on how all of them were stacked before.
  std::vector<Ref<SpriteRenderer>> renderers;
  for (const Ref<SceneObject>& object : look.goList) {
    if (!object) continue;
    const Ref<Transform> parent = object->GetTransform().Parent();
    const Ref<Transform> grandparent = parent ? parent->Parent() : nullptr;
    // Two levels are tested because a listed object may hang directly under the named one or
    // inside one group below it. Anything deeper, or without a parent, keeps its order.
    if (!(parent && parent->GetObject().Name() == parentName) &&
        !(grandparent && grandparent->GetObject().Name() == parentName))
      continue;
    for (const Ref<SpriteRenderer>& renderer : object->GetComponentsInChildren<SpriteRenderer>()) {
      // A listed object may contain another listed one, so the same renderer can turn up twice.
      // Counted twice it would use up two numbers and leave a gap.
      if (std::ranges::find(renderers, renderer) == renderers.end()) renderers.push_back(renderer);
    }
  }
  // Being stable, the sort leaves renderers of equal order as they were found. With `first` 40,
  // the orders 5, 9, 9 become 40, 41, 42: the stacking stays and the ties are gone.
  std::ranges::stable_sort(renderers, {}, [](const Ref<SpriteRenderer>& r) { return r->SortingOrder(); });
  for (const Ref<SpriteRenderer>& renderer : renderers) renderer->SetSortingOrder(first++);
}

}  // namespace

void ChangeablePressInteractionObj::DescribeOperations(Operations& op) {
  op("Test_Init", &ChangeablePressInteractionObj::Test_Init);
  op("Test_InitLocalPos", &ChangeablePressInteractionObj::Test_InitLocalPos);
  // This name has overloads, so the cast picks the one without parameters. A bare address would be
  // ambiguous and would not compile. `Test_MovePos` below needs the same.
  op("Test_AddEmptyDataWithDisableObjects", static_cast<void (ChangeablePressInteractionObj::*)()>(
                                                &ChangeablePressInteractionObj::Test_AddEmptyDataWithDisableObjects));
  op("Test_AddEmptyDataWithDisableAddtionalObjects",
     &ChangeablePressInteractionObj::Test_AddEmptyDataWithDisableAddtionalObjects);
  op("Test_AddDisableTargetRendererData", &ChangeablePressInteractionObj::Test_AddDisableTargetRendererData);
  op("Test_ResetTargetOrders", &ChangeablePressInteractionObj::Test_ResetTargetOrders);
  op("Test_CheckEmptyData", &ChangeablePressInteractionObj::Test_CheckEmptyData);
  op("Test_MovePosToCenter", &ChangeablePressInteractionObj::Test_MovePosToCenter);
  op("Test_AddSpriteFlash", &ChangeablePressInteractionObj::Test_AddSpriteFlash);
  op("Test_SetPos", &ChangeablePressInteractionObj::Test_SetPos);
  op("Test_MovePos",
     static_cast<void (ChangeablePressInteractionObj::*)()>(&ChangeablePressInteractionObj::Test_MovePos));
}

// Area and index together are the key under which the spot's saved look is found, so two spots of
// one area must not share an index.
void ChangeablePressInteractionObj::Init_Prefab(std::string area, int spotIndex) {
  if (Gated()) return;
  mapArea = std::move(area);
  index = spotIndex;
}

// Starts the spot's data over from its hierarchy: one part with one look that lists all objects
// below the spot. The part has no renderer yet.
void ChangeablePressInteractionObj::Test_Init() {
  if (Gated()) return;
  // A bare picture gets a holder of its own, so that its looks can hang beside it.
  if (GetTransform().ChildCount() == 0 && GetComponent<SpriteRenderer>()) {
    // Parent, sibling place and local position are read while the picture still hangs in its old
    // place. After the move under the holder they would describe the holder's inside.
    const Ref<Transform> parent = GetTransform().Parent();
    const int sibling = GetTransform().SiblingIndex();
    const Ref<SceneObject> holder = SceneObject::Create(GetObject().Name(), parent);
    holder->GetTransform().SetLocalPosition(GetTransform().LocalPosition());
    holder->GetTransform().SetSiblingIndex(sibling);
    // The component moves along with its picture, which therefore still has no children. In this
    // case the look built below lists no objects.
    GetTransform().SetParent(Ref<Transform>(&holder->GetTransform()), true);
  }
  ChangeableChildImageData look;
  for (const Ref<Transform>& t : GetComponentsInChildren<Transform>()) {
    // The spot itself is left out. `ObjectOnOff` deactivates what a look lists, so a listed spot
    // would vanish together with its look.
    if (t.Get() != &GetTransform()) look.goList.emplace_back(&t->GetObject());
  }
  // Looks authored earlier are dropped here, so running this on a finished spot loses its data.
  changeableChildDatas.clear();
  changeableChildDatas.emplace_back().imageDatas.push_back(std::move(look));
}

// Adds one more look to each part, modelled on the part's first look and differing in its picture.
// A part that is skipped stays one look shorter than the others, and an index that it lacks then
// fails in `LookOf`.
void ChangeablePressInteractionObj::Test_AddSpriteToFlower(const Sprite& sprite) {
  if (Gated()) return;
  for (ChangeableChildData& part : changeableChildDatas) {
    if (part.imageDatas.empty()) {
      NoSample();
      continue;
    }
    if (std::ranges::any_of(part.imageDatas, [&](const auto& look) { return SameSprite(look.image, sprite); })) {
      AppUtils::Error("花已经在那里了");
      continue;
    }
    // `sample` points into the vector that grows below. The copy is therefore completed in `look`
    // first, because `push_back` may move the elements and leave the reference dangling.
    const ChangeableChildImageData& sample = part.imageDatas.front();
    ChangeableChildImageData look;
    look.image = sprite;
    look.spriteAfter = sample.spriteAfter;
    look.localPos = sample.localPos;
    look.goList = sample.goList;
    look.goListOff = sample.goListOff;
    part.imageDatas.push_back(std::move(look));
  }
}

// Adds a part for another picture of the same spot. It gets as many looks as the first part,
// because one look index is applied to all parts: with three looks in the first part, the new one
// also needs indices 0 to 2.
void ChangeablePressInteractionObj::Test_AddSpriteRenderer(const Ref<SpriteRenderer>& renderer) {
  if (Gated() || changeableChildDatas.empty()) return;
  ChangeableChildData part;
  part.spriteRenderer = renderer;
  for (const ChangeableChildImageData& sample : changeableChildDatas.front().imageDatas) {
    ChangeableChildImageData look;
    look.image = sample.image;
    look.spriteAfter = sample.spriteAfter;
    look.goList = sample.goList;
    look.goListOff = sample.goListOff;
    look.placeableListOff = sample.placeableListOff;
    for (const ChangeableChildAdditionalData& extra : sample.additionalDatas) {
      // The unveiling data of an additional group is not copied. The new part's groups start
      // without it.
      ChangeableChildAdditionalData copy;
      copy.changeableType = extra.changeableType;
      copy.goList = extra.goList;
      copy.goListOff = extra.goListOff;
      copy.placeableListOff = extra.placeableListOff;
      look.additionalDatas.push_back(std::move(copy));
    }
    look.appearFXData.goList = sample.appearFXData.goList;
    look.appearFXData.goListOff = sample.appearFXData.goListOff;
    // All looks start at the place where the renderer stands now. A look that should sit elsewhere
    // needs its `localPos` edited afterwards.
    look.localPos = LocalOf(renderer);
    part.imageDatas.push_back(std::move(look));
  }
  // The part joins the list after the loop, since growing the list earlier could move the first
  // part while its looks are still being read.
  changeableChildDatas.push_back(std::move(part));
}

// Sets the picture that `TryChangeAfter` shows once a look has grown. It wins over the sprite
// named in the table, so passing an empty sprite brings the table's name back into use.
void ChangeablePressInteractionObj::Test_AddWitheredFlower(const Sprite& sprite) {
  if (Gated()) return;
  for (ChangeableChildData& part : changeableChildDatas) {
    if (part.imageDatas.empty()) NoSample();
    for (ChangeableChildImageData& look : part.imageDatas) look.spriteAfter = sprite;
  }
}

// Overwrites the position of all looks with the renderer's present one, including positions that
// were set by hand for a single look.
void ChangeablePressInteractionObj::Test_InitLocalPos() {
  if (Gated()) return;
  for (ChangeableChildData& part : changeableChildDatas) {
    if (part.imageDatas.empty()) NoSample();
    for (ChangeableChildImageData& look : part.imageDatas) look.localPos = LocalOf(part.spriteRenderer);
  }
}

// Sets look `targetIndex` for the pieces under `targetParent` that show `from`, one part for each
// piece. Pieces that already have a part keep it, and the others get a new one.
void ChangeablePressInteractionObj::Test_CustomLobbyFromTo(bool isClear, const Sprite& from, const Sprite& to,
                                                           const Sprite& to2, const Ref<Transform>& targetParent,
                                                           int targetIndex) {
  if (Gated() || !from || !to || !targetParent) return;
  // Half of the pieces take the second picture, so that a row of them does not look stamped.
  const Sprite shown = to2 && Jitter::Range(0, 1) <= 0.5f ? to2 : to;
  // Once cleared, `partOf` finds nothing, so each candidate below becomes a new part.
  if (isClear) changeableChildDatas.clear();
  const auto candidates = PartsShowing(targetParent, from);
  // Matches by scene object. The pointer leads into `changeableChildDatas` and may dangle as soon
  // as a part is added, which is why the loop below asks again for each candidate.
  const auto partOf = [this](const Ref<SpriteRenderer>& renderer) -> ChangeableChildData* {
    for (ChangeableChildData& part : changeableChildDatas) {
      if (part.spriteRenderer && renderer && &part.spriteRenderer->GetObject() == &renderer->GetObject()) return &part;
    }
    return nullptr;
  };
  // A new part is filled up to `targetIndex`, and a negative value turned into `size_t` would ask
  // for an enormous list.
  if (targetIndex < 0 &&
      std::ranges::any_of(candidates, [&](const auto& c) { return !partOf(c->GetSpriteRenderer()); })) {
    AppUtils::Error(Format("用 sprite 替换所有东西 {0}按索引设置失败", targetIndex));
    return;
  }
  for (const Ref<PlaceableChildFacade>& candidate : candidates) {
    const Ref<SpriteRenderer> renderer = candidate->GetSpriteRenderer();
    const Vector3 at = LocalOf(renderer);
    ChangeableChildData* part = partOf(renderer);
    const auto showing = [&](const Sprite& sprite) {
      ChangeableChildImageData look;
      look.image = sprite;
      look.localPos = at;
      return look;
    };
    if (!part) {
      part = &changeableChildDatas.emplace_back();
      part->spriteRenderer = renderer;
      // Empty looks fill the places before the target. With `targetIndex` 2, looks 0 and 1 are
      // blank and `shown` becomes look 2.
      part->imageDatas.resize(static_cast<size_t>(targetIndex));
      part->imageDatas.push_back(showing(shown));
      continue;
    }
    auto& looks = part->imageDatas;
    const size_t target = static_cast<size_t>(targetIndex);
    // An existing look is changed in place, and its object lists stay. A part that is too short is
    // padded with the picture it shows now: with two looks and target 4, looks 2 and 3 take the
    // current sprite and look 4 takes `shown`.
    if (target < looks.size()) {
      looks[target].image = shown;
      looks[target].localPos = at;
      continue;
    }
    while (looks.size() < target) looks.push_back(showing(renderer->GetSprite()));
    looks.push_back(showing(shown));
  }
}

void ChangeablePressInteractionObj::Test_CustomLobbyFromTo(const Sprite& from, const Ref<Transform>& targetParent) {
  if (Gated() || !from || !targetParent) return;
  for (const Ref<PlaceableChildFacade>& candidate : PartsShowing(targetParent, from)) {
    const Ref<SpriteRenderer> renderer = candidate->GetSpriteRenderer();
    // `PartsShowing` vouches for the renderer. Testing for a flash first keeps a second run from
    // adding another to the same object.
    if (!renderer->GetComponent<SpriteFlash>()) renderer->GetObject().AddComponent<SpriteFlash>();
  }
}

void ChangeablePressInteractionObj::Test_AddEmptyDataWithDisableObjects() {
  if (!Gated()) AddEmptyLookOfFirstPart(false);
}

void ChangeablePressInteractionObj::Test_AddEmptyDataWithDisableAddtionalObjects() {
  if (!Gated()) AddEmptyLookOfFirstPart(true);
}

// Appends to the first part alone. The overload that takes a variant then brings the other parts
// to the same length.
void ChangeablePressInteractionObj::AddEmptyLookOfFirstPart(bool withAdditional) {
  if (changeableChildDatas.empty()) changeableChildDatas.emplace_back();
  auto& looks = changeableChildDatas.front().imageDatas;
  // An empty look hides what the first look hides, so that trying it shows the spot bare.
  ChangeableChildImageData look;
  if (!looks.empty()) {
    look.goListOff = looks.front().goListOff;
    look.placeableListOff = looks.front().placeableListOff;
    if (withAdditional) {
      // Of the additional groups, the type and the objects they hide are taken over. Nothing that
      // they would show is copied, or the look would not be empty.
      for (const ChangeableChildAdditionalData& extra : looks.front().additionalDatas) {
        ChangeableChildAdditionalData copy;
        copy.changeableType = extra.changeableType;
        copy.goListOff = extra.goListOff;
        look.additionalDatas.push_back(std::move(copy));
      }
    }
  }
  looks.push_back(std::move(look));
}

// Completes an empty look across the parts. Say the first part had three looks and got an empty
// fourth: with `variant` 3 that one receives the picture its renderer shows now, and parts with
// three looks get a fourth. Parts of other lengths stay untouched.
void ChangeablePressInteractionObj::Test_AddEmptyDataWithDisableObjects(int variant) {
  if (Gated() || changeableChildDatas.empty() || variant < 0) return;
  const size_t at = static_cast<size_t>(variant);
  for (ChangeableChildData& part : changeableChildDatas) {
    if (!part.spriteRenderer) continue;
    auto& looks = part.imageDatas;
    // A last look that lists objects of its own is a real one and must not be overwritten.
    if (looks.size() == at + 1 && looks[at].goList.empty()) {
      looks[at].image = part.spriteRenderer->GetSprite();
      looks[at].localPos = LocalOf(part.spriteRenderer);
    } else if (looks.size() == at) {
      ChangeableChildImageData look;
      look.image = part.spriteRenderer->GetSprite();
      look.localPos = LocalOf(part.spriteRenderer);
      looks.push_back(std::move(look));
    }
  }
}

void ChangeablePressInteractionObj::Test_AddDisableTargetRendererData() {
  if (Gated()) return;
  if (changeableChildDatas.empty()) changeableChildDatas.emplace_back();
  ChangeableChildImageData look;
  // If the first part has no looks yet, the new one stays blank and serves as a plain first entry.
  if (!changeableChildDatas.front().imageDatas.empty()) {
    for (const ChangeableChildData& part : changeableChildDatas) {
      if (!part.spriteRenderer || !part.spriteRenderer->GetComponent<PlaceableChildFacade>()) continue;
      const Ref<Transform> parent = part.spriteRenderer->GetTransform().Parent();
      const Ref<PlaceableObjFacade> placeable = parent ? parent->GetComponent<PlaceableObjFacade>() : nullptr;
      // Several parts can be children of one placeable. It is listed once, so that it is not
      // switched repeatedly.
      if (placeable && std::ranges::find(look.placeableListOff, placeable) == look.placeableListOff.end())
        look.placeableListOff.push_back(placeable);
    }
  }
  changeableChildDatas.front().imageDatas.push_back(std::move(look));
}

// Gives the objects a look shows the sorting place of those it hides, so that the replacement lies
// at the same depth on the map.
void ChangeablePressInteractionObj::Test_ResetTargetOrders(std::string parentName) {
  if (Gated()) return;
  for (const ChangeableChildData& part : changeableChildDatas) {
    int lowest = 100;
    for (const ChangeableChildImageData& look : part.imageDatas) {
      // 100 is also the ceiling: if everything hidden lies above it, numbering starts at 100.
      int first = 100;
      // Placeables go first, and if there are any, `goListOff` is not consulted. They are measured
      // by their initial order, not by the one they have at the moment.
      if (!look.placeableListOff.empty()) {
        for (const Ref<PlaceableObjFacade>& placeable : look.placeableListOff) {
          if (!placeable) continue;
          for (const Ref<PlaceableChildFacade>& child : placeable->GetChildList()) {
            if (child) first = std::min(first, child->GetInitOrder());
          }
        }
      } else if (!look.goListOff.empty()) {
        for (const Ref<SceneObject>& object : look.goListOff) {
          if (!object) continue;
          for (const Ref<SpriteRenderer>& renderer : object->GetComponentsInChildren<SpriteRenderer>())
            first = std::min(first, renderer->SortingOrder());
        }
        lowest = std::min(lowest, first);
      } else {
        continue;
      }
      // If the hidden renderers have the orders 12 and 15, `first` is 12, and shown ones at 3, 4
      // and 8 become 12, 13 and 14.
      Renumber(look, parentName, first);
    }
    // Looks that replace nothing start where the lowest of the others started.
    for (const ChangeableChildImageData& look : part.imageDatas) {
      if (look.placeableListOff.empty() && look.goListOff.empty()) Renumber(look, parentName, lowest);
    }
  }
}

// Drops empty entries from `goList` and `goListOff` and reports each one. The placeables and the
// additional groups are not looked at.
void ChangeablePressInteractionObj::Test_CheckEmptyData() {
  if (Gated()) return;
  for (ChangeableChildData& part : changeableChildDatas) {
    for (ChangeableChildImageData& look : part.imageDatas) {
      for (auto [list, name] : {std::pair{&look.goList, "goList"}, std::pair{&look.goListOff, "goListOff"}}) {
        // Runs from the back, because erasing shifts the later entries down. In a list of three
        // with entries 1 and 2 empty, k goes 2, 1, 0 and neither is skipped.
        for (size_t k = list->size(); k-- > 0;) {
          if ((*list)[k]) continue;
          list->erase(list->begin() + static_cast<std::ptrdiff_t>(k));
          AppUtils::Error(Format("[Changeable] {0} has Empty", name));
        }
      }
    }
  }
}

// Puts the spot in the middle of its first look's objects, while the objects stay where they are
// on the map.
void ChangeablePressInteractionObj::Test_MovePosToCenter() {
  if (Gated() || changeableChildDatas.empty() || changeableChildDatas.front().imageDatas.empty()) return;
  std::vector<std::pair<Ref<Transform>, Vector3>> placed;
  Vector3 sum;
  for (const Ref<SceneObject>& object : changeableChildDatas.front().imageDatas.front().goList) {
    if (!object) continue;
    // Positions are noted before the spot moves, since objects below it are carried along. With
    // objects at x 2 and 6 the spot goes to 4, and then both are put back to 2 and 6.
    placed.emplace_back(Ref<Transform>(&object->GetTransform()), object->GetTransform().Position());
    sum = sum + placed.back().second;
  }
  // Without an object there is no mean, and the division below would be by zero.
  if (placed.empty()) return;
  GetTransform().SetPosition(sum * (1.f / static_cast<float>(placed.size())));
  for (const auto& [t, at] : placed) t->SetPosition(at);
}

// Moves the spot to the target, or to the mean of its pieces when there is none, without taking
// the pieces along. With neither target nor pieces it stays.
void ChangeablePressInteractionObj::Test_MovePos(const Ref<Transform>& target) {
  if (Gated()) return;
  std::vector<Ref<Transform>> pieces;
  Vector3 sum;
  for (const Ref<Transform>& t : GetComponentsInChildren<Transform>(Inactive::Include)) {
    if (t.Get() == &GetTransform()) continue;
    pieces.push_back(t);
    sum = sum + t->Position();
  }
  // Pieces are detached before the move and attached again after it. As descendants of any depth
  // are in the list, all of them end up as direct children of the spot.
  for (const Ref<Transform>& t : pieces) t->SetParent({}, true);
  if (target) {
    GetTransform().SetPosition(target->Position());
  } else if (!pieces.empty()) {
    GetTransform().SetPosition(sum * (1.f / static_cast<float>(pieces.size())));
  }
  for (const Ref<Transform>& t : pieces) t->SetParent(Ref<Transform>(&GetTransform()), true);
}

void ChangeablePressInteractionObj::Test_AddSpriteFlash() {
  if (Gated()) return;
  for (ChangeableChildData& part : changeableChildDatas) {
    for (ChangeableChildImageData& look : part.imageDatas) look.AddSpriteRenderers();
  }
}

// First half of a pair: store the position here, move the spot by hand, then run `Test_MovePos` to
// shift its contents back.
void ChangeablePressInteractionObj::Test_SetPos() {
  if (Gated()) return;
  testLocalPos = GetTransform().LocalPosition();
}

void ChangeablePressInteractionObj::Test_MovePos() {
  if (Gated()) return;
  const Vector3 now = GetTransform().LocalPosition();
  // The way back from the present position to the stored one. Stored at x 5 and now at 8, d.x is
  // -3. A child at local x 1 goes to -2, which in an unscaled spot is 6 on the map, as before.
  const Vector3 d{testLocalPos.x - now.x, testLocalPos.y - now.y, testLocalPos.z - now.z};
  for (const Ref<Collider2D>& collider : GetComponents<Collider2D>())
    collider->Offset = collider->Offset + Vector2(d.x, d.y);
  for (ChangeableChildData& part : changeableChildDatas) {
    // A renderer on the spot's own object is placed relative to the spot's parent, so the shift
    // does not apply to its looks.
    if (!part.spriteRenderer || &part.spriteRenderer->GetObject() == &GetObject()) continue;
    for (ChangeableChildImageData& look : part.imageDatas)
      look.localPos = {look.localPos.x + d.x, look.localPos.y + d.y, 0};
  }
  // Direct children are enough, because deeper objects follow their parents. Shifting them too
  // would move them twice.
  for (const Ref<Transform>& child : GetTransform().Children()) {
    const Vector3 at = child->LocalPosition();
    child->SetLocalPosition({at.x + d.x, at.y + d.y, at.z + d.z});
  }
  // Storing the new position makes the next difference zero, so a second run changes nothing.
  testLocalPos = GetTransform().LocalPosition();
}
