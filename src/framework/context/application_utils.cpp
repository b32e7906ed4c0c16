/*
 * Answers two questions about the running program by asking the engine's application and device
 * classes.
 */
#include "framework/context/application_utils.h"

#include "engine/scene/application.h"
#include "platform/device.h"

bool ApplicationUtils::IsPlaying(bool /*fallback*/) { return !Application::IsQuitting(); }

std::string PlatformDetector::GetPlatform() { return Device::Current().PlatformName(); }
