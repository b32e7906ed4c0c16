#pragma once

/// The scenes of the lobby side.
namespace SceneName {

inline constexpr const char* StartScene = "StartScene";
inline constexpr const char* GameScene = "GameScene";
inline constexpr const char* BoardEditor = "BoardEditor";

}  // namespace SceneName
