// The dress-up's button in the inbox side panel, which opens "DressUp", marked while a new pack waits to be seen.

#include "cooking/state/economy/controller_custom_content.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

/// The dress-up's entry of the inbox side panel, with its mark while a new pack waits to be seen.
class DressUpButton final : public Component {
 public:
  void Describe(Fields& f) override { f("Badge", _badge); }

 private:
  void OnWake() override {
    if (const auto button = GetComponent<Button>())
      button->OnClick.Add(this, [] {
        LobbyClicks::PlaySound();
        UIViewController::ShowView(ViewDB::DressUp);
      });
  }
  void OnUpdate() override {
    const auto& packs = Controller_Custom_Content::Instance();
    if (_badge) _badge->SetActive(packs && packs->HasNewContent());
  }

  Ref<SceneObject> _badge;
};
REGISTER_COMPONENT(DressUpButton);
