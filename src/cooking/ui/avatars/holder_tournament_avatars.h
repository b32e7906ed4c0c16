#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/avatar_frame.h"
#include "ids/avatar_id.h"

/// One avatar of the catalogue.
struct Item_Tournament_Avatar {
  std::string CityName;
  int Index = 0;
  Sprite Picture;
  bool IsValid = false;

  AvatarId ID() const { return {CityName, Index, false}; }
};

/// One frame of the catalogue.
struct Item_Tournament_AvatarFrame {
  std::string CityName;
  int Index = 0;
  Sprite Picture;
  bool IsValid = false;

  AvatarFrame Frame() const { return {CityName, Index}; }
};

/// Every avatar and frame there is: the rows of the tables "AvatarData" and "AvatarFrameData" (keys such as
/// "NewYork_2"), with their pictures from the atlases of the same names. Built on first use.
class Holder_Tournament_Avatars final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The prefer-rave flag plays no part.
  const Item_Tournament_Avatar* GetAvatarByID(const AvatarId& id) const;
  const Item_Tournament_AvatarFrame* GetAvatarFrameByID(const AvatarFrame& frame) const;
  const std::unordered_map<AvatarId, Item_Tournament_Avatar>& Dict() const;
  const std::unordered_map<AvatarFrame, Item_Tournament_AvatarFrame>& DictFrame() const;

  Sprite DefaultAvatar, DefaultAvatarFrame;

 private:
  mutable std::unordered_map<AvatarId, Item_Tournament_Avatar> _avatars;
  mutable std::unordered_map<AvatarFrame, Item_Tournament_AvatarFrame> _frames;
  mutable bool _built = false, _builtFrames = false;
};
