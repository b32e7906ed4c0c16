#pragma once

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/render/text_style.h"

/// Replaces the box of one character.
struct Params_Character {
  int Id = 0;
  float Width = 0, Height = 0, XOffset = 0, YOffset = 0;

  void Describe(Fields& f);
};

/// How to bake one font into an atlas.
struct Settings_Font {
  std::string LocaleName;
  std::string SecondaryLocale;
  Font* Source = nullptr;
  int FontSize = 36;
  int Padding = 5;
  int PackingMode = 4;
  int AtlasHeight = 1024;
  int AtlasWidth = 1024;
  std::string AlwaysIncludedCharacters;
  std::vector<Params_Character> OverrideSymbolSettings;
  bool OverrideSettings_Font = false;
  float LineHeight = 56;
  float Ascender = 0, Descender = 0, SuperscriptOffset = 0, SubscriptOffset = 0, Underline = 0, Strikethrough = 0;
  int CharsetHash = 0;

  void Describe(Fields& f);
};

/// Settings for baking font atlases ahead of time. The game rasterises glyphs as it needs them and reads none of this.
class Settings_Font_Build final : public DataAsset {
 public:
  void Describe(Fields& f) override;

  std::vector<Settings_Font> Fonts;
  bool EnableAutomaticSettingsFix = false;
  int MinimumFontSize = 33;
  int MaximumAtlasWidth = 2048;
  int MaximumAtlasHeight = 2048;
};
