#pragma once

#include <string>

/// The system's own short toast, which shows in any scene.
namespace ToastUtils {

void Show(const std::string& toastText);

}  // namespace ToastUtils
