#pragma once

#include <string>

/// The player gained a content pack.
struct CustomContentPack_Obtained {
  std::string Name;
};

/// A content pack's bundle finished loading.
struct CustomContentPack_Loaded {
  std::string Name;  ///< The bundle's name, which may differ from the pack's.
};

/// The chosen packs are ready to be shown.
struct CustomContentPack_Applied {};

/// One or all of the chosen packs were cleared.
struct CustomContentPack_Removed {};

/// The chosen packs are hidden for a preview, or shown again after it.
struct CustomContentPack_SetActive {
  bool Active = false;
};

/// The content settings were opened.
struct CustomContent_Window_SettingsOpened {};
