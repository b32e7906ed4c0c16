/*
 * Lists the fields of the font baking settings under their stored names. The three types nest: the
 * registered asset holds a list of fonts, and each font holds a list of character overrides, so
 * describing the asset leads down to the others.
 */
#include "utils/cooking/settings_font.h"

// The two plain structs need no registration, being part of this asset.
REGISTER_ASSET(Settings_Font_Build);

void Params_Character::Describe(Fields& f) {
  f("Id", Id);
  f("Width", Width);
  f("Height", Height);
  f("XOffset", XOffset);
  f("YOffset", YOffset);
}

void Settings_Font::Describe(Fields& f) {
  f("LocaleName", LocaleName);
  f("SecondaryLocale", SecondaryLocale);
  // The stored name differs from the member's; renaming the member must leave this string as it
  // is.
  f("Font", Source);
  f("FontSize", FontSize);
  f("Padding", Padding);
  f("PackingMode", PackingMode);
  f("AtlasHeight", AtlasHeight);
  f("AtlasWidth", AtlasWidth);
  f("AlwaysIncludedCharacters", AlwaysIncludedCharacters);
  f("OverrideSymbolSettings", OverrideSymbolSettings);
  f("OverrideSettings_Font", OverrideSettings_Font);
  f("LineHeight", LineHeight);
  f("Ascender", Ascender);
  f("Descender", Descender);
  f("SuperscriptOffset", SuperscriptOffset);
  f("SubscriptOffset", SubscriptOffset);
  f("Underline", Underline);
  f("Strikethrough", Strikethrough);
  f("CharsetHash", CharsetHash);
}

void Settings_Font_Build::Describe(Fields& f) {
  f("Fonts", Fonts);
  f("EnableAutomaticSettingsFix", EnableAutomaticSettingsFix);
  f("MinimumFontSize", MinimumFontSize);
  f("MaximumAtlasWidth", MaximumAtlasWidth);
  f("MaximumAtlasHeight", MaximumAtlasHeight);
}
