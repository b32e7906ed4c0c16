/*
 * Steps the frame loop by a fixed 1/60 s until a task ends, and throws after 30,000 frames.
 */
#include "support/fake_http.h"

#include <unistd.h>

#include "engine/scene/frame_loop.h"

void RunUntilCompleted(const AnyTask& task) {
  constexpr int MaxFrames = 30'000;
  for (int frame = 0; task.IsRunning(); ++frame) {
    if (frame == MaxFrames) throw TimeoutException("The task does not end.");
    if (HttpClient::Current().IsWaitingForNetwork()) usleep(1000);
    FrameLoop::Step(1.f / 60);
  }
}
