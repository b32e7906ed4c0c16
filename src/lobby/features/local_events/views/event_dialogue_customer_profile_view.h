#pragma once

#include <optional>

#include "base/geometry.h"
#include "engine/scene/component.h"

class Image;
namespace GameData {
struct LocalEventDialogueQuestData;
}

/// The speaker of the quest that stands on an event's board: the large drawing for the line's expression where the
/// atlas has one, else the small face.
class EventDialogueQuestCustomerProfileView final : public Component {
 public:
  /// The drawing's scale where no character asks for another.
  static constexpr float IllustScale = 0.7f;

  void Describe(Fields& f) override;
  void SetData(const GameData::LocalEventDialogueQuestData& row);

 private:
  Ref<Image> _imageIllust;
  Ref<Image> _imageProfile;
  std::optional<Vector3> _illustHome;
};
