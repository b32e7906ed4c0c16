/*
 * Defines the errors of finding, loading and caching windows. Each constructor formats its whole
 * message at once, so the string views passed in need to live only for that call.
 */
#pragma once

#include <string>

#include "base/format.h"
#include "cooking/ui/windows/setup_window_content.h"
#include "framework/exceptions.h"

struct Exception_Window_Bundle_Not_Ready : WrapperException {
  Exception_Window_Bundle_Not_Ready(const std::string& bundle, WindowContentType type, std::string_view city,
                                    std::string_view asset)
      : WrapperException(Format("Bundle '{0}' is not yet ready for type: '{1}', cityName: '{2}', assetName: '{3}'.",
                                bundle, type, city, asset)),
        BundleName(bundle) {}

  /* A copy kept apart from the message, so that a handler can tell which bundle was not ready
     without parsing text. */
  std::string BundleName;
};

/* Hands the cause on to the base as the inner exception; the message itself names only the window. */
struct Exception_Window_Cache : WrapperException {
  Exception_Window_Cache(std::string_view window, const std::exception& inner)
      : WrapperException(Format("Failed to cache window: '{0}'", window), inner) {}
};

/* For content rather than a window's template. `WinWindow` with parameter `Diner` starts the
   message as "Window content not found: 'WinWindow', 'Diner'". */
struct Exception_Window_Content_Info_Not_Found : WrapperException {
  Exception_Window_Content_Info_Not_Found(std::string_view name, std::string_view parameter, std::string_view city)
      : WrapperException(Format("Window content not found: '{0}', '{1}', {2}.", name, parameter, city)) {}
};

struct Exception_Window_Info_Not_Found : WrapperException {
  explicit Exception_Window_Info_Not_Found(std::string_view window)
      : WrapperException(Format("Window not found: '{0}'.", window)) {}
};

struct Exception_Window_Load : WrapperException {
  Exception_Window_Load(std::string_view window, const std::exception& inner)
      : WrapperException(Format("Failed to load window: '{0}'", window), inner) {}
};
