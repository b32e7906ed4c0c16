#pragma once

#include <string>

#include "base/delegate.h"
#include "base/unbuilt.h"

class SceneObject;

/// Fetches what the windows of an event city are dressed in.
namespace Helper_Extra_Content_Download {

inline void TryGetContentUI(const std::string& /*city*/, const std::string& /*window*/,
                            const std::string& /*contentName*/, Action<const Ref<SceneObject>&> /*onLoaded*/) {
  UNBUILT("live event maps");
}

}  // namespace Helper_Extra_Content_Download
