#pragma once

#include <functional>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"

class Button;
class Image;
class ImageProfileEventView;
class SceneObject;
class Text;
namespace GameData {
struct LocalEventDialogueQuestData;
}

/// One answer of a choice in an event's story: its words and who says it; it greys and folds away when another
/// answer is chosen.
class EventDialogueSelectInfoItemView final : public Component {
 public:
  using Row = GameData::LocalEventDialogueQuestData;
  static constexpr float Height = 150;

  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  /// `chosen` is the cell's: it decides whether a tap counts.
  void SetData(const Row* option, std::function<void(const Row*)> chosen);
  void SetProfile(const Row& option);
  Task<> StartSelectFX();
  Task<> StartUnselectFX();
  const Row* Data() const { return _data; }

 private:
  void OnButtonClicked();

  Ref<Text> _textDialogue;
  Ref<Button> _btnSelect;
  Ref<ImageProfileEventView> _imgProfile;
  Ref<Image> _selectImage;
  std::vector<Ref<SceneObject>> _goUnselectedHideList;
  const Row* _data = nullptr;
  std::function<void(const Row*)> _chosen;
};
