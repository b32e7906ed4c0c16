// The chef card on a town's map: its button on the map's bar, the card's window with its ingredients and dish, and
// the intro, help and prize windows around it.

#include "cooking/ui/live_ops/chef_card_windows.h"
#include "base/task.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/chef_card_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

namespace {

Controller_Chef_Card* Chef() { return Controller_Chef_Card::Instance().Get(); }

bool IsCardShown() { return Chef() && Chef()->IsCardActive(); }

const CityMapIconEntry ChefCardIcon{UIIconType::ChefCard, &IsCardShown};

/// The nearest level to play, where any ingredient of the card may drop.
bool GoToAnyLevel() {
  const auto& map = MapStarter::Instance();
  const auto& progress = Controller_Progress::Instance();
  if (!map || !progress || !progress->UnlockedMaxLevelId().IsExists()) return false;
  const LevelId level = progress->UnlockedMaxLevelId();
  Manager_Window::Instance().TryToHideAllWindows({map.Get(), [level] {
                                                    if (const auto& starter = MapStarter::Instance())
                                                      starter->OpenPlayWindow(level, {});
                                                  }});
  return true;
}

std::string DishTitle(const std::string& dish) {
  const auto& locale = Controller_Locale::Instance();
  if (!locale) return dish;
  return Format("{0} {1}", locale->Trans("MapUI.ChefCard.CardTitle"), locale->Trans("MapUI.ChefCard.DishName." + dish));
}

}  // namespace

/// One ingredient of the card: its picture, how many are held of how many, and the way to add it or to find more.
class View_Chef_Card_Ingredient final : public Component {
 public:
  void Describe(Fields& f) override {
    f("IngredientImage", _image).Required();
    f("AddButton", _add).Required();
    f("FindButton", _find).Required();
    f("ProgressImage", _bar).Required();
    f("ProgressText", _text).Required();
    f("ProgressMark", _mark).Required();
    f("PrizeOpen", _prizeOpen).Required();
  }

  void Init(Sprite sprite, int progress, int max, bool received, Action<> onAdd, Action<> onFind) {
    if (sprite) _image->SetSprite(sprite);
    const bool full = progress >= max;
    _mark->SetActive(full || received);
    _add->GetObject().SetActive(full && !received);
    _find->GetObject().SetActive(!full && !received);
    _prizeOpen->SetActive(received);
    const float part = max > 0 ? std::clamp(static_cast<float>(progress) / max, 0.f, 1.f) : 0;
    _bar->SetFillAmount(received ? 1 : part > 0 ? 0.04f + 0.88f * part : 0);
    _text->SetText(received ? Format("{0}", progress) : Format("{0}/{1}", progress, max));
    _add->OnClick.Clear();
    _add->OnClick.Add(std::move(onAdd));
    _find->OnClick.Clear();
    _find->OnClick.Add(std::move(onFind));
  }
  void DisableButtons() {
    _add->OnClick.Clear();
    _find->OnClick.Clear();
    _add->GetObject().SetActive(false);
    _find->GetObject().SetActive(false);
  }
  Transform& Picture() const { return _image->GetTransform(); }

 private:
  Ref<Image> _image, _bar;
  Ref<Button> _add, _find;
  Ref<Text> _text;
  Ref<SceneObject> _mark, _prizeOpen;
};
REGISTER_COMPONENT(View_Chef_Card_Ingredient);

/// The card: its dish built up from the ingredients added, their rows, and the cooked dish's prize.
class Window_Chef_Card final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("Title", _title).Required();
    f("Timer", _timer).Required();
    f("HelpButton", _help).Required();
    f("ValidBlock", _valid).Required();
    f("InvalidBlock", _invalid).Required();
    f("Ingredients", _rows);
    f("Plate", _plate).Required();
    f("DishParts", _parts);
    f("FullDish", _fullDish).Required();
    f("CookButton", _cook).Required();
    f("PrizeButton", _prize).Required();
  }
  void Inject(Container&) override {
    _help->OnClick.Add(this, &Window_Chef_Card::OnShowHelpClick);
    _cook->OnClick.Add(this, &Window_Chef_Card::OnCookClick);
    _prize->OnClick.Add(this, &Window_Chef_Card::OnCookedDishClick);
  }

  void Show() {
    Setup();
    Controller().Show();
  }

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &Window_Chef_Card::OnTimerChange);
    EventManager::Subscribe(this, &Window_Chef_Card::OnIngredientCountChanged);
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Window_Chef_Card::OnTimerChange);
    EventManager::Unsubscribe(this, &Window_Chef_Card::OnIngredientCountChanged);
  }
  void OnTimerChange(const ChefCard_TimerChange& e) {
    if (!e.IsAvailable) return _timer->SetText("");
    const int minutes = e.Timer.Span.Minutes();
    if (std::exchange(_lastMinutes, minutes) != minutes) _timer->SetText(e.Timer.PrettyShortWithDays());
  }
  void OnIngredientCountChanged(const ChefCard_IngredientCountChanged&) {
    if (!_adding) InitIngredients();
  }

  void Setup() {
    auto* chef = Chef();
    const bool valid = chef && chef->CurrentCardConfig() && chef->IsCardValid();
    _valid->SetActive(valid);
    _invalid->SetActive(!valid);
    _help->GetObject().SetActive(valid);
    if (!valid) return;
    const auto* dish = chef->CardDishInfo();
    _title->SetText(DishTitle(dish ? dish->Name : chef->CurrentCardConfig()->DishName));
    _lastMinutes = -1;
    OnTimerChange({chef->IsTimerAvailable(), chef->CardTimer()});
    InitIngredients();
    if (chef->IsDishCooked()) {
      InitFullDish();
    } else {
      InitDishParts();
    }
    // The card counts as seen once its window has shown it.
    if (chef->IsNew()) chef->SetIsNew(false);
  }

  void InitIngredients() {
    auto* chef = Chef();
    const auto* dish = chef ? chef->CardDishInfo() : nullptr;
    for (size_t i = 0; i < _rows.size(); ++i) {
      const bool shown = dish && i < dish->Ingredients().size();
      _rows[i]->GetObject().SetActive(shown);
      if (!shown) continue;
      const ChefCardConfig::IngredientInfo ingredient = dish->Ingredients()[i];
      _rows[i]->Init(
          Holder_Chef_Card_Ingredients::TryGetIngredientSprite(ingredient.Name),
          chef->GetIngredientCount(ingredient.Name), ingredient.Count, chef->IsRewardReceived(ingredient.Name),
          {this, [this, ingredient, i] { OnAddIngredientClick(ingredient, i); }}, {this, [] { GoToAnyLevel(); }});
    }
  }

  /// The plate, and on it each ingredient added so far.
  void InitDishParts() {
    auto* chef = Chef();
    const auto* dish = chef ? chef->CardDishInfo() : nullptr;
    if (!dish) return;
    _plate->SetSprite(Holder_Chef_Card_Ingredients::TryGetPlateSprite(dish->Name));
    _plate->GetObject().SetActive(true);
    _fullDish->GetObject().SetActive(false);
    _prize->GetObject().SetActive(false);
    for (size_t i = 0; i < _parts.size(); ++i) {
      const bool shown = i < dish->Ingredients().size() && chef->IsRewardReceived(dish->Ingredients()[i].Name);
      _parts[i]->GetObject().SetActive(shown);
      if (shown)
        _parts[i]->SetSprite(Holder_Chef_Card_Ingredients::TryGetIngredientSprite(dish->Ingredients()[i].Name));
    }
    _cook->GetObject().SetActive(chef->IsPossibleMakeDish());
  }

  void InitFullDish() {
    auto* chef = Chef();
    const auto* dish = chef ? chef->CardDishInfo() : nullptr;
    if (!dish) return;
    for (const auto& part : _parts) part->GetObject().SetActive(false);
    _plate->GetObject().SetActive(false);
    _cook->GetObject().SetActive(false);
    _fullDish->SetSprite(Holder_Chef_Card_Ingredients::TryGetServedDishSprite(dish->Name));
    _fullDish->GetObject().SetActive(true);
    _prize->GetObject().SetActive(true);
  }

  void OnAddIngredientClick(const ChefCardConfig::IngredientInfo& ingredient, size_t row) {
    auto* chef = Chef();
    if (!chef || _adding || chef->IsRewardReceived(ingredient.Name) || !chef->IsPossibleMakeIngredient(ingredient.Name))
      return;
    for (const auto& view : _rows) view->DisableButtons();
    _adding = true;
    _animation = AnimateAddIngredient(ingredient, row);
  }

  /// The ingredient flies from its row to the dish, then joins it. Its end always comes, with or without a picture.
  Task<> AnimateAddIngredient(ChefCardConfig::IngredientInfo ingredient, size_t row) {
    struct End {
      Window_Chef_Card* Window;
      ChefCardConfig::IngredientInfo Ingredient;
      ~End() { Window->OnAddIngredientEnd(Ingredient); }
    } end{this, ingredient};
    EventManager::Fire(ChefCard_AnimateAddIngredientStarted{ingredient.Name});
    if (!Holder_Chef_Card_Ingredients::TryGetIngredientSprite(ingredient.Name) || row >= _rows.size()) co_return;
    Transform& picture = _rows[row]->Picture();
    const Vector3 scale = picture.LocalScale();
    for (int i = 1; i <= 6; ++i) {
      picture.SetLocalScale(scale * (1 + 0.08f * static_cast<float>(i % 3)));
      co_await Wait::Seconds(0.06f);
    }
    picture.SetLocalScale(scale);
  }

  void OnAddIngredientEnd(const ChefCardConfig::IngredientInfo& ingredient) {
    _adding = false;
    auto* chef = Chef();
    if (!chef) return;
    const auto reward = chef->GetCurrentCardIngredientReward(ingredient.Index).value_or(RewardInfo());
    const bool paid = !chef->IsRewardReceived(ingredient.Name);
    chef->ClaimIngredientReward(ingredient);
    if (!GetObject().IsActiveInHierarchy()) return;
    Setup();
    if (paid && chef->IsRewardReceived(ingredient.Name)) {
      Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
          {this, [reward](Window_Small_Reward& window) { window.Show(reward, {}); }});
    }
  }

  /// No clips ship for the dishes, so cooking shows the served dish at once.
  void OnCookClick() {
    auto* chef = Chef();
    if (!chef || !chef->IsPossibleMakeDish()) return;
    chef->SetIsDishCooked(true);
    InitFullDish();
  }

  void OnCookedDishClick();
  void OnShowHelpClick();

  Ref<Text> _title, _timer;
  Ref<Button> _help, _cook, _prize;
  Ref<SceneObject> _valid, _invalid;
  std::vector<Ref<View_Chef_Card_Ingredient>> _rows;
  Ref<Image> _plate, _fullDish;
  std::vector<Ref<Image>> _parts;
  int _lastMinutes = -1;
  bool _adding = false;
  Task<> _animation;
};
REGISTER_COMPONENT(Window_Chef_Card);

/// The cooked dish's prize box: the prize shows, and closing claims it, which completes the card.
class Window_Chef_Card_Reward final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("Rewards", _rewards);
    f("ConfirmButton", _confirm).Required();
  }
  void Inject(Container&) override {
    _confirm->OnClick.Add(this, [this] { Controller().Hide(); });
  }

  void Show() {
    auto* chef = Chef();
    const auto reward = chef ? chef->CardDishReward() : std::nullopt;
    const auto components = reward ? reward->GetIRewardComponents() : std::vector<IRewardComponent>();
    size_t slot = 0;
    for (const IRewardComponent& component : components) {
      for (const auto& row : component.rewardsType()) {
        if (slot >= _rewards.size()) break;
        _rewards[slot]->GetObject().SetActive(true);
        _rewards[slot]->SetSprite(row.Icon);
        if (const auto text = _rewards[slot]->GetObject().GetComponentInChildren<Text>()) text->SetText(row.Caption());
        ++slot;
      }
    }
    for (; slot < _rewards.size(); ++slot) _rewards[slot]->GetObject().SetActive(false);
    Controller().SetHidingCallBack({this, [](Controller_Window&) {
                                      if (auto* chef = Chef(); chef && chef->IsCardActive()) chef->ClaimDishReward();
                                    }});
    Controller().Show();
  }

 private:
  std::vector<Ref<Image>> _rewards;
  Ref<Button> _confirm;
};
REGISTER_COMPONENT(Window_Chef_Card_Reward);

void Window_Chef_Card::OnCookedDishClick() {
  auto* chef = Chef();
  if (!chef || !chef->IsPossibleMakeDish()) return;
  _prize->GetObject().SetActive(false);
  _help->GetObject().SetActive(false);
  Manager_Window::Instance().ShowWindow<Window_Chef_Card_Reward>(
      [](Window_Chef_Card_Reward& window) { window.Show(); });
}

/// What the card needs and where the ingredients come from.
class Window_Chef_Card_Help final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("Ingredients", _icons);
    f("Counts", _counts);
  }
  void Show() {
    auto* chef = Chef();
    const auto* dish = chef ? chef->CardDishInfo() : nullptr;
    for (size_t i = 0; i < _icons.size(); ++i) {
      const bool shown = dish && i < dish->Ingredients().size() &&
                         Holder_Chef_Card_Ingredients::TryGetCoinSprite(dish->Ingredients()[i].Name);
      _icons[i]->GetObject().SetActive(shown);
      if (!shown) continue;
      _icons[i]->SetSprite(Holder_Chef_Card_Ingredients::TryGetCoinSprite(dish->Ingredients()[i].Name));
      if (i < _counts.size()) _counts[i]->SetText(std::to_string(dish->Ingredients()[i].Count));
    }
    Controller().Show();
  }

 private:
  std::vector<Ref<Image>> _icons;
  std::vector<Ref<Text>> _counts;
};
REGISTER_COMPONENT(Window_Chef_Card_Help);

void Window_Chef_Card::OnShowHelpClick() {
  Manager_Window::Instance().ShowWindow<Window_Chef_Card_Help>([](Window_Chef_Card_Help& window) { window.Show(); });
}

/// A new card's dish and one of its ingredients; closing opens the card.
class Window_Chef_Card_Intro final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("DishImage", _dish).Required();
    f("IngredientImage", _ingredient).Required();
  }
  void Show() {
    Controller().Show();
    if (const auto* dish = Chef() ? Chef()->CardDishInfo() : nullptr) {
      if (const Sprite sprite = Holder_Chef_Card_Ingredients::TryGetServedDishSprite(dish->Name))
        _dish->SetSprite(sprite);
      if (!dish->Ingredients().empty()) {
        if (const Sprite sprite = Holder_Chef_Card_Ingredients::TryGetIngredientSprite(dish->Ingredients()[0].Name))
          _ingredient->SetSprite(sprite);
      }
    }
    Controller().SetHidingCallBack({this, [](Controller_Window&) {
                                      if (const auto& map = MapStarter::Instance()) map->OpenWindow_Chef_Card();
                                    }});
  }

 private:
  Ref<Image> _dish, _ingredient;
};
REGISTER_COMPONENT(Window_Chef_Card_Intro);

/// The card on the map's bar: its time, a mark while an ingredient can be added, a new card's intro at the first tap.
class Button_Chef_Card final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Button", _button).Required();
    f("TimerText", _timer).Required();
    f("HasReward", _hasReward).Required();
    f("NewEvent", _newEvent);
  }
  void Inject(Container&) override { _button->OnClick.Add(this, &Button_Chef_Card::OnClick); }

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &Button_Chef_Card::OnTimerChange);
    EventManager::Subscribe(this, &Button_Chef_Card::OnCountChanged);
    EventManager::Subscribe(this, &Button_Chef_Card::OnChange);
    UpdateView();
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Button_Chef_Card::OnTimerChange);
    EventManager::Unsubscribe(this, &Button_Chef_Card::OnCountChanged);
    EventManager::Unsubscribe(this, &Button_Chef_Card::OnChange);
  }
  void OnTimerChange(const ChefCard_TimerChange& e) {
    _timer->SetText(e.IsAvailable ? e.Timer.PrettyShortWithDays() : std::string());
  }
  void OnCountChanged(const ChefCard_IngredientCountChanged&) { UpdateView(); }
  void OnChange(const ChefCard_Change&) { UpdateView(); }
  void UpdateView() {
    auto* chef = Chef();
    if (!chef || !chef->IsCardActive()) return;
    _hasReward->SetActive(chef->HasUnreceivedPrize() || (chef->IsPossibleMakeDish() && !chef->IsDishCooked()));
    if (_newEvent) _newEvent->SetActive(chef->IsNew());
  }
  void OnClick() {
    const auto& map = MapStarter::Instance();
    if (!map || !IsCardShown()) return;
    Chef()->IsNew() ? map->OpenWindow_Chef_Card_Intro() : map->OpenWindow_Chef_Card();
  }

  Ref<Button> _button;
  Ref<Text> _timer;
  Ref<SceneObject> _hasReward, _newEvent;
};
REGISTER_COMPONENT(Button_Chef_Card);

void MapStarter::OpenWindow_Chef_Card() {
  SafeOpenWindow<Window_Chef_Card>([](Window_Chef_Card& window) { window.Show(); });
}

void MapStarter::OpenWindow_Chef_Card_Intro() {
  SafeOpenWindow<Window_Chef_Card_Intro>([](Window_Chef_Card_Intro& window) { window.Show(); });
}

void ChefCardWindows::OpenCard() {
  Manager_Window::Instance().ShowWindow<Window_Chef_Card>([](Window_Chef_Card& window) { window.Show(); });
}

void MapStarter::OpenChallengeCard() { ChefCardWindows::OpenCard(); }
