#include "app/program.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "app/line_reader.h"
#include "app/run_record.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/random.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "cooking/state/core/configs.h"
#include "engine/content/content_check.h"
#include "engine/driver/script.h"
#include "engine/render/display.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scenes.h"
#include "framework/log/log_utility.h"
#include "platform/crash_points.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/store_kit.h"
#include "services/connect.h"

namespace {

constexpr double HeadlessFrameSeconds = 1.0 / 60;
constexpr int PausedFrameRate = 10;

volatile std::sig_atomic_t interrupted = 0;

/// An interrupt quits as closing the window does, so that the game saves. A second one ends a game that hangs.
void QuitOnInterrupt() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    std::signal(signal, [](int received) {
      interrupted = 1;
      std::signal(received, SIG_DFL);
    });
  }
  // Whoever reads the answers may leave before the game has saved.
  std::signal(SIGPIPE, SIG_IGN);
}

bool ShouldQuit() { return interrupted || Application::IsQuitRequested(); }

void PrintLine(std::FILE* stream, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

/// Unwinds a command that is still stepping frames when the game quits. No `std::exception`, so nothing catches it.
struct GameEnded {};

/// Steps frames: at the display's pace in a window, or on a virtual clock without one.
class MainLoop final : public Script::Host {
 public:
  void Play() {
    while (!ShouldQuit()) RunFrame();
  }

  ExitStatus PlayScript(LineReader& lines, std::string_view name) {
    for (int number = 1; WaitForLine(lines); ++number) {
      const std::optional<std::string> line = lines.Next();
      if (!line) break;
      try {
        Script::Execute(*this, *line);
      } catch (const GameEnded&) {
        Console::Warning(Format("{0}:{1}: the game quit before the script ended", name, number));
      } catch (const std::exception& error) {
        PrintLine(stderr, Format("{0}:{1}: {2}: {3}", name, number, Strings::Trim(*line), error.what()));
        return ExitStatus::Failure;
      }
    }
    return ExitStatus::Success;
  }

 private:
  float StepFrame() override {
    if (ShouldQuit()) throw GameEnded();
    const double seconds = RunFrame();
    Global<RunRecord>().AddFrame(FrameLoop::LastLogicMilliseconds());
    return seconds;
  }

  void Print(std::string_view line) override { PrintLine(stdout, line); }

  /// A window stays alive between commands; without one, time stands still.
  bool WaitForLine(LineReader& lines) {
    while (!ShouldQuit()) {
      if (lines.Wait(Application::IsHeadless() ? 100 : 0)) return true;
      if (!Application::IsHeadless()) RunFrame();
    }
    return false;
  }

  double RunFrame() {
    // A real server answers in real time, which virtual frames would otherwise outrun.
    if (Application::IsHeadless() && HttpClient::Current().IsWaitingForNetwork()) {
      std::this_thread::sleep_for(std::chrono::duration<double>(HeadlessFrameSeconds));
    }
    const double seconds = Application::IsHeadless() ? HeadlessFrameSeconds : WaitForNextFrame();
    if (Clock::IsVirtual()) {
      // Whole ticks of the running sum, so that sixty frames make exactly a second.
      _elapsed += seconds;
      const TimeSpan total(std::llround(_elapsed * TimeSpan::TicksPerSecond));
      Clock::Advance(total - std::exchange(_clockAdvanced, total));
    }
    FrameLoop::Step(seconds);
    return seconds;
  }

  double WaitForNextFrame() {
    const int rate = Application::IsPaused() ? PausedFrameRate : Application::TargetFrameRate();
    // Waking a little early leaves the last word to the display's own refresh, where it waits for one.
    const double early = Display::VSyncCount() > 0 ? 0.0005 : 0;
    const double period = rate > 0 ? 1.0 / rate - early : 0;
    const double spent = (Clock::Monotonic() - _lastFrame).TotalSeconds();
    if (spent < period) std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
    const TimeSpan now = Clock::Monotonic();
    return (now - std::exchange(_lastFrame, now)).TotalSeconds();
  }

  TimeSpan _lastFrame = Clock::Monotonic();
  TimeSpan _clockAdvanced;
  double _elapsed = 0;
};

void Configure(const Options& options) {
  LaunchSettings& settings = Application::Settings();
  if (!options.ContentRoot.empty()) settings.ContentRoot = options.ContentRoot;
  settings.Services = options.Services;
  settings.Headless = options.Headless || options.CheckContent;
  settings.Scripted = !options.Script.empty();
  settings.Seed = options.Seed ? *options.Seed : std::random_device()();
  Random::Seed(settings.Seed);
  if (options.StartTime || settings.Headless) Clock::Set(options.StartTime.value_or(Clock::UtcNow()));
  // The one switch behind every tester's tool; no build has it on by itself.
  Configs::Current().EnableDebugGUI = options.Debug;
}

ExitStatus CheckContent() {
  const ContentReport report = ContentCheck::RunAll();
  for (const std::string& fault : report.Faults()) PrintLine(stderr, fault);
  PrintLine(stdout, Format("Content: {0} checks, {1} faults", report.Checked(), report.Faults().size()));
  return report.Faults().empty() ? ExitStatus::Success : ExitStatus::Failure;
}

void Boot(const Options& options) {
  DataFolder::Open(options.DataFolder);
  ConnectServices(options.Services);
  // Only the main thread can start the log, and a worker may be the first with something to say.
  LogUtility::Handler();
  if (!options.Headless) {
    Display::OpenWindow("Vorabell", options.Size);
  } else if (options.Size) {
    Display::OpenHeadless(*options.Size);
  }
  QuitOnInterrupt();
  // A desktop opens the game with a link of its own on the command line.
  if (!options.Link.empty()) Device::Current().ReceiveDeepLink(options.Link);
  if (!options.RedeemPlayPoints.empty()) StoreKit::Current().RedeemPlayPointsAtStart(options.RedeemPlayPoints);
  const std::string_view usualScene = Scenes::Exists("StartScene") ? "StartScene" : "Kit";
  Application::Boot(options.Scene.empty() ? usualScene : options.Scene);
}

ExitStatus Play(const Options& options) {
  Boot(options);
  MainLoop().Play();
  Application::Shutdown();
  return ExitStatus::Success;
}

ExitStatus PlayScript(const Options& options) {
  LineReader lines(options.Script);
  const RunRecord& record = Global<RunRecord>();
  Boot(options);
  const ExitStatus status = MainLoop().PlayScript(lines, options.Script == "-" ? "input" : options.Script);
  Application::Shutdown();
  if (status != ExitStatus::Success || record.UnexpectedErrors() == 0) return status;
  PrintLine(stderr, Format("The log holds {0} unexpected errors", record.UnexpectedErrors()));
  return ExitStatus::ErrorsLogged;
}

}  // namespace

ExitStatus RunProgram(const Options& options) {
  ExitStatus status = ExitStatus::Failure;
  if (options.CrashAtWrite > 0 || options.CountWrites) CrashPoints::Start(options.CrashAtWrite, options.CountWrites);
  try {
    Configure(options);
    status = options.CheckContent ? CheckContent() : options.Script.empty() ? Play(options) : PlayScript(options);
  } catch (const std::exception& error) {
    PrintLine(stderr, std::string("vorabell: ") + error.what());
  }
  ResetGlobals();
  // After the last store has been closed, so that every write is in.
  if (options.CountWrites) PrintLine(stdout, Format("writes {0}", CrashPoints::Count()));
  CrashPoints::Stop();
  return status;
}
