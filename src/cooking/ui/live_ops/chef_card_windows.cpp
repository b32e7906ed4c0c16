// The chef card on a town's map: its button on the map's bar, the card's window with its ingredients and dish, and
// the intro, help and prize windows around it.

#include "cooking/ui/live_ops/chef_card_windows.h"

#include <limits>
#include <map>
#include <optional>

#include "base/task.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/ui/chef_card/chef_card_dish_views.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "cooking/ui/chef_card/opener_scoring_event.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/injection/container.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "events/app_events.h"
#include "events/balance_events.h"
#include "events/chef_card_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

Controller_Chef_Card* Chef() { return Controller_Chef_Card::Instance().Get(); }

bool IsCardShown() { return Chef() && Chef()->IsCardActive(); }

/// The bar's button waits for the card's dish and ingredients to arrive, which its windows draw with.
bool IsCardReady() { return IsCardShown() && !Controller_Chef_Card::TryLoadRequiredCardElements(); }

/// Asked for from the lobby, for the town's map to open.
struct PendingChefCardOpen {
  bool IsPending = false;
};

const CityMapIconEntry ChefCardIcon{UIIconType::ChefCard, &IsCardShown};

std::string DishTitle(const std::string& dish) {
  const auto& locale = Controller_Locale::Instance();
  if (!locale) return dish;
  return Format("{0} {1}", locale->Trans("MapUI.ChefCard.CardTitle"), locale->Trans("MapUI.ChefCard.DishName." + dish));
}

}  // namespace

/// The places where more of an ingredient drops, each a picture that takes the player there.
class View_Scoring_Event_Hint final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Hint", _hint).Required();
    f("PreviewImages", _images);
  }

  void Setup(const std::vector<Opener_Scoring_Event::Entry>& entries) {
    if (_images.empty()) return;
    for (const auto& image : _images) image->GetObject().SetActive(false);
    for (size_t i = 0; i < entries.size() && i < _images.size(); ++i) {
      _images[i]->SetSprite(entries[i].Picture);
      _images[i]->SetNativeSize();
      if (const auto button = _images[i]->GetObject().GetComponent<Button>()) {
        button->OnClick.Clear();
        button->OnClick.Add(entries[i].Go);
      }
      _images[i]->GetObject().SetActive(true);
    }
    // The bubble rests closed until asked for; one that is open or moving is left as it is.
    _hint->Setup([this] { GetObject().SetActive(false); });
  }
  void Show() { _hint->Show(); }

 private:
  Ref<HintView> _hint;
  std::vector<Ref<Image>> _images;
};
REGISTER_COMPONENT(View_Scoring_Event_Hint);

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
    f("Hint", _hint);
    f("PrizeAnim", _prizeAnim);
    f("StandSequence", _standSequence);
    f("ActiveSequence", _activeSequence);
  }

  void Init(Sprite sprite, int progress, int max, bool received,
            std::optional<std::vector<Opener_Scoring_Event::Entry>> events, Action<> onAdd) {
    if (sprite) {
      // Each item's picture is drawn to its own size.
      _image->SetSprite(sprite);
      _image->SetNativeSize();
    }
    const bool full = progress >= max;
    UpdatePrizeAnimation(!full);
    _mark->SetActive(full || received);
    _add->GetObject().SetActive(full && !received);
    _find->GetObject().SetActive(!full && !received);
    _prizeOpen->SetActive(received);
    if (_prizeAnim) _prizeAnim->GetObject().SetActive(!received);
    SetProgress(progress, max, received);
    _add->OnClick.Clear();
    _add->OnClick.Add(std::move(onAdd));
    _find->OnClick.Clear();
    _find->OnClick.Add(this, &View_Chef_Card_Ingredient::OpenFindVariantPreview);
    _events = std::move(events);
    if (_hint && _events) _hint->Setup(*_events);
  }
  /// The row's prize rests until the ingredient is held in full, then jumps.
  void UpdatePrizeAnimation(bool notFull) {
    if (!_prizeAnim) return;
    _prizeAnim->SetLoopMode(VectorClip::LoopModes::Loop);
    _prizeAnim->PlaySequence(notFull ? _standSequence : _activeSequence);
  }
  void SetProgress(int progress, int max, bool received) {
    const float part = max > 0 ? std::clamp(static_cast<float>(progress) / max, 0.f, 1.f) : 0;
    // The bar's ends are rounded: a little shows for any progress, and it fills only with the prize.
    _bar->SetFillAmount(received ? 1 : part > 0 ? Remap(part, 0, 1, 0.04f, 0.92f) : 0);
    // Adding spends what was held, so an added row reads its full amount rather than the empty stock.
    _text->SetText(received ? Format("{0}/{0}", max) : Format("{0}/{1}", progress, max));
  }
  static float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  }
  /// Where more of it drops.
  void OpenFindVariantPreview() {
    if (_hint && _events && !_events->empty()) _hint->Show();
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
  Ref<View_Scoring_Event_Hint> _hint;
  Ref<VectorClip> _prizeAnim;
  std::string _standSequence = "stand_1", _activeSequence = "reward_1";
  std::optional<std::vector<Opener_Scoring_Event::Entry>> _events;
};
REGISTER_COMPONENT(View_Chef_Card_Ingredient);

/// The card's frame: its title and time, its help, the card or the word that it is over, and the dimming that
/// sets off the cooked dish.
class View_Chef_Card_Window final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Title", _title).Required();
    f("Timer", _timer).Required();
    f("HelpButton", _help).Required();
    f("ValidBlock", _valid).Required();
    f("InvalidBlock", _invalid).Required();
    f("BlackScreen", _blackScreen);
  }

  void UpdateEventBlock(bool valid) {
    _valid->SetActive(valid);
    _invalid->SetActive(!valid);
    _help->GetObject().SetActive(valid);
  }
  void InitHelpButton(Action<> onShowHelp) {
    _help->OnClick.Clear();
    _help->OnClick.Add(std::move(onShowHelp));
  }
  void DisableHelpButton() { _help->GetObject().SetActive(false); }
  void UpdateTimer(const std::string& time) { _timer->SetText(time); }
  void UpdateTitle(const std::string& dish) { _title->SetText(DishTitle(dish)); }
  void UpdateBlackScreen(bool enabled) {
    if (!_blackScreen) return;
    _dimming.Kill();
    _dimming = enabled ? TweenSequence(this).Insert(0.5f, Tween::Fade(_blackScreen, 0.5f, 0.4f))
                       : TweenSequence(this).Append(Tween::Fade(_blackScreen, 0, 0.1f));
  }

 private:
  Ref<Text> _title, _timer;
  Ref<Button> _help;
  Ref<SceneObject> _valid, _invalid;
  Ref<Image> _blackScreen;
  TweenSequence _dimming;
};
REGISTER_COMPONENT(View_Chef_Card_Window);

/// The card: its dish built up from the ingredients added, their rows, and the cooked dish's prize.
class Window_Chef_Card final : public Window_Base {
 public:
  using SpriteContainer = View_Chef_Card_Dish::SpriteContainer;

  void Describe(Fields& f) override {
    f("EventsImageConfig", _eventsImages).Required();
    f("View_Chef_Card_Window", _view).Required();
    f("Dish", _dish).Required();
    f("ClipPlayer", _clips).Required();
    f("EffectView", _effect).Required();
    f("Ingredients", _rows);
  }

  void Show() {
    Setup();
    Controller().Show();
  }

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &Window_Chef_Card::OnTimerChange);
    EventManager::Subscribe(this, &Window_Chef_Card::OnIngredientCountChanged);
    EventManager::Subscribe(this, &Window_Chef_Card::OnActiveChange);
    EventManager::Subscribe(this, &Window_Chef_Card::OnWindowShow);
    EventManager::Subscribe(this, &Window_Chef_Card::OnWindowDisappear);
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Window_Chef_Card::OnTimerChange);
    EventManager::Unsubscribe(this, &Window_Chef_Card::OnIngredientCountChanged);
    EventManager::Unsubscribe(this, &Window_Chef_Card::OnActiveChange);
    EventManager::Unsubscribe(this, &Window_Chef_Card::OnWindowShow);
    EventManager::Unsubscribe(this, &Window_Chef_Card::OnWindowDisappear);
  }
  /// A card that ends while its window is open, by its prize or by time, leaves the window saying so.
  void OnActiveChange(const ChefCard_ActiveChange&) {
    if (!_busy) Setup();
  }
  void OnTimerChange(const ChefCard_TimerChange& e) {
    // Emptied, the text is written again as the time comes back, even within the same minute.
    if (!e.IsAvailable) {
      _lastMinutes = -1;
      return _view->UpdateTimer("");
    }
    const int minutes = e.Timer.Span.Minutes();
    if (std::exchange(_lastMinutes, minutes) != minutes) _view->UpdateTimer(e.Timer.PrettyShortWithDays());
  }
  void OnIngredientCountChanged(const ChefCard_IngredientCountChanged&) {
    if (!_busy) InitIngredients();
  }
  /// A new card's clip waits for the window to stand open, so that the opening swing does not hide its start; a
  /// wake-up while it plays leaves it alone.
  void OnWindowShow(const Window_Show& e) {
    if (IsOwn(e.Window) && _isDishOpenClipRequire && !_busy) PlayOpenClip();
  }
  void OnWindowDisappear(const Window_Disapper&) { _view->UpdateBlackScreen(false); }

  static const Item_Chef_Card_Dish* DishItem() {
    const auto* dish = Chef() ? Chef()->CardDishInfo() : nullptr;
    return dish ? ChefCardDish::TryGetDishItem(dish->Name) : nullptr;
  }

  void Setup() {
    auto* chef = Chef();
    const bool valid = chef && chef->CurrentCardConfig() && chef->IsCardValid();
    _view->InitHelpButton({this, [this] { OnShowHelpClick(); }});
    _view->UpdateEventBlock(valid);
    if (!valid) return;
    const auto* dish = chef->CardDishInfo();
    const std::string dishName = dish ? dish->Name : chef->CurrentCardConfig()->DishName;
    _view->UpdateTitle(dishName);
    _lastMinutes = -1;
    OnTimerChange({chef->IsTimerAvailable(), chef->CardTimer()});
    _effect->TryInitCardEffect(dishName);
    _view->UpdateBlackScreen(false);
    InitIngredients();
    if (!chef->IsNew()) {
      if (chef->IsDishCooked()) return InitFullDish();
      InitDishParts();
      return _effect->UpdateEffects(Effect_Chef_CardType::CardIdle);
    }
    // A new card shows its plate alone until its opening clip has played.
    DisableIngredientsButtons();
    const auto* item = DishItem();
    _dish->InitDishParts(GetDishPartSprites(dishName), {}, false, {}, item && item->HideDishDuringOpenClip);
    _effect->UpdateEffects(Effect_Chef_CardType::OpenCard);
    _isDishOpenClipRequire = true;
  }

  void PlayOpenClip() {
    const auto* item = DishItem();
    if (Chef() && Chef()->IsDishCooked()) _view->UpdateBlackScreen(true);
    _busy = true;
    _clips->TryPlayOrEnd(item ? std::vector{item->OpenClip} : std::vector<Ref<SceneObject>>{},
                         {this, [this] {
                            _busy = false;
                            const auto* item = DishItem();
                            const auto* dish = Chef() ? Chef()->CardDishInfo() : nullptr;
                            if (item && dish && item->HideDishDuringOpenClip)
                              _dish->InitDishParts(GetDishPartSprites(dish->Name), {}, false, {}, false);
                            if (auto* chef = Chef(); chef && chef->IsNew()) chef->SetIsNew(false);
                            _isDishOpenClipRequire = false;
                            Setup();
                          }});
  }

  void InitIngredients() {
    auto* chef = Chef();
    const auto* dish = chef ? chef->CardDishInfo() : nullptr;
    for (size_t i = 0; i < _rows.size(); ++i) {
      const bool shown = dish && i < dish->Ingredients().size();
      _rows[i]->GetObject().SetActive(shown);
      if (!shown) continue;
      const ChefCardConfig::IngredientInfo ingredient = dish->Ingredients()[i];
      _rows[i]->Init(Holder_Chef_Card_Ingredients::TryGetIngredientSprite(ingredient.Name),
                     chef->GetIngredientCount(ingredient.Name), ingredient.Count,
                     chef->IsRewardReceived(ingredient.Name),
                     Opener_Scoring_Event::GetIngredientEvents(*_eventsImages, ingredient.Index),
                     {this, [this, ingredient] { OnAddIngredientClick(ingredient); }});
    }
  }
  void DisableIngredientsButtons() {
    for (const auto& row : _rows) row->DisableButtons();
  }

  static std::vector<SpriteContainer> GetDishPartSprites(const std::string& dishName) {
    return {{Holder_Chef_Card_Ingredients::TryGetPlateSprite(dishName), true, 0, {}}};
  }
  static SpriteContainer GetDishSprite(const Item_Chef_Card_Ingredient& item, bool collected) {
    return {item.DishSprite, collected, item.LayerInDish, item.OffsetInDish};
  }
  static SpriteContainer GetTableSprite(const Item_Chef_Card_Ingredient& item, bool collected) {
    return {item.IconSprite, collected, item.LayerOnTable, item.OffsetOnTable};
  }

  /// The plate, each ingredient added so far in its layer, and on the table beside it what has been added. An
  /// ingredient that must follow another stays on the table until that one is in.
  void InitDishParts() {
    auto* chef = Chef();
    const auto* dish = chef ? chef->CardDishInfo() : nullptr;
    if (!dish) return;
    const auto* item = ChefCardDish::TryGetDishItem(dish->Name);
    std::vector<SpriteContainer> inDish = GetDishPartSprites(dish->Name), onTable;
    int collectedCount = 0;
    for (const auto& ingredient : dish->Ingredients()) {
      const bool collected = chef->IsRewardReceived(ingredient.Name);
      collectedCount += collected;
      const auto* part = ChefCardDish::TryGetIngredientItem(ingredient.Name);
      if (!part) continue;
      const bool drawn = collected && (!item || ChefCardDish::IsBlockedIngredientsCollect(ingredient.Name, *item, 0));
      inDish.push_back(GetDishSprite(*part, drawn));
      onTable.push_back(GetTableSprite(*part, collected));
    }
    const int n = static_cast<int>(dish->Ingredients().size());
    for (const auto& addition : dish->AdditionIngredients()) {
      const auto* part = ChefCardDish::TryGetIngredientItem(addition.Name);
      if (!part) continue;
      const bool shown = collectedCount >= n || addition.IsOpenedFromStart;
      inDish.push_back(GetDishSprite(*part, shown));
      onTable.push_back(GetTableSprite(*part, shown));
    }
    const std::string name = dish->Name;
    _dish->InitDishParts(std::move(inDish), std::move(onTable), collectedCount >= n,
                         {this,
                          [this, name] {
                            const auto* item = ChefCardDish::TryGetDishItem(name);
                            OnCookClick(item ? item->CookingClip : Ref<SceneObject>(),
                                        item ? item->ServingClip : Ref<SceneObject>(), name);
                          }},
                         false);
  }

  void InitFullDish() {
    const auto* dish = Chef() ? Chef()->CardDishInfo() : nullptr;
    if (!dish) return;
    _dish->InitFullDish(dish->Name, {this, [this] { OnCookedDishClick(); }});
    _view->UpdateBlackScreen(true);
    _effect->UpdateEffects(Effect_Chef_CardType::DishCooked);
  }

  void OnAddIngredientClick(const ChefCardConfig::IngredientInfo& ingredient) {
    auto* chef = Chef();
    if (!chef || _busy || chef->IsRewardReceived(ingredient.Name) || !chef->IsPossibleMakeIngredient(ingredient.Name))
      return;
    DisableIngredientsButtons();
    InitDishParts();
    _busy = true;
    std::vector<Ref<SceneObject>> clips;
    std::vector<std::string> hidden;
    const auto* item = DishItem();
    const auto* dish = chef->CardDishInfo();
    if (item && dish && ChefCardDish::IsBlockedIngredientsCollect(ingredient.Name, *item, 0)) {
      if (const auto* part = ChefCardDish::TryGetIngredientItem(ingredient.Name)) clips.push_back(part->Clip);
      // Ingredients that waited for this one go in with it.
      for (const Dependence_Clip& dependence : item->IngredientClipDependencies) {
        if (dependence.CollectAfter != ingredient.Index) continue;
        const auto after =
            std::ranges::find(dish->Ingredients(), dependence.IngredientIndex, &ChefCardConfig::IngredientInfo::Index);
        if (after == dish->Ingredients().end() || !chef->IsRewardReceived(after->Name) ||
            !ChefCardDish::IsBlockedIngredientsCollect(after->Name, *item, ingredient.Index))
          continue;
        const auto* part = ChefCardDish::TryGetIngredientItem(after->Name);
        if (part) clips.push_back(part->Clip);
        if (std::ranges::find(item->HideIngredientWhenCollectActive, after->Index) !=
            item->HideIngredientWhenCollectActive.end())
          hidden.push_back(after->Name);
      }
      for (const std::string& name : hidden) {
        if (const auto* part = ChefCardDish::TryGetIngredientItem(name))
          _dish->SetState_Sprite(part->IconSprite, false);
      }
    }
    AnimateAddIngredient(std::move(clips), ingredient, std::move(hidden));
  }

  /// The ingredient shows on the table, then its clips play; the add ends however either of them ends.
  void AnimateAddIngredient(std::vector<Ref<SceneObject>> clips, ChefCardConfig::IngredientInfo ingredient,
                            std::vector<std::string> hidden) {
    _dish->AnimateIngredientAppearance(
        ingredient.Name, {this, [this, clips = std::move(clips), ingredient, hidden = std::move(hidden)] {
                            _effect->UpdateEffects(Effect_Chef_CardType::AddIngredient);
                            _clips->TryPlayOrEnd(
                                clips, {this, [this, ingredient, hidden] { OnAddIngredientEnd(ingredient, hidden); }});
                            EventManager::Fire(ChefCard_AnimateAddIngredientStarted{ingredient.Name});
                          }});
  }

  void OnAddIngredientEnd(const ChefCardConfig::IngredientInfo& ingredient, const std::vector<std::string>& hidden) {
    _busy = false;
    auto* chef = Chef();
    if (!chef) return;
    // What it paid flies to the counters once the card's windows are closed.
    if (const auto paid = chef->ClaimIngredientReward(ingredient))
      Helper_Collect::Instance().GiveReward_Chef_Card(paid->Reward, paid->Immortality);
    if (!GetObject().IsActiveInHierarchy()) return;
    Setup();
    for (const std::string& name : hidden) {
      if (const auto* part = ChefCardDish::TryGetIngredientItem(name)) _dish->SetState_Sprite(part->IconSprite, true);
    }
  }

  /// Into the pot, then onto the plate; with one clip that one alone, and with none the dish is ready at once.
  void OnCookClick(const Ref<SceneObject>& cooking, const Ref<SceneObject>& serving, const std::string& dishName) {
    auto* chef = Chef();
    if (!chef || !chef->IsPossibleMakeDish() || _busy) return;
    _effect->UpdateEffects(Effect_Chef_CardType::Dish_Cooking);
    const Action<> end{this, [this, dishName] { OnCookingEnd(dishName); }};
    if (!cooking && !serving) return OnCookingEnd(dishName);
    _busy = true;
    if (cooking && serving) {
      _dish->HideDishesOnCook();
      return _clips->TryPlayOrEnd({cooking}, {this, [this, serving, end] {
                                                _dish->FadeTableOnCook();
                                                _clips->TryPlayOrEnd({serving}, end);
                                              }});
    }
    _dish->HideAll();
    _clips->TryPlayOrEnd({cooking ? cooking : serving}, end);
  }
  void OnCookingEnd(const std::string&) {
    _busy = false;
    if (auto* chef = Chef()) chef->SetIsDishCooked(true);
    InitFullDish();
  }

  void OnCookedDishClick();
  void OnShowHelpClick();

  Ref<Config_Chef_Card_Events_Image> _eventsImages;
  Ref<View_Chef_Card_Window> _view;
  Ref<View_Chef_Card_Dish> _dish;
  Ref<View_Chef_Card_Cooking_Animation> _clips;
  Ref<View_Chef_Card_Effect> _effect;
  std::vector<Ref<View_Chef_Card_Ingredient>> _rows;
  int _lastMinutes = -1;
  bool _isDishOpenClipRequire = false;
  /// An opening, an add or a cooking is under way: the rows wait for its end.
  bool _busy = false;
};
REGISTER_COMPONENT(Window_Chef_Card);

/// The cooked dish's prize box: the first tap opens it and what it holds flies out of it, the next takes the prize,
/// which completes the card. However the window closes, the prize is claimed.
class Window_Chef_Card_Reward final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("ConfirmButton", _confirm).Required();
    f("HideButton", _hideButton);
    f("WinParticles", _winParticles);
    f("EffectsParent", _effects);
    f("RewardSetup", _rewardSetup).Required();
    f("RewardStartPos", _rewardStartPos).Required();
    f("AvatarSavedPoss", _avatarSavedPoss);
    f("BoxImage", _box).Required();
    f("ClosedBoxImages", _closedBoxes);
    f("OpenedBoxImages", _openedBoxes);
    f("TapHint", _tapHint);
  }
  void Inject(Container&) override {
    _confirm->OnClick.Add(this, &Window_Chef_Card_Reward::Hide);
    if (_hideButton) _hideButton->OnClick.Add(this, &Window_Chef_Card_Reward::Hide);
  }

  /// The cooked dish's prize box.
  void Show(const ChefCardConfig::DishInfo& dish, int boxIndex) {
    _dish = dish;
    _ingredient.reset();
    Open(boxIndex);
  }
  /// An ingredient's prize box.
  void Show(const ChefCardConfig::IngredientInfo& ingredient, int boxIndex) {
    _ingredient = ingredient;
    _dish.reset();
    Open(boxIndex);
  }

 private:
  void OnDestroy() override {
    _seq.Kill();
    _flight.Kill();
  }

  void Open(int boxIndex) {
    _boxIndex = boxIndex;
    _unlocked = false;
    Init();
    if (_winParticles) _winParticles->SetActive(true);
    // However the window goes, its prize is paid.
    Controller().SetHidingCallBack({this, [this](Controller_Window&) {
                                      auto* chef = Chef();
                                      if (!chef || !chef->IsCardActive()) return;
                                      if (_ingredient)
                                        chef->ClaimIngredientReward(*_ingredient);
                                      else
                                        chef->ClaimDishReward();
                                    }});
    Controller().Show();
  }

  static Sprite ByIndex(const std::vector<Sprite>& sprites, int index) {
    return sprites.empty() ? Sprite() : sprites[std::clamp<size_t>(index, 0, sprites.size() - 1)];
  }

  void Init() {
    auto* chef = Chef();
    std::optional<RewardInfo> reward;
    if (chef) reward = _ingredient ? chef->GetCurrentCardIngredientReward(_ingredient->Index) : chef->CardDishReward();
    // What the claim will add to the prize shows with it.
    if (reward) {
      if (const auto& chests = Controller_Chests::Instance())
        chests->CombineWithDefaultTickets(*reward, Chests::ScoringEventType::ChefCardFinish, -1, false);
      if (const auto& pass = Controller_Battle_Pass::Instance())
        pass->CombineWith(*reward, BattlePass::ScoringEventType::ChefCardFinish, -1);
    }
    // Unlimited lives show as minutes of their own, not as a booster.
    int immortality = 0;
    if (reward) reward = Controller_Chef_Card::WithoutImmortality(*reward, immortality);
    InitAnimation(reward ? _rewardSetup->TryInit(*reward, immortality) : std::vector<Ref<RewardItem>>());
    if (_effects) _effects->SetActive(false);
    if (_tapHint) _tapHint->SetActive(true);
    _confirm->GetObject().SetActive(false);
    if (const Sprite closed = ByIndex(_closedBoxes, _boxIndex)) {
      _box->SetSprite(closed);
      _box->SetNativeSize();
    }
    _box->GetTransform().SetLocalScale({1, 1, 1});
  }

  /// The items wait, small and hidden, in the box.
  void InitAnimation(std::vector<Ref<RewardItem>> items) {
    _items = std::move(items);
    _savedPoss.clear();
    if (_items.empty()) return;
    Layout::Flush();
    for (const Ref<RewardItem>& item : _items) {
      Transform& t = item->GetTransform();
      _savedPoss.push_back(t.LocalPosition());
      t.SetPosition(_rewardStartPos->Position());
      _animScale = t.LocalScale().x;
      t.SetLocalScale(0.1f);
      item->GetObject().SetActive(false);
    }
  }

  // A player who taps again while the box opens wants the prize now, not the show.
  void Hide() {
    if (!_unlocked) {
      _unlocked = true;
      StartAnimation();
    } else {
      Controller().Hide();
    }
  }

  /// The box punches open, and what it holds flies out of it to its place; an avatar comes after the rest, which
  /// make way for it.
  void StartAnimation() {
    if (_tapHint) _tapHint->SetActive(false);
    const Sprite opened = ByIndex(_openedBoxes, _boxIndex);
    _seq.Kill();
    _seq = TweenSequence(this)
               .Insert(0.5f, Tween::PunchScale(_box->GetTransform(), {-0.1f, 0.2f, 0}, 1, {.Vibrato = 5}))
               .InsertCallback(0.7f,
                               [this, opened] {
                                 if (!opened) return;
                                 _box->SetSprite(opened);
                                 _box->SetNativeSize();
                               })
               .InsertCallback(0.95f, {this, &Window_Chef_Card_Reward::ShowItems})
               .InsertCallback(1.5f,
                               [this] {
                                 if (_effects) _effects->SetActive(true);
                               })
               .InsertCallback(2.3f, [this] { _confirm->GetObject().SetActive(true); });
    if (const auto avatar = std::ranges::find(_items, ViewModelType::Avatar, &RewardItem::Type); avatar != _items.end())
      (*avatar)->GetTransform().SetLocalScale(0.f);
  }

  /// Showing the items lays their rows out again, so each is put back in the box before it flies to its place.
  void ShowItems() {
    for (const Ref<RewardItem>& item : _items) item->GetObject().SetActive(true);
    Layout::Flush();
    const bool flies =
        std::ranges::any_of(_items, [](const Ref<RewardItem>& item) { return item->Icon && item->Icon->GetSprite(); });
    const bool hasAvatar = std::ranges::find(_items, ViewModelType::Avatar, &RewardItem::Type) != _items.end();
    // From here on, times count from the box's 0.95 s.
    _flight.Kill();
    _flight = TweenSequence(this);
    for (size_t i = 0; i < _items.size() && i < _savedPoss.size(); ++i) {
      Transform& t = _items[i]->GetTransform();
      if (!flies) {
        t.SetLocalPosition(_savedPoss[i]);
        t.SetLocalScale(_animScale);
        continue;
      }
      t.SetPosition(_rewardStartPos->Position());
      const PunchStyle punch{.Vibrato = 7, .Elasticity = 0.7f};
      if (_items[i]->Type == ViewModelType::Avatar) {
        t.SetLocalScale(0.f);
        _flight
            .Insert(1.75f, _avatarSavedPoss ? Tween::Move(&t, _avatarSavedPoss->Position(), 0.5f)
                                            : Tween::LocalMove(&t, _savedPoss[i], 0.5f))
            .Insert(1.85f, Tween::Scale(&t, _animScale, 0.4f))
            .Insert(2.25f, Tween::PunchScale(&t, {0.1f, 0.1f, 0.1f}, 0.3f, punch));
        continue;
      }
      _flight.Insert(0.05f, Tween::LocalMove(&t, _savedPoss[i], 0.5f))
          .Insert(0.15f, Tween::Scale(&t, _animScale, 0.4f))
          .Insert(0.55f, Tween::PunchScale(&t, {0.1f, 0.1f, 0.1f}, 0.3f, punch));
      if (hasAvatar) _flight.Insert(1.35f, Tween::Scale(&t, 0.f, 0.4f));
    }
  }

  Ref<Button> _confirm, _hideButton;
  Ref<SceneObject> _winParticles, _effects, _tapHint;
  Ref<Setup_Event_Prize> _rewardSetup;
  Ref<Transform> _rewardStartPos, _avatarSavedPoss;
  Ref<Image> _box;
  std::vector<Sprite> _closedBoxes, _openedBoxes;
  std::vector<Ref<RewardItem>> _items;
  std::vector<Vector3> _savedPoss;
  std::optional<ChefCardConfig::DishInfo> _dish;
  std::optional<ChefCardConfig::IngredientInfo> _ingredient;
  int _boxIndex = -1;
  bool _unlocked = false;
  float _animScale = 1;
  TweenSequence _seq, _flight;
};
REGISTER_COMPONENT(Window_Chef_Card_Reward);

void Window_Chef_Card::OnCookedDishClick() {
  auto* chef = Chef();
  if (!chef || !chef->IsPossibleMakeDish()) return;
  _dish->UpdatePrizeAnimation(false);
  _view->DisableHelpButton();
  _view->UpdateBlackScreen(false);
  const auto* dish = chef->CardDishInfo();
  if (!dish) return;
  Manager_Window::Instance().ShowWindow<Window_Chef_Card_Reward>(
      [dish = *dish](Window_Chef_Card_Reward& window) { window.Show(dish, 4); });
}

/// One ingredient in the help: its picture, lit or dimmed, and how many the dish needs.
class Info_Chef_Card_Ingredient_Help final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Score", _score);
    f("TextScore", _textScore);
    f("DisabledColor", _disabledColor);
    f("EnabledColor", _enabledColor);
  }
  void Init(Sprite sprite, int count) {
    Light(sprite, _enabledColor);
    const bool shown = count >= 0 && _score && _textScore;
    if (shown) _textScore->SetText(std::to_string(count));
    if (_score) _score->SetActive(shown);
  }
  void InitAsDisabled(Sprite sprite) {
    Light(sprite, _disabledColor);
    if (_score) _score->SetActive(false);
  }
  void Reset() {
    _icon->GetObject().SetActive(false);
    _icon->SetColor(_enabledColor);
    if (_score) _score->SetActive(false);
  }

 private:
  void Light(Sprite sprite, const Color& color) {
    _icon->SetSprite(sprite);
    _icon->SetColor(color);
    _icon->GetObject().SetActive(true);
  }

  Ref<Image> _icon;
  Ref<SceneObject> _score;
  Ref<Text> _textScore;
  Color _disabledColor{1, 1, 1, 1}, _enabledColor{1, 1, 1, 1};
};
REGISTER_COMPONENT(Info_Chef_Card_Ingredient_Help);

/// One place where ingredients drop: its picture, whether it runs now, what it drops, and the way there.
class Info_Chef_Card_Event_Reward final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("LiveMark", _liveMark);
    f("InfoText", _infoText).Required();
    f("Button", _button);
    f("IngredientsInfo", _ingredients);
  }
  /// Only the first after a reset counts: a row keeps the picture and words of its first ingredient.
  void Init(Sprite sprite, const std::string& text, const ChefCard::ScoringEvent* source) {
    if (_isInit) return;
    if (sprite) _icon->SetSprite(sprite);
    _infoText->SetText(text);
    if (_liveMark) _liveMark->SetActive(source && source->IsEventActive());
    if (_button) {
      _button->OnClick.Clear();
      if (source) _button->OnClick.Add(this, [source] { source->TryGoToEvent(); });
      // A place that cannot take the player now has no way there.
      _button->GetObject().SetActive(source && source->CanGoToEvent());
    }
    _isInit = true;
  }
  void DeInit() {
    _isInit = false;
    for (const auto& slot : _ingredients) slot->Reset();
  }
  /// `index` from 1.
  void EnableIngredient(Sprite sprite, int index) {
    if (index >= 1 && index <= static_cast<int>(_ingredients.size())) _ingredients[index - 1]->Init(sprite, -1);
  }
  void DisableIngredient(Sprite sprite, int index) {
    if (index >= 1 && index <= static_cast<int>(_ingredients.size())) _ingredients[index - 1]->InitAsDisabled(sprite);
  }

 private:
  Ref<Image> _icon;
  Ref<SceneObject> _liveMark;
  Ref<Text> _infoText;
  Ref<Button> _button;
  std::vector<Ref<Info_Chef_Card_Ingredient_Help>> _ingredients;
  bool _isInit = false;
};
REGISTER_COMPONENT(Info_Chef_Card_Event_Reward);

/// What the card needs, and where each ingredient drops: the places that run now first, then any level, then the
/// rest.
class Window_Chef_Card_Help final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("EventsImageConfig", _eventsImages).Required();
    f("Ingredients", _ingredients);
    f("RewardDetails", _rewardDetails).Required();
    f("FirstRewardObject", _rowTemplate).Required();
    f("Scroll", _scroll);
  }
  void Show() {
    SetupIngredients();
    SetupRewards();
    if (_scroll) _scroll->SetVerticalPosition(1);
    Controller().Show();
  }

 private:
  using Key = std::pair<ChefCard::ScoringEventType, int>;

  void SetupIngredients() {
    auto* chef = Chef();
    const auto* dish = chef ? chef->CardDishInfo() : nullptr;
    for (size_t i = 0; i < _ingredients.size(); ++i) {
      const ChefCardConfig::IngredientInfo* ingredient =
          dish && i < dish->Ingredients().size() ? &dish->Ingredients()[i] : nullptr;
      const Sprite coin = ingredient ? Holder_Chef_Card_Ingredients::TryGetCoinSprite(ingredient->Name) : Sprite();
      _ingredients[i]->GetObject().SetActive(static_cast<bool>(coin));
      if (coin) _ingredients[i]->Init(coin, ingredient->Count);
    }
  }

  void SetupRewards() {
    _rowTemplate->GetObject().SetActive(false);
    for (auto& [key, row] : _rows) row->DeInit();
    // A place that gives nothing more this time is not listed; its row from an earlier opening goes.
    for (auto& [key, row] : _rows) row->GetObject().SetActive(false);
    auto* chef = Chef();
    const auto* card = chef ? chef->CurrentCardConfig() : nullptr;
    const auto* dish = card ? chef->GetCardDishInfo(*card) : nullptr;
    if (!dish) return;
    std::vector<std::pair<ChefCard::ScoringEventType, const ChefCardConfig::EventIngredientRewardInfo*>> live, rest;
    for (const auto& [name, drops] : dish->IngredientRewards) {
      const auto type = ParseEnum<ChefCard::ScoringEventType>(name);
      if (!type) continue;
      const auto* source = Controller_Chef_Card::GetScoringEvent(*type);
      (source && source->IsEventActive() ? live : rest).emplace_back(*type, &drops);
    }
    SetupIngredientRewards(live);
    SetupAnyLevelReward(*dish);
    SetupIngredientRewards(rest);
  }

  void SetupIngredientRewards(
      const std::vector<std::pair<ChefCard::ScoringEventType, const ChefCardConfig::EventIngredientRewardInfo*>>&
          entries) {
    for (const auto& [type, drops] : entries) {
      if (type == ChefCard::ScoringEventType::AnyLevel) continue;
      const auto* source = Controller_Chef_Card::GetScoringEvent(type);
      for (const auto& record : drops->IngredientRewards) {
        const int rewardIndex = source && source->IsHaveMultilineHelp ? record.RewardIndex : 0;
        for (const auto& [index, amount] : record.RewardValues()) {
          if (amount >= 1) AddRewardInfo({type, rewardIndex}, index, true);
        }
      }
    }
  }

  void SetupAnyLevelReward(const ChefCardConfig::DishInfo& dish) {
    if (dish.Droprate <= std::numeric_limits<float>::denorm_min()) return;
    for (const auto& ingredient : dish.Ingredients())
      AddRewardInfo({ChefCard::ScoringEventType::AnyLevel, 0}, ingredient.Index, ingredient.DropProbability > 0);
  }

  void AddRewardInfo(const Key& key, int ingredientIndex, bool enable) {
    Ref<Info_Chef_Card_Event_Reward>& row = _rows[key];
    if (!row) {
      row = Instantiate(_rowTemplate, Ref<Transform>(&_rewardDetails->GetTransform()));
      row->DeInit();
    }
    auto* chef = Chef();
    const auto* dish = chef ? chef->CardDishInfo() : nullptr;
    if (!dish) return;
    const auto ingredient =
        std::ranges::find(dish->Ingredients(), ingredientIndex, &ChefCardConfig::IngredientInfo::Index);
    // A completed ingredient needs finding no more.
    if (ingredient == dish->Ingredients().end() || chef->GetIngredientCount(ingredient->Name) >= ingredient->Count)
      return;
    row->GetObject().SetActive(true);
    const auto& [type, rewardIndex] = key;
    std::string text = Controller_Locale::Trans("MapUI.ChefCard.HelpWindow." + std::string(EnumName(type)));
    if (text.find("{0}") != std::string::npos) text = Format(text, rewardIndex);
    row->Init(_eventsImages->GetEventImage(type, rewardIndex), text, Controller_Chef_Card::GetScoringEvent(type));
    if (enable)
      row->EnableIngredient(Holder_Chef_Card_Ingredients::TryGetCoinSprite(ingredient->Name), ingredientIndex);
  }

  Ref<Config_Chef_Card_Events_Image> _eventsImages;
  std::vector<Ref<Info_Chef_Card_Ingredient_Help>> _ingredients;
  Ref<SceneObject> _rewardDetails;
  Ref<Info_Chef_Card_Event_Reward> _rowTemplate;
  Ref<ScrollView> _scroll;
  std::map<Key, Ref<Info_Chef_Card_Event_Reward>> _rows;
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
    f("DishName", _dishName);
  }
  void Show() {
    Controller().Show();
    InitIntroCards();
    Controller().SetHidingCallBack({this, [](Controller_Window&) {
                                      if (const auto& map = MapStarter::Instance()) map->OpenWindow_Chef_Card();
                                    }});
  }

  /// The dish's own intro pictures, each at its own size, and its name from the same record as the card's title, so
  /// that picture and name never tell of two dishes; without them the template's stay.
  void InitIntroCards() {
    const auto* dish = Chef() ? Chef()->CardDishInfo() : nullptr;
    if (dish && _dishName) _dishName->SetText(DishTitle(dish->Name));
    const auto* item = dish ? Holder_Chef_Card_Ingredients::TryGetDishItem(dish->Name) : nullptr;
    if (!item) return;
    for (const auto& [image, sprite] :
         {std::pair{_dish, item->DishIntroSprite}, {_ingredient, item->IngredientIntroSprite}}) {
      if (!sprite) continue;
      image->SetSprite(sprite);
      image->SetNativeSize();
    }
  }

 private:
  Ref<Image> _dish, _ingredient;
  Ref<Text> _dishName;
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
    f("ProgressImage", _progress);
  }
  void Inject(Container&) override { _button->OnClick.Add(this, &Button_Chef_Card::OnClick); }

 private:
  /// Asked for from the lobby: opened once the map's own windows are done, which would otherwise drop it.
  void OnUpdate() override {
    if (!Global<PendingChefCardOpen>().IsPending || !IsCardReady() || MapStarter::HasWindowsInProgress() ||
        Manager_Window::Instance().HasAnyActiveWindows())
      return;
    Global<PendingChefCardOpen>().IsPending = false;
    OnClick();
  }
  void OnEnable() override {
    EventManager::Subscribe(this, &Button_Chef_Card::OnRewardCollected);
    EventManager::Subscribe(this, &Button_Chef_Card::OnTimerChange);
    EventManager::Subscribe(this, &Button_Chef_Card::OnCountChanged);
    EventManager::Subscribe(this, &Button_Chef_Card::OnChange);
    EventManager::Subscribe(this, &Button_Chef_Card::OnItemDownloaded);
    // Ticks missed while hidden may leave the same minute on another hour.
    _lastMinutes = -1;
    UpdateView();
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Button_Chef_Card::OnRewardCollected);
    EventManager::Unsubscribe(this, &Button_Chef_Card::OnTimerChange);
    EventManager::Unsubscribe(this, &Button_Chef_Card::OnCountChanged);
    EventManager::Unsubscribe(this, &Button_Chef_Card::OnChange);
    EventManager::Unsubscribe(this, &Button_Chef_Card::OnItemDownloaded);
  }
  // Also while hidden, so the time it shows next is in the new language.
  void OnStart() override { EventManager::Subscribe(this, &Button_Chef_Card::OnLanguageChange); }
  void OnDestroy() override { EventManager::Unsubscribe(this, &Button_Chef_Card::OnLanguageChange); }
  void OnLanguageChange(const Settings_LanguageChange&) {
    _lastMinutes = -1;
    if (_lastTimer) OnTimerChange(*_lastTimer);
  }
  void OnItemDownloaded(const ChefCard_ItemDownloaded&) { UpdateView(); }
  // A collection may have paid or used up the card's prize: the badge follows it.
  void OnRewardCollected(const Reward_Collected&) { UpdateView(); }
  /// The tick comes every frame; the text shows minutes at most, so it is written only as they change. A card
  /// that is over or still locked shows no time.
  void OnTimerChange(const ChefCard_TimerChange& e) {
    _lastTimer = e;
    const auto* chef = Chef();
    if (!chef || !chef->IsUnlocked() || !chef->IsCardActive()) {
      _lastMinutes = -1;
      return _timer->SetText("");
    }
    const int minutes = e.Timer.Span.Minutes();
    if (std::exchange(_lastMinutes, minutes) != minutes) _timer->SetText(e.Timer.PrettyShortWithDays());
  }
  void OnCountChanged(const ChefCard_IngredientCountChanged&) { UpdateView(); }
  void OnChange(const ChefCard_Change&) { UpdateView(); }
  void UpdateView() {
    auto* chef = Chef();
    const ChefCardConfig::DishInfo* dish = chef && chef->IsCardActive() ? chef->CardDishInfo() : nullptr;
    if (_progress) {
      const size_t pieces = dish ? dish->Ingredients().size() : 0;
      _progress->SetFillAmount(pieces ? static_cast<float>(chef->CollectedPiecesOfDish().size()) / pieces : 0.f);
    }
    if (!dish) return;
    // Its place on the bar is kept while the card's pictures arrive; it shows and answers once they have.
    const bool ready = IsCardReady();
    if (!_group) _group = GetObject().GetComponent<CanvasGroup>();
    if (!_group) _group = GetObject().AddComponent<CanvasGroup>();
    _group->SetAlpha(ready ? 1 : 0);
    _group->SetInteractable(ready);
    if (!ready) return;
    _hasReward->SetActive(chef->HasUnreceivedPrize() || (chef->IsPossibleMakeDish() && !chef->IsDishCooked()));
    if (_newEvent) _newEvent->SetActive(chef->IsNew());
    // The bar sorts and sizes its icons again now that this one shows.
    EventManager::Fire(Map_IconLoad{});
  }
  void OnClick() {
    const auto& map = MapStarter::Instance();
    if (!map || !IsCardReady()) return;
    Chef()->IsNew() ? map->OpenWindow_Chef_Card_Intro() : map->OpenWindow_Chef_Card();
  }

  Ref<Button> _button;
  Ref<Text> _timer;
  Ref<SceneObject> _hasReward, _newEvent;
  /// How much of the dish is put together: its ingredients added, of all it takes.
  Ref<Image> _progress;
  Ref<CanvasGroup> _group;
  std::optional<ChefCard_TimerChange> _lastTimer;
  int _lastMinutes = -1;
};
REGISTER_COMPONENT(Button_Chef_Card);

/// On an event's map: the chef card's ingredient that the event gives the most of, while the card still wants it.
class View_Chef_Card_Extra_Map final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Type", _type);
    f("RewardObject", _rewardObject);
    f("Image", _image).Required();
    f("ImageHolder", _imageHolder).Required();
    f("Size", _size);
  }

 private:
  void OnStart() override {
    EventManager::Subscribe(this, &View_Chef_Card_Extra_Map::OnChange);
    EventManager::Subscribe(this, &View_Chef_Card_Extra_Map::OnRewardCollected);
    EventManager::Subscribe(this, &View_Chef_Card_Extra_Map::OnTimerChange);
    _started = true;
    Init();
  }
  void OnDestroy() override {
    EventManager::Unsubscribe(this, &View_Chef_Card_Extra_Map::OnChange);
    EventManager::Unsubscribe(this, &View_Chef_Card_Extra_Map::OnRewardCollected);
    EventManager::Unsubscribe(this, &View_Chef_Card_Extra_Map::OnTimerChange);
  }
  void OnEnable() override {
    if (_started) Init();
  }
  void OnDisable() override {
    Clear();
    if (_rewardObject) _rewardObject->SetActive(false);
  }
  void OnChange(const ChefCard_Change&) { Init(); }
  void OnRewardCollected(const Reward_Collected&) { Init(); }
  void OnTimerChange(const ChefCard_TimerChange&) { Init(); }

  void Clear() {
    for (const Ref<SceneObject>& preview : _previews) {
      if (preview) preview->Destroy();
    }
    _previews.clear();
  }
  void Init() {
    Clear();
    _image->GetObject().SetActive(false);
    const std::optional<std::string> ingredient = Pick();
    if (_rewardObject) _rewardObject->SetActive(ingredient.has_value());
    if (!ingredient) return;
    const Sprite sprite = Holder_Chef_Card_Ingredients::TryGetCoinSprite(*ingredient);
    if (!sprite)
      Log::TraceErrorFormat(Tag_Cooking_Log::ChefCard,
                            "View_Chef_Card_Extra_Map: Cannot get ingredient image for '{0}'", *ingredient);
    const Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(&_image->GetObject()), _imageHolder);
    copy->SetActive(true);
    copy->GetComponent<Image>()->SetSprite(sprite);
    copy->GetTransform().SetSizeDelta(_size);
    _previews.push_back(copy);
  }
  /// The most the event gives of an ingredient still wanted; the first of equals.
  std::optional<std::string> Pick() const {
    auto* chef = Chef();
    const auto* source = chef ? Controller_Chef_Card::GetScoringEvent(_type) : nullptr;
    if (!source) return std::nullopt;
    return chef->PickPreviewIngredient(chef->GetEventPreviewIngredients(*source));
  }

  ChefCard::ScoringEventType _type = ChefCard::ScoringEventType::Diner;
  Ref<SceneObject> _rewardObject;
  Ref<Image> _image;
  Ref<Transform> _imageHolder;
  Vector2 _size{100, 100};
  std::vector<Ref<SceneObject>> _previews;
  bool _started = false;
};
REGISTER_COMPONENT(View_Chef_Card_Extra_Map);

void MapStarter::OpenWindow_Chef_Card() {
  SafeOpenWindow<Window_Chef_Card>([](Window_Chef_Card& window) { window.Show(); });
}

void MapStarter::OpenWindow_Chef_Card_Intro() {
  SafeOpenWindow<Window_Chef_Card_Intro>([](Window_Chef_Card_Intro& window) { window.Show(); });
}

void ChefCardWindows::RequestOnMapOpen() { Global<PendingChefCardOpen>().IsPending = true; }

bool ChefCardWindows::IsOpenRequested() { return Global<PendingChefCardOpen>().IsPending; }

void ChefCardWindows::OpenCard() {
  Manager_Window::Instance().ShowWindow<Window_Chef_Card>([](Window_Chef_Card& window) { window.Show(); });
}

void ChefCardWindows::OpenIngredientPrize(const ChefCardConfig::IngredientInfo& ingredient, int boxIndex) {
  Manager_Window::Instance().ShowWindow<Window_Chef_Card_Reward>(
      [=](Window_Chef_Card_Reward& window) { window.Show(ingredient, boxIndex); });
}

void MapStarter::OpenChallengeCard() { ChefCardWindows::OpenCard(); }
