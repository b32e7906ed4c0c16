#pragma once

#include "base/geometry.h"
#include "base/object.h"
#include "debug/gui/i_debug_drawable.h"

class Controller_Clans_Tournaments;

/// The clans' competitive event in the testers' menu: its state here and in the cloud, a score to post, and the
/// boards and event data of the player's clan.
class Drawer_Clans_Tournaments_Debug final : public IDebugDrawable {
 public:
  enum class Mode { Summary, IndividualLeaderBoard, CurrentEventInfo };

  explicit Drawer_Clans_Tournaments_Debug(Ref<Controller_Clans_Tournaments> owner) : _owner(std::move(owner)) {}

  void Draw() override;
  Mode CurrentMode() const { return _mode; }
  /// Entering the event screen asks for the player's clan and its data, once.
  void SetMode(Mode mode);

 private:
  void DrawEventInfo();

  Ref<Controller_Clans_Tournaments> _owner;
  Mode _mode = Mode::Summary;
  Vector2 _scrollPosition;
};
