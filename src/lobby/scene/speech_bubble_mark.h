#pragma once

#include <string>

#include "base/delegate.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "lobby/story/text_writer.h"

class Text;

/// A pooled speech bubble over the map: it types a text, stays a while, and goes back to the lobby's pool.
class SpeechBubbleMark final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Types `text` at the dialogues' speed, then stays `leftTime` seconds. An empty text types nothing and the bubble
  /// stays until something else hands it back.
  void SetText(const std::string& text, float leftTime, Action<> onComplete = {});
  /// Shows `text` whole at once, then stays `leftTime` seconds.
  void SetText_Force(const std::string& text, float leftTime, Action<> onComplete = {});

 private:
  Task<> HandBackLater(float seconds, Action<> onComplete);

  Ref<::Text> Text_Speech;
  TextWriter _textWriter;
  /// Each text starts a wait of its own; only the latest one hands the bubble back, so that an earlier one cannot
  /// take away the bubble the pool has since given out again.
  int _shown = 0;
};
