#pragma once

/// The lobby's root has been found, the first time it is asked for.
struct SceneGameInitialized {};
/// A quest's presentation on the map has ended.
struct SceneGameQuestFinished {};
struct SceneGameShowingQuestFinished {};
