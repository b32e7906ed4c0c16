/*
 * Applies one of two looks to a group of images and texts. `Execute` passes the choice to each
 * entry, which takes the matching half of each pair it has and leaves its other properties alone.
 * An entry without a target is skipped.
 */
#include "views/switch_group.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(UISelect_SwitchGroup);

void SwitchImage::Describe(Fields& f) {
  f("Image", Image);
  f("Sprite", ImageSprite);
  f("Color", ImageColor);
  f("Size", ImageSize);
  f("Position", ImagePosition);
}

void SwitchImage::Apply(bool isSelected) const {
  if (!Image) return;
  // Switched on for both looks; hiding in one of them is left to the sprite below.
  Image->SetActive(true);
  if (ImageSprite) {
    // A look without a sprite disables the image. With only `Select` filled, the image is drawn
    // while selected and not otherwise.
    Image->SetEnabled(static_cast<bool>(ImageSprite->For(isSelected)));
    Image->SetSprite(ImageSprite->For(isSelected));
  }
  if (ImageColor) Image->SetColor(ImageColor->For(isSelected));
  if (ImageSize) Image->GetTransform().SetSizeDelta(ImageSize->For(isSelected));
  if (ImagePosition) Image->GetTransform().SetAnchoredPosition(ImagePosition->For(isSelected));
}

void SwitchText::Describe(Fields& f) {
  f("Text", Text);
  f("Color", TextColor);
  f("Outline", TextOutline);
  f("FontSize", TextSize);
  f("Position", TextPosition);
  f("Size", Size);
}

void SwitchText::Apply(bool isSelected) const {
  if (!Text) return;
  if (TextColor) Text->SetColor(TextColor->For(isSelected));
  if (TextOutline) {
    // The colour goes to the edge the text draws: its outline, or else its shadow.
    const TextStyle style = Text->Style();
    // An outline wins over a shadow, and a text with neither ignores the colour.
    if (style.Outline > 0) {
      Text->SetOutlineColor(TextOutline->For(isSelected));
    } else if (style.Shadow != Vector2{}) {
      Text->SetShadowColor(TextOutline->For(isSelected));
    }
  }
  if (TextSize) Text->SetFontSize(static_cast<float>(TextSize->For(isSelected)));
  if (TextPosition) Text->GetTransform().SetAnchoredPosition(TextPosition->For(isSelected));
  if (Size) Text->GetTransform().SetSizeDelta(Size->For(isSelected));
}

void UISelect_SwitchGroup::Describe(Fields& f) {
  f("Lock", LockObject);
  f("Images", _images);
  f("Texts", _texts);
}

void UISelect_SwitchGroup::Execute(std::optional<bool> isSelected) {
  // No value means no change: both looks stay as they were last applied.
  if (!isSelected) return;
  for (const SwitchImage& image : _images) image.Apply(*isSelected);
  for (const SwitchText& text : _texts) text.Apply(*isSelected);
}
