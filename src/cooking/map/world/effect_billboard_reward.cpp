/*
 * Plays the reward show on a map billboard: a light opens, the picture changes behind it, spoons
 * fly out one by one and the caller's callback runs. One instance is reachable through a global
 * slot and stays inactive between shows. ShowEffect builds the whole show as a single sequence,
 * which calls SpawnReward for each spoon and finally switches the object off again. Each spoon is
 * an object of its own with its own sequence and destroys itself after its flight.
 */
#include "cooking/map/world/effect_billboard_reward.h"

#include "base/fields.h"
#include "base/random.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/bezier_flights.h"

REGISTER_COMPONENT(Effect_Billboard_Reward);

namespace {

struct Slot {
  Ref<Effect_Billboard_Reward> Instance;
};

// Used both for the flight and for the delay of the destruction, so that a spoon disappears just
// as it lands.
constexpr float FlightTime = 0.6f;

}  // namespace

const Ref<Effect_Billboard_Reward>& Effect_Billboard_Reward::Instance() { return Global<Slot>().Instance; }

void Effect_Billboard_Reward::Describe(Fields& f) {
  f("LightTr", LightTr);
  f("LightCg", LightCg);
  f("Particles", Particles);
  f("FXParent", FXParent);
  f("Offset", Offset);
}

void Effect_Billboard_Reward::OnWake() {
  if (!LightTr || !LightCg || !Particles || !FXParent)
    Log::TraceError(Tag_Cooking_Log::CityMap, "Effect_Billboard_Reward: Wrong description!");
  // The slot is filled before the object goes inactive, since callers reach it through Instance
  // and ShowEffect wakes it.
  Global<Slot>().Instance = this;
  GetObject().SetActive(false);
}

void Effect_Billboard_Reward::OnDestroy() {
  _seq = Helper_Tween::ResetSequence(_seq);
  // Clears the slot only if it still points here, so a newer instance that has taken it over stays
  // registered.
  if (Global<Slot>().Instance == this) Global<Slot>().Instance = {};
}

void Effect_Billboard_Reward::ShowEffect(const Ref<Image>& image, const Sprite& sprite, int count, Action<> onReward) {
  GetObject().SetActive(true);
  _seq =
      Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(0.5f).AppendCallback({this, [this] {
                                                                                       if (LightTr) {
                                                                                         LightTr->GetObject().SetActive(
                                                                                             true);
                                                                                         LightTr->SetLocalScale(
                                                                                             {1, 0.2f, 1});
                                                                                       }
                                                                                       if (Particles)
                                                                                         Particles->SetActive(true);
                                                                                     }});
  _seq.Append(Tween::Fade(LightCg, 1, 0.25f)).Append(Tween::Scale(LightTr, Vector3{1, 1, 1}, 0.3f));
  _seq.SetEase(Ease::InOutSine);
  // Image and sprite are captured by value because this runs long after ShowEffect has returned.
  _seq.AppendCallback({this, [image, sprite] {
                         if (image && sprite) image->SetSprite(sprite);
                       }});
  _seq.Append(Tween::PunchScale(LightTr, Vector3{0.2f, 0, 0}, 0.35f, {.Vibrato = 3, .Elasticity = 0}));
  for (int i = 0; i < count; ++i) _seq.AppendCallback({this, [this] { SpawnReward(); }}).AppendInterval(0.2f);
  _seq.AppendCallback({this, [onReward = std::move(onReward)] {
                         if (onReward) onReward();
                       }});
  _seq.AppendInterval(3)
      .Append(Tween::Scale(LightTr, Vector3{0.3f, 1, 1}, 0.5f))
      .Append(Tween::Fade(LightCg, 0, 0.3f))
      .AppendInterval(5.5f)
      .AppendCallback({this, [this] { GetObject().SetActive(false); }});
  _seq.SetEase(Ease::InOutSine);
}

void Effect_Billboard_Reward::SpawnReward() {
  if (!FXParent) return;
  const Ref<SceneObject> spoon = SceneObject::Create("SpoonEffect");
  const Ref<Image> image = spoon->AddComponent<Image>();
  image->SetSprite(Controller_Sprite_Setup::Instance()->GetSpoonSprite(1));
  image->SetPreserveAspect(true);
  spoon->GetTransform().SetSize({110, 110});
  Controller_Bezier& flight = *spoon->AddComponent<Controller_Bezier>();

  // Start and end are scattered so that the spoons don't follow one line. If FXParent stands at 0,
  // 0 and each random value is 0.5, the offsets cancel out: the start is 0, 0, the end -140, 730
  // and the middle point -70, -200. That middle point lies below the start, so the path dips
  // before it climbs.
  const Vector3 from = FXParent->Position();
  const Vector3 start{from.x + 100 * Random::Value() - 50, from.y + 100 * Random::Value() - 50, from.z};
  const Vector3 end{start.x - 140 + 50 * Random::Value() - 25, start.y + 730 + 50 * Random::Value() - 25, from.z};
  flight.StartPnt = start;
  flight.MiddlePnt = {from.x + (end.x - from.x) / 2, start.y - 200, from.z + (end.z - from.z) / 2};
  flight.EndPnt = end;

  Transform& moved = spoon->GetTransform();
  moved.SetParent(FXParent, false);
  // Set after the parent, because start is a world position and attaching the spoon would
  // otherwise move it.
  moved.SetPosition(start);
  moved.SetLocalScale({0.2f, 0.2f, 0.2f});
  // The spoon grows until 0.2 s and punches until 0.4 s. The flight is inserted at 0.25 s, so it
  // begins during the punch and ends at 0.85 s.
  Helper_Tween::CreateSequence(spoon.Get())
      .Append(Tween::Scale(&moved, 1, 0.2f))
      .Append(Tween::PunchScale(&moved, Vector3{0.15f, 0.15f, 0.15f}, 0.2f, {.Vibrato = 5, .Elasticity = 1}))
      .InsertCallback(0.25f, {spoon.Get(),
                              [spoon] {
                                // The spoon may be gone by the time this runs, for instance
                                // together with its parent, so the reference is tested first.
                                if (!spoon) return;
                                if (const Ref<Controller_Bezier> bezier = spoon->GetComponent<Controller_Bezier>())
                                  bezier->Play(FlightTime);
                                spoon->Destroy(FlightTime);
                              }})
      .AppendInterval(0.4f)
      .Append(Tween::Scale(&moved, 0.3f, 0.2f));
}
