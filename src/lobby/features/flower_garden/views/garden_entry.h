#pragma once

#include <memory>

#include "base/task.h"
#include "engine/injection/service.h"

class Container;
struct UserData;

/// Shows the garden's notice when a quest first asks for it, once the scene is free to show it. Nothing binds it
/// yet, so it stays unused.
class FlowerGardenSwitch final : public Service, public IInitializable {
 public:
  static constexpr int WatchedQuest = 36010;

  explicit FlowerGardenSwitch(Container& container);

  void Show();
  void Initialize() override;

 private:
  /// After a quest being played out, and after the dialogue on screen.
  Task<> ShowWhenFree();

  std::shared_ptr<UserData> _user;
};
