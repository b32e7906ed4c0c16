#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/disposable.h"
#include "base/observable.h"
#include "base/reactive_property.h"
#include "base/subject.h"
#include "engine/injection/container.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"

class FlowerGardenFactoryContent;
class FlowerGardenFactoryQuestViewController;
class FundController;
class Transform;
struct FlowerGardenFactoryLocal;
struct FlowerGardenLocal;
struct UserData;

// A seed factory beside the flower board: opened once for jewels, it asks for two items, works for a while, and then
// holds seed bags that the player collects one tap at a time.

class GardenFactoryOpen {
 public:
  static constexpr int OpenJewel = 80;
  explicit GardenFactoryOpen(FlowerGardenFactoryLocal& record) : _record(record) {}

  int GetOpenJewel() const { return OpenJewel; }
  /// False when it is open already, or the jewels are short.
  bool TryOpen();
  ReadOnlyReactiveProperty<bool> IsOpen() const;

 private:
  FlowerGardenFactoryLocal& _record;
};

class GardenFactoryProduct {
 public:
  explicit GardenFactoryProduct(FlowerGardenFactoryLocal& record) : _record(record) {}

  /// Takes one product, if there is one.
  std::optional<ItemType> TabProduct();
  ReadOnlyReactiveProperty<int> ObservableRemainTime() const { return _remainTime; }
  ReadOnlyReactiveProperty<int> ObservableProductAmount() const;
  ReadOnlyReactiveProperty<bool> InProduction() const { return _inProduction; }
  /// Turns the work into products. Does nothing while products wait.
  void ProductComplete();

  void HandlerInitialize() { HandlerProcess(0); }
  void HandlerProcess(float deltaTime);

 private:
  static ItemType RandomProduct();
  void SetRemain(int seconds);

  FlowerGardenFactoryLocal& _record;
  ReactiveProperty<int> _remainTime;
  ReactiveProperty<bool> _inProduction;
};

class GardenFactoryQuest {
 public:
  GardenFactoryQuest(FlowerGardenFactoryLocal& record, FlowerGardenFactoryContent& content);

  const FlowerGardenFactoryLocal& Record() const { return _record; }
  ReadOnlyReactiveProperty<bool> PossibleQuest() const { return _possibleQuest; }
  bool IsComplete() const;
  /// Starts the work. The caller takes the items.
  void Complete();
  int NumberProgress() const;

  void HandlerInitialize() { HandlerProcess(0); }
  void HandlerProcess(float deltaTime);

  /// Works of 20 minutes and more give 3, of 10 minutes 2, shorter ones 1.
  static int ProductCount(int seconds) { return seconds >= 1200 ? 3 : seconds >= 600 ? 2 : 1; }

 private:
  void NewQuest();
  void UpdatePossible();

  FlowerGardenFactoryLocal& _record;
  ReactiveProperty<bool> _possibleQuest;
};

class GardenFactoryTimeSkip {
 public:
  static constexpr int InvalidJewel = 0;
  GardenFactoryTimeSkip(FlowerGardenFactoryLocal& record, GardenFactoryProduct& product)
      : _record(record), _product(product) {}

  ReadOnlyReactiveProperty<int> TimeSkipJewel() const { return _price; }
  int GetTimeSkipJewel() const;
  /// Whether the work was finished.
  bool TrySpeedUp();
  /// What a skip costs this moment: nothing for the lesson's first one.
  int PriceNow() const;

  void HandlerInitialize() { _price = GetTimeSkipJewel(); }
  void HandlerProcess(float) { _price = GetTimeSkipJewel(); }

 private:
  bool IsFreeNow() const;

  FlowerGardenFactoryLocal& _record;
  GardenFactoryProduct& _product;
  ReactiveProperty<int> _price;
};

/// One factory while the flower board is open.
class FlowerGardenFactoryContent final : public Object {
 public:
  FlowerGardenFactoryContent(Container& lobby, std::shared_ptr<FlowerGardenFactoryLocal> record);

  void Initialize();
  void Process(float deltaTime);
  void Dispose();

  /// Something of the lobby, or none.
  template <class T>
  Ref<T> TryResolve(std::string_view id = {}) const {
    return _lobby->TryResolve<T>(id);
  }

  GardenFactoryOpen& Open() { return _open; }
  GardenFactoryProduct& Product() { return _product; }
  GardenFactoryQuest& Quest() { return _quest; }
  GardenFactoryTimeSkip& TimeSkip() { return _timeSkip; }
  const std::shared_ptr<FlowerGardenFactoryLocal> Data;

 private:
  Ref<Container> _lobby;
  GardenFactoryOpen _open;
  GardenFactoryProduct _product;
  GardenFactoryQuest _quest;
  GardenFactoryTimeSkip _timeSkip;
};

/// Makes the factories when the flower board opens, ticks them, and ends them with it.
class FlowerGardenFactoryContentController final : public Service, public IFixedTickable, public IDisposable {
 public:
  explicit FlowerGardenFactoryContentController(Container& container);
  /// None outside the lobby.
  static Ref<FlowerGardenFactoryContentController> Instance();

  void Init();
  /// The factory made at that place from now on; those made before are not delivered.
  Observable<Ref<FlowerGardenFactoryContent>> ObservableGetContainer(int index) const;
  const std::vector<Ref<FlowerGardenFactoryContent>>& Containers() const { return _containers; }
  void Clear();

  void FixedTick() override;
  void Dispose() override;

  /// The factories' views keep their subscriptions here, so that they end with the board.
  CompositeDisposable Disposable;

 private:
  Ref<Container> _container;
  std::shared_ptr<UserData> _user;
  std::vector<Ref<FlowerGardenFactoryContent>> _containers;
  Subject<std::pair<int, Ref<FlowerGardenFactoryContent>>> _added;
};

/// Collects one product onto the board, flying out of `from`; onto the stack when the board is full.
void CollectFactoryProduct(FlowerGardenFactoryContent& content, const Ref<Transform>& from);
