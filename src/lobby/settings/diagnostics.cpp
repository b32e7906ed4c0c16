/*
 * Two independent debugging components. One passes its lifecycle callbacks on as single lines to
 * the crash reporter's log; the other searches the tree below its object and writes a text report,
 * which an operation can send to the debug log.
 */
#include "lobby/settings/diagnostics.h"

#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/log/crash_logger.h"
#include "framework/log/debug.h"

REGISTER_COMPONENT(FirebaseLogger);
REGISTER_COMPONENT(FindMissingsUtils);

namespace {

void Breadcrumb(const std::string& line) { CrashlyticsPlugin::Current().Log(line); }

// A renderer counts only while it is active and enabled, so one that is switched off during the
// call is left out even without a sprite. Bare object names are listed, one to a line, so
// namesakes look alike.
template <class T>
void AppendMissing(const Component& root, std::string& report) {
  for (const Ref<T>& renderer : root.GetComponentsInChildren<T>()) {
    if (renderer->IsActiveAndEnabled() && !renderer->GetSprite()) report += renderer->GetObject().Name() + "\n";
  }
}

}  // namespace

void FirebaseLogger::OnWake() { Breadcrumb("Awaked"); }
void FirebaseLogger::OnEnable() { Breadcrumb("OnEnabled"); }
void FirebaseLogger::OnDisable() { Breadcrumb("OnDisabled"); }
void FirebaseLogger::OnDestroy() { Breadcrumb("OnDestroyed"); }
void FirebaseLogger::OnApplicationPause(bool paused) {
  Breadcrumb(std::string("OnApplicationPause: ") + (paused ? "True" : "False"));
}
void FirebaseLogger::OnApplicationQuit() { Breadcrumb("OnApplicationQuit"); }

void FindMissingsUtils::DescribeOperations(Operations& op) { op("LogMissing", &FindMissingsUtils::LogMissing); }

// Both headings are written even when nothing is found, so a heading with no names under it means
// none of that type lacks a sprite.
std::string FindMissingsUtils::FindMissingObj() const {
  std::string report = "1. SpriteRenderer - \n";
  AppendMissing<SpriteRenderer>(*this, report);
  report += "\n2. Image - \n";
  AppendMissing<Image>(*this, report);
  return report;
}

void FindMissingsUtils::LogMissing() { Debug::LogAll(FindMissingObj()); }
