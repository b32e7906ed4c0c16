#pragma once

#include <optional>
#include <string>

#include "base/task.h"
#include "engine/scene/component.h"

struct Config_DefsRefreshed;
struct Social_LoggedInChange;
struct Social_UserCodeReceived;

/// The player's support code, "u: " and the code; hidden while there is none.
class UserIdText final : public Component {
 private:
  void OnEnable() override;
  void OnStart() override { Refresh(); }
  void OnDisable() override;
  void OnLoggedInChange(const Social_LoggedInChange&) { Refresh(); }
  void OnUserCode(const Social_UserCodeReceived&) { Refresh(); }
  void Refresh();
};

/// The client's, the content's and the server's versions, for support.
class Text_Game_Ver final : public Component {
 public:
  /// "v: 1.2.3 DV\nc: 42\ns: 1700000000"; the server's part only when it is a whole number.
  static std::string VersionText(const std::string& serverVersion);

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnDefsRefreshed(const Config_DefsRefreshed&) { Write(); }
  Task<> FetchServerVersion();
  void Write();

  /// Once for the game's run: every version text shares it.
  static std::optional<std::string>& ServerVersion();
};
