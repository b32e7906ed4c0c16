// The lesson's note about the wedding car, whose button shows the player where the car's quest is done.

#include "engine/injection/container.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "views/base_popup.h"

namespace {

/// The object shown when the quest's row names none of its own.
constexpr int FallbackObjIndex = 95;

class TutorialWeddingCarPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("_btnSeek", _btnSeek).Required();
  }

  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _btnSeek->OnClick.Add(this, &TutorialWeddingCarPopup::OnSeek);
  }

 private:
  void OnSeek() {
    // A row keeps its address for the whole run, so the first one found serves every later tap.
    if (!_dataQuest) _dataQuest = GameData::Find<GameData::QuestData>(_targetQuestId);
    if (!_dataQuest) return;
    const int index =
        _dataQuest->CompleteObjIndexes.empty() ? FallbackObjIndex : _dataQuest->CompleteObjIndexes.front();
    const auto map = MapController::Instance();
    const auto camera = CameraController::Main();
    if (const Ref<Transform> target = map ? map->GetPlaceable(_dataQuest->CompleteAreaKey, index) : Ref<Transform>();
        target && camera) {
      camera->MoveTo(target);
    }
    Hide();
  }

  Ref<Button> _btnSeek;
  const int _targetQuestId = 44940;
  const GameData::QuestData* _dataQuest = nullptr;
};
REGISTER_COMPONENT(TutorialWeddingCarPopup);

}  // namespace
