/*
 * Runs the panel that shows download progress, and keeps the list of tags that load as one
 * sequence. An enabled panel listens to the loader: a start sets the size to show, progress moves
 * the bar, and an end takes the tag off the sequence or offers a retry after an error. The
 * sequence is global, so the static methods work without a panel. While the blocking tutorial runs
 * the bars stay hidden, and an error waits until it is over.
 */
#include "cooking/delivery/content_loading.h"

#include <algorithm>

#include "base/format.h"
#include "base/math.h"
#include "base/singleton.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/features.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/tutorial_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Content_Loading);

namespace {

// The sequence belongs to the class: it outlives panels and scenes until its last tag ends.
struct Sequence {
  // The tags that have not ended yet; an empty list means that no sequence is running.
  std::vector<NetBundleTags> Tags;
  // The number of tags at the start, kept because `Tags` shrinks.
  int Count = 0;
  // In bytes. A download outside a sequence stores its size here too.
  uint64_t DownloadSize = 0;
};

IBundlesLoader& Loader() { return Context_Cooking::Instance().BundleLoader(); }

uint64_t SizeOf(const std::vector<NetBundleTags>& tags) {
  uint64_t size = 0;
  for (const NetBundleTags tag : tags) size += Loader().GetTagSize(tag, true);
  return size;
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsShown(const Ref<SceneObject>& object) { return object && object->IsActiveInHierarchy(); }

}  // namespace

void Content_Loading::Describe(Fields& f) {
  f("Progress", Progress);
  f("MultiProgress", MultiProgress);
  f("NetworkError", NetworkError);
  f("ProgressImage", ProgressImage);
  f("ProgressText", ProgressText);
  f("SizeText", SizeText);
  f("CityMapPosition", CityMapPosition);
}

void Content_Loading::DescribeOperations(Operations& op) { op("OnButtonReload", &Content_Loading::OnButtonReload); }

// Gives an empty reference when no panel is listed, so callers have to test it.
Ref<Content_Loading> Content_Loading::Current() {
  const auto& all = Instances();
  return all.empty() ? Ref<Content_Loading>() : all.front();
}

bool Content_Loading::IsSequenceLoading() { return !Global<Sequence>().Tags.empty(); }

// Replaces a sequence that is still running. An empty list starts none, since IsSequenceLoading
// looks at the tags that are left.
void Content_Loading::InitSequenceLoad(const std::vector<NetBundleTags>& tags) {
  Sequence& sequence = Global<Sequence>();
  sequence.Tags = tags;
  sequence.Count = static_cast<int>(tags.size());
  sequence.DownloadSize = SizeOf(tags);
}

void Content_Loading::EndSequenceLoad() { Global<Sequence>() = {}; }

// With one of four tags done and the next half loaded, this is 1/4 + 0.5/4 = 0.375. `partCount`
// must not be 0; OnProgress calls this only while tags are left, when the count is at least 1.
float Content_Loading::CalculateSequenceProgress(float curProgress, int curPartIndex, int partCount) {
  return static_cast<float>(curPartIndex) / static_cast<float>(partCount) + curProgress / static_cast<float>(partCount);
}

bool Content_Loading::IsActualActive() const { return IsShown(Progress) || IsShown(MultiProgress); }

bool Content_Loading::IsCanShowProgress() const {
  const auto& tutorials = Controller_Tutorial::Instance();
  // Without a tutorial controller nothing blocks the panel.
  return !tutorials || tutorials->CurTutorialName() != BlockingTutorial;
}

void Content_Loading::Setup() {
  if (!IsCanShowProgress()) {
    SetShown(Progress, false);
    SetShown(MultiProgress, false);
    return;
  }
  // Between two tags of a sequence the loader may be idle, so its state is not asked and the bar
  // stays on.
  if (IsSequenceLoading()) return SetShown(Progress, true);
  const bool downloading = Loader().IsDownloadingAnyTags(true);
  // `_started` keeps the bar visible when a start has been announced but the loader does not
  // report a download yet. The fill is then set to 0, so that it does not show the value of an
  // earlier download.
  SetShown(Progress, downloading || _started);
  SetupPosition();
  if (_started && !downloading) SetupProgress(0);
  SetShown(MultiProgress, Loader().GetDownloadingTagCount(true) > 1);
}

void Content_Loading::SetupProgress(float progress) {
  if (ProgressImage) ProgressImage->SetFillAmount(progress);
  if (ProgressText) ProgressText->SetText(Format("{0}%", Math::RoundToInt(static_cast<double>(progress) * 100)));
  if (!SizeText) return;
  const double megabytes = static_cast<double>(Global<Sequence>().DownloadSize) / 1024 / 1024;
  // Scaling by 100 around the rounding keeps two decimals: 10,000,000 bytes are shown as 9.54.
  SizeText->SetText(Features::ShowDownloadSize() ? Format("({0} Mb)", Math::Round(megabytes * 100) / 100) : "");
}

void Content_Loading::SetupPosition() {
  // On a town's map the panel sits in the top bar, beside the counters; elsewhere where the screen put it.
  IMapHandler* map = MapHandler::Active();
  if (!map || map->SceneType() == SceneTypes::WorldMap) return;
  Transform& rect = GetTransform();
  // Both anchors sit at the top centre of the parent, so CityMapPosition is an offset from that
  // point.
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition(CityMapPosition);
}

// Only remembers what to fetch again; the download restarts in OnButtonReload.
void Content_Loading::SetupResume(NetBundleTags bundleTag) {
  _currentTag = bundleTag;
  _canResume = true;
}

void Content_Loading::OnButtonReload() {
  if (!_canResume) return;
  Loader().DownloadTag(_currentTag);
  // One failure allows one retry: further taps do nothing until another error sets the flag again.
  _canResume = false;
  Setup();
}

void Content_Loading::DoShake() {
  // An earlier shake is ended first, so that the new one does not take a scale caught in mid-shake
  // as its resting size.
  Tween::KillOn(&GetTransform(), true);
  Tween::ShakeScale(GetTransform(), 0.2f, 0.5f, {.Vibrato = 10, .Randomness = 90}).SetOwner(&GetTransform());
}

void Content_Loading::OnStart() {
  // SizeText is left out of this check because the panel works without it, and its uses test it.
  if (!Progress || !MultiProgress || !NetworkError || !ProgressImage || !ProgressText) {
    Log::TraceError(Tag_Cooking_Log::UI, "Content_Loading. Wrong description!");
  }
  if (SizeText) SizeText->SetText("");
  Setup();
}

// A panel that was hidden and shown again follows the loader anew, so it listens whenever it is enabled.
void Content_Loading::OnEnable() {
  Holder_Instances::OnEnable();
  Subscribe();
}

void Content_Loading::OnDisable() {
  Holder_Instances::OnDisable();
  Unsubscribe();
}

void Content_Loading::Subscribe() {
  EventManager::Subscribe(this, &Content_Loading::OnStarted);
  EventManager::Subscribe(this, &Content_Loading::OnProgress);
  EventManager::Subscribe(this, &Content_Loading::OnFinish);
}

void Content_Loading::Unsubscribe() {
  EventManager::Unsubscribe(this, &Content_Loading::OnStarted);
  EventManager::Unsubscribe(this, &Content_Loading::OnProgress);
  EventManager::Unsubscribe(this, &Content_Loading::OnFinish);
  // Subscribe does not add this one: OnFinish does, when an error arrives during the blocking
  // tutorial.
  EventManager::Unsubscribe(this, &Content_Loading::OnTutorialFinish);
}

void Content_Loading::OnStarted(const Loading_Started<NetBundleTags>& e) {
  _started = true;
  // Within a sequence the label keeps the total from InitSequenceLoad, not the size of the tags
  // that have just started.
  if (!IsSequenceLoading()) Global<Sequence>().DownloadSize = SizeOf(e.Tags);
  Setup();
}

void Content_Loading::OnProgress(const Loading_TagProgressChange<NetBundleTags>& e) {
  // Progress shows that the connection works again, so the error goes.
  if (IsShown(NetworkError)) NetworkError->SetActive(false);
  Setup();
  const Sequence& sequence = Global<Sequence>();
  const int left = static_cast<int>(sequence.Tags.size());
  SetupProgress(IsSequenceLoading() ? CalculateSequenceProgress(e.Progress, sequence.Count - left, sequence.Count)
                                    : e.Progress);
}

void Content_Loading::OnFinish(const Loading_TagFinish<NetBundleTags>& e) {
  // Cleared before Setup, which would otherwise keep the bar on with nothing downloading.
  _started = false;
  Setup();
  if (!e.Error.empty()) {
    // This has to follow Setup, which can switch the bars back on, as it does for a running
    // sequence.
    SetShown(Progress, false);
    SetShown(MultiProgress, false);
    if (IsCanShowProgress()) {
      SetShown(NetworkError, true);
      SetupResume(e.Tag);
    } else {
      // The tag is stored now, but `_canResume` is left for OnTutorialFinish to set, together with
      // showing the error.
      _currentTag = e.Tag;
      EventManager::Subscribe(this, &Content_Loading::OnTutorialFinish);
    }
  }
  if (!IsSequenceLoading()) return;
  Sequence& sequence = Global<Sequence>();
  // A failed tag counts as finished for the sequence.
  if (const auto found = std::ranges::find(sequence.Tags, e.Tag); found != sequence.Tags.end()) {
    sequence.Tags.erase(found);
  }
  if (sequence.Tags.empty()) {
    EndSequenceLoad();
    // The first Setup still counted this tag and left the bar on; with the sequence ended, this
    // one can hide it.
    Setup();
  }
}

void Content_Loading::OnTutorialFinish(const Tutorial_Finish& e) {
  // The end of another tutorial changes nothing, and the panel goes on waiting.
  if (e.TutorialName != BlockingTutorial) return;
  EventManager::Unsubscribe(this, &Content_Loading::OnTutorialFinish);
  SetShown(NetworkError, true);
  _canResume = true;
}
