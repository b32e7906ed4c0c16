#pragma once

#include <string_view>

#include "views/top_ui_type.h"

/// What the view stack tells the screen it is laid over. The views know no screen, so the lobby, which has the map,
/// the HUD bars, the quest arrow and the dialogues, fills these in when it registers itself. Left empty, each does
/// nothing.
struct ViewStackHooks {
  /// The stack became empty, or stopped being so.
  void (*StackEmptyChanged)(bool isEmpty) = nullptr;
  /// Everything is being hidden at once.
  void (*HidingAll)() = nullptr;
  /// A view starts to hide, or left the stack by the back key.
  void (*Hiding)(std::string_view name) = nullptr;
  /// A popup starts to show; `pushesTop` says whether it decides what the top HUD shows.
  void (*PopupShown)(std::string_view name, TopUIType mask, bool pushesTop) = nullptr;
  /// A popup that had shown starts to hide.
  void (*PopupHidden)(std::string_view name) = nullptr;
  /// The common click of a view's button, a popup's close button among them.
  void (*Clicked)() = nullptr;

  /// Set once, before the first view opens, and never reset: they are code, not state.
  static ViewStackHooks& Registered();
};
