// The chef card's notice of an ingredient held in full, on a town's map after a level.

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "cooking/ui/live_ops/chef_card_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"

namespace {

/// Each ingredient is announced once a run of the game; a new one that fills up is announced again.
std::string& LastShownPrize() {
  static std::string name;
  return name;
}

}  // namespace

/// An ingredient is held in full and can join the dish; its button leads to the card.
class Window_Chef_Card_Completed final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("Ingredient", _ingredient).Required();
    f("OkButton", _ok).Required();
  }

  void Show(Sprite sprite) {
    _ok->OnClick.Clear();
    _ok->OnClick.Add(this, &Window_Chef_Card_Completed::TryPendingReward);
    if (sprite) {
      _ingredient->SetSprite(sprite);
      _ingredient->SetNativeSize();
    }
    Controller().Show();
  }

 private:
  void TryPendingReward() {
    Controller().Hide();
    ChefCardWindows::OpenCard();
  }

  Ref<Image> _ingredient;
  Ref<Button> _ok;
};
REGISTER_COMPONENT(Window_Chef_Card_Completed);

const std::string& ChefCardWindows::LastShownCompletedPrize() { return LastShownPrize(); }

bool ChefCardWindows::TryShowCompleted() {
  const auto& chef = Controller_Chef_Card::Instance();
  if (!chef || !chef->IsCardActive() || chef->IsNew() || MapHandler::IsCustomMap()) return false;
  const auto prize = chef->GetAvailablePrizeName();
  if (!prize || *prize == LastShownPrize()) return false;
  LastShownPrize() = *prize;
  const Sprite sprite = Holder_Chef_Card_Ingredients::TryGetIngredientSprite(*prize);
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Chef_Card_Completed>(
      [sprite](Window_Chef_Card_Completed& window) { window.Show(sprite); });
  return true;
}
