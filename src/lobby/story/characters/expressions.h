#pragma once

#include <optional>
#include <string_view>

#include "base/enum.h"

/// How a speaker looks: by hundreds a costume (none, Halloween, dressed, Christmas, second Christmas, spring), and
/// within it 0 idle, 1 positive, 2 negative, 3 shock, 4 angry, 9 and up second forms. Dialogue tables name them.
NAMED_ENUM(DialogueExpressionType, IDLE = 0, FIRSTMAGGIE_IDLE = 0, POSITIVE = 1, FIRSTMAGGIE_POSITIVE = 1, NEGATIVE = 2,
           FIRSTMAGGIE_NEGATIVE = 2, SHOCK = 3, FIRSTMAGGIE_SHOCK = 3, ANGRY = 4, FIRSTMAGGIE_ANGRY = 4, PHONE = 5,
           THINKING = 6, SURPRISE = 7, SHY = 8, IDLE2 = 9, NEGATIVE2 = 19, FIRSTMAGGIE_NEGATIVE2 = 19, SHOCK2 = 29,
           FIRSTMAGGIE_SHOCK2 = 29, POSITIVE2 = 39, HALLOWEEN_IDLE = 100, HALLOWEEN_POSITIVE = 101,
           HALLOWEEN_NEGATIVE = 102, HALLOWEEN_SHOCK = 103, HALLOWEEN_IDLE2 = 109, DRESSED_IDLE = 200,
           DRESSED_POSITIVE = 201, DRESSED_NEGATIVE = 202, DRESSED_SHOCK = 203, DRESSED_ANGRY = 204, XMAS_IDLE = 300,
           XMAS_POSITIVE = 301, XMAS_NEGATIVE2 = 319, XMAS2_IDLE = 400, XMAS2_POSITIVE = 401, SPRING_IDLE = 500,
           SPRING_POSITIVE = 501, SPRING_NEGATIVE = 502, SPRING_SHOCK = 503, SPRING_IDLE2 = 509);

/// The gestures of a character on the map.
NAMED_ENUM(AnimationTriggerType, Afraid = 10, Broom = 20, Clap = 30, Cry = 40, Hammering = 50, Jumping = 60,
           LookAround = 70, ScissoringDown = 71, ScissoringUp = 80, Stretch = 90, Surprise_A = 100, WaterPot = 110,
           Worry = 120, Talk_A = 130);

/// By name, with case, or by its number.
std::optional<DialogueExpressionType> ParseDialogueExpression(std::string_view text);
