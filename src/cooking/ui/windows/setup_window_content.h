#pragma once

#include <string>

#include "base/enum.h"
#include "base/ordered_map.h"

/// Where a template lives: among the built-in resources, or in which family of window bundles.
NAMED_ENUM(WindowContentType, Resources, Common_Startup, Common, Map, Kitchen);

/// The registration of one window, or of one kind of content for windows.
struct Info_Content {
  WindowContentType Type{};
  /// A resource path, or a name in the bundle.
  std::string Identifier;
  bool IsCached = false;
  /// Its failing to load is not worth a second error.
  bool IsSkippable = false;
};

/// Says where each window comes from. A window that is not listed cannot open.
class Setup_Window_Content {
 public:
  /// The game's table.
  static Setup_Window_Content Create();

  Setup_Window_Content& ForType(WindowContentType type);
  /// By the name of the window's class, which is also the identifier unless one is given. Throws on a repeat.
  Setup_Window_Content& Add(const std::string& window, const std::string& identifier = {});
  Setup_Window_Content& AsCached();
  Setup_Window_Content& AsSkippable();
  Setup_Window_Content& AddContent(const std::string& name);

  OrderedMap<std::string, Info_Content> Windows;
  OrderedMap<std::string, Info_Content> Contents;

 private:
  Info_Content& LastWindow();

  WindowContentType _type{};
  std::string _lastWindow;
};
