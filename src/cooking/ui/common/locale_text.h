#pragma once

#include <string>

#include "engine/scene/component.h"
#include "utils/cooking/holder_instances.h"

class Font;
class Text;

/// Keeps the text of its object in the player's language. The id is a cooking one: "Common.Window_Notice.ButtonOk".
class LocaleText final : public Component {
 public:
  void Describe(Fields& f) override { f("Id", Id); }
  void UpdateText();
  bool IsUpdated() const { return _isUpdated; }
  /// Puts the fallback that suits the language first, for every text in that font.
  static void UpdateFallbacks(Font& font);

  std::string Id;

 private:
  void OnStart() override;
  void OnDestroy() override;

  bool _isUpdated = false;
};

/// Puts a picture where the text of its `LocaleText` says {0}.
class Sprite_Locale_Text final : public Component {
 public:
  void Describe(Fields& f) override;
  std::string Convert(const std::string& text) const;
  /// For its `LocaleText`, after each filling.
  void Apply() const;

  int Index = 0;
  bool UseAssets = false;
  std::string AssetName;
  std::string SpriteName;

 private:
  void OnWake() override;
};

/// Gives the labels of a group the width of the widest.
class Text_Label_Change_Width final : public Holder_Instances<Text_Label_Change_Width> {
 public:
  void Describe(Fields& f) override;
  void UpdateWidthGroup();

  std::string ChangeWidthGroup;
  float MaxWidthGroup = 0;

 private:
  void OnLateUpdate() override;
  float PreferredWidth() const;
};

/// Gives the labels of a group the smallest font size that any of them needs.
class Text_Label_Scale_Group final : public Holder_Instances<Text_Label_Scale_Group> {
 public:
  void Describe(Fields& f) override;
  void UpdateScaleGroup();

  std::string ScaleGroup;
  /// No member grows beyond this size; 0 sets no limit.
  int MaxGroupScale = 0;
  bool AutoScale = true;

 private:
  void OnLateUpdate() override;
  Text& Label() const;
  bool ShrinksToFit() const;
  float FitBelow(float size) const;

  std::optional<std::string> _fittedText;
  int _fittedMaxScale = 0;
};
