/*
 * Declares a panel that works as a small state machine: _mode names the page, _selectedGroupId the
 * clan that the details and chat pages are about, and presses in the page methods change them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/object.h"
#include "debug/gui/i_debug_drawable.h"
#include "ids/level_id.h"

class Controller_Clans;
struct NewChatMessage;
namespace Dto {
struct ChannelMessage;
}

/// Clans in the testers' menu: create, search, join, run and chat, straight on the clans controller.
class Drawer_Clans_Debug final : public IDebugDrawable {
 public:
  // A value added here without a case in Draw goes to DrawSearch, which draws nothing unless the
  // mode has a search row.
  enum class Mode {
    Summary,
    ClanDetails,
    ClanChat,
    PlayerClans,
    GlobalAvailableClans,
    PlayerAvailableClans,
    UsAvailableClans,
    TestAvailableClans,
    Leaderboard
  };

  explicit Drawer_Clans_Debug(Ref<Controller_Clans> owner);
  ~Drawer_Clans_Debug() override;

  void Draw() override;
  Mode CurrentMode() const { return _mode; }
  const std::vector<std::shared_ptr<Dto::ChannelMessage>>& ChatMessages() const { return _chatMessages; }

 private:
  void DrawSummary();
  void DrawPlayerClans(bool withList);
  void DrawSearch(Mode mode, bool withList);
  void DrawClanLine(const std::string& groupId, const std::string& name, bool isOpen, int members);
  void DrawDetails();
  void DrawChat();
  std::string UserText(const std::string& profileId) const;
  void OnNewChatMessage(const NewChatMessage& e);

  // Null is allowed; Draw then does nothing.
  Ref<Controller_Clans> _owner;
  LevelId _minLevel;
  Mode _mode = Mode::Summary;
  std::string _selectedGroupId;
  // Never holds null: both places that append make sure of it.
  std::vector<std::shared_ptr<Dto::ChannelMessage>> _chatMessages;
  Vector2 _scrollPosition;
  /// A chat history that answers after the drawer is gone goes nowhere.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
