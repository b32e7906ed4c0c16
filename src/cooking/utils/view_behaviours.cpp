/*
 * Small components for interface objects: they follow another transform, switch off with another
 * object, grey an image, remove an effect after a delay and search for sprites in use. The
 * Describe methods expose fields by name and the DescribeOperations methods expose calls by name,
 * so those strings have to stay in step with whatever refers to them.
 */
#include "cooking/utils/view_behaviours.h"

#include <algorithm>

#include "base/console.h"
#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Copy_Position);
REGISTER_COMPONENT(State_Copy_Active);
REGISTER_COMPONENT(Image_UI_Grayscale);
REGISTER_COMPONENT(FXDestroy);
REGISTER_COMPONENT(Cheker_Image);

void Copy_Position::Describe(Fields& f) {
  f("CopyFrom", CopyFrom);
  f("Local", Local);
  f("CopyScale", CopyScale);
}

void Copy_Position::OnLateUpdate() {
  // Without a source the object stays where it is.
  if (!CopyFrom) return;
  Transform& own = GetTransform();
  Local ? own.SetAnchoredPosition(CopyFrom->AnchoredPosition()) : own.SetPosition(CopyFrom->Position());
  if (CopyScale) own.SetLocalScale(CopyFrom->LocalScale());
}

void State_Copy_Active::Describe(Fields& f) { f("Target", Target); }

// A missing target counts as inactive, so the object switches itself off.
void State_Copy_Active::Watch() { SetActive(Target && Target->IsActiveInHierarchy()); }

void Image_UI_Grayscale::DescribeOperations(Operations& op) { op("SetGrayscale", &Image_UI_Grayscale::SetGrayscale); }

void Image_UI_Grayscale::OnWake() {
  // A Setup made before waking is not lost: it also put its sprite on the image, from where it is
  // read back here.
  _defaultSprite = GetComponent<Image>()->GetSprite();
  SetGrayscale(true);
}

void Image_UI_Grayscale::SetGrayscale(bool active) {
  const auto image = GetComponent<Image>();
  // An image without a sprite is never turned grey, but it can still be turned back.
  if (!active || image->GetSprite()) image->SetGrey(active);
  // Before it wakes there is no default yet, and the image's own sprite would be lost.
  if (!active && HasWoken()) image->SetSprite(_defaultSprite);
}

void Image_UI_Grayscale::Setup(Sprite sprite) {
  _defaultSprite = std::move(sprite);
  GetComponent<Image>()->SetSprite(_defaultSprite);
}

void FXDestroy::DescribeOperations(Operations& op) { op("Engage", &FXDestroy::Engage); }

void Cheker_Image::Describe(Fields& f) { f("Sprites", Sprites); }

void Cheker_Image::DescribeOperations(Operations& op) {
  op("StartFindUsedSprites", &Cheker_Image::StartFindUsedSprites);
}

void Cheker_Image::StartFindUsedSprites() {
  // An authoring tool: testers reach it only through the debug gate.
  if (!Configs::Current().EnableDebugGUI) return;
  bool used = false;
  // Inactive children are searched too, so sprites in hidden views are found.
  for (const Ref<Image>& image : GetComponentsInChildren<Image>(Inactive::Include)) {
    if (std::ranges::find(Sprites, image->GetSprite()) == Sprites.end()) continue;
    Console::Info(Format("Sprite {0} used in /{1}", image->GetSprite().Name(), image->GetObject().Path()));
    used = true;
  }
  if (!used) Console::Info("Sprites unused");
}
