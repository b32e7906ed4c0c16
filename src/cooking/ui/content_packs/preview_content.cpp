/*
 * Lists the saved fields of a pack's two advertising components and picks the picture for a kind
 * of content.
 */
#include "cooking/ui/content_packs/preview_content.h"

#include "cooking/ui/content_packs/content_setups.h"

REGISTER_COMPONENT(Preview_Content);
// Registered here, next to its Describe, though its class is declared with the setups.
REGISTER_COMPONENT(Holder_Content_Preview_Window);

void Holder_Content_Preview_Window::Describe(Fields& f) {
  f("CloseButtonPos", CloseButtonPos);
  f("ConfirmButtonPos", ConfirmButtonPos);
  f("ShowConfirmButton", ShowConfirmButton);
  f("NeedUiOverride", NeedUiOverride);
  f("NeedPriceOnButton", NeedPriceOnButton);
  f("CustomAlignment", CustomAlignment);
  f("Holder_Booster", Holder_Booster);
}

void Preview_Content::Describe(Fields& f) {
  f("SmallIcon", SmallIcon);
  f("LargeIcon", LargeIcon);
  f("DecorIcon", DecorIcon);
  f("ChefIcon", ChefIcon);
  f("EffectIcon", EffectIcon);
  f("VisitorIcon", VisitorIcon);
  f("SettingWindowPreview", SettingWindowPreview);
}

const Sprite& Preview_Content::IconOf(OverrideType kind) const {
  // IconOf returns a reference, so the empty picture has to outlive the call. Kinds without a
  // picture of their own, such as Unknown, get it.
  static const Sprite none;
  switch (kind) {
    case OverrideType::Decor: return DecorIcon;
    case OverrideType::MapEffect: return EffectIcon;
    case OverrideType::Chef: return ChefIcon;
    case OverrideType::Visitor: return VisitorIcon;
    case OverrideType::All: return SettingWindowPreview;
    default: return none;
  }
}
