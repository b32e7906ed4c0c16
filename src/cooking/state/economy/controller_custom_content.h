#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/task.h"
#include "cooking/state/core/controller_unbuilt.h"

struct CustomUIContentItem;

/// The packs of art that the player owns and has chosen.
class Controller_Custom_Content final : public Controller_Unbuilt<Controller_Custom_Content> {
 public:
  UNBUILT("content packs");
  using Controller_Unbuilt::Controller_Unbuilt;

  void ObtainContent(std::string_view /*packName*/) {}
  std::string EventContentName() const { return {}; }
  const CustomUIContentItem* GetContentPackDescription(std::string_view /*packName*/) const { return nullptr; }
  std::vector<std::string> CustomVisitors() const { return {}; }
  /// The pack's customers come instead of the towns' own.
  bool IsCustomVisitorsOverrideDefault() const { return false; }
  /// Empty until the pack is downloaded.
  template <class T>
  Ref<T> GetContent(std::string_view /*packName*/) const {
    return {};
  }
  template <class T>
  Task<Ref<T>> AsyncGetContent(std::string /*packName*/) {
    co_return Ref<T>();
  }
};
REGISTER_STATE_CONTROLLER(Controller_Custom_Content);
