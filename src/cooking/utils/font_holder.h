#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "engine/render/text_style.h"
#include "engine/scene/component.h"
#include "platform/device.h"

/// The fallback fonts of the kitchen's texts, and each language's corrections to their glyphs.
class FontHolder final : public Component {
 public:
  static constexpr std::string_view FontHolderPath = "Common/FontHolder";
  /// The font size at which glyph offsets are measured.
  static constexpr float OffsetFontSize = 36;

  struct Offset_Glyph_Custom {
    uint32_t ID = 0;
    /// Replaces the glyph's bearing.
    Vector2 Offset;

    void Describe(Fields& f);
  };
  struct Settings_Font_Custom {
    std::string LocaleName;
    std::vector<Offset_Glyph_Custom> GlyphOffsets;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  /// One of the open scenes, or else the template itself. Logs an error and gives none if there is neither.
  static Ref<FontHolder> Instance();
  /// The font that a language prefers among the fallbacks; empty if it has no preference.
  static std::string_view FontAssetName(SystemLanguage language);

  /// The corrections stay for good, also after another language is chosen.
  void UpdateSettings_Font(SystemLanguage currentLanguage) const;
  static void ApplyOverrides(Font& font, const Settings_Font_Custom& settings);

  std::vector<Font*> Fonts;
  std::vector<Settings_Font_Custom> OverrideSettings;
};

/// Swaps one font for another in all texts at and under its object.
class Replacer_Font final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void ReplaceFont() { Swap(_oldFont, _newFont, false); }
  void RevertOldFont() { Swap(_newFont, _oldFont, true); }

 private:
  void Swap(const Font* from, Font* to, bool isReverting);

  Font* _newFont = nullptr;
  Font* _oldFont = nullptr;
  float _newFontSizeFactor = 1;
};
