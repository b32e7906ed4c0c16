/*
 * Turns a row's distance from the top of the list's content into the 0-to-1 position of a vertical
 * scroll view.
 */
#include "lobby/ui/widgets/scroll_to_row.h"

#include "base/math.h"
#include "engine/scene/transform.h"
#include "engine/ui/scroll_view.h"

float ScrollPositionOfRowTop(ScrollView& scroll, Transform& item) {
  const float travel = scroll.Travel(Axis::Vertical);
  // Content that fits the view has nothing to scroll, and dividing by its travel would be
  // meaningless.
  if (travel <= 0) return 1;
  Transform& content = scroll.Content();
  // Measured in the content's own units, whatever the canvas's scale.
  const float unit = content.LocalToWorld({0, 1, 0}).y - content.LocalToWorld({0, 0, 0}).y;
  if (unit == 0) return 1;
  const float contentTop = content.LocalToWorld({0, content.LocalRect().Max().y, 0}).y;
  const float rowTop = item.LocalToWorld({0, item.LocalRect().Max().y, 0}).y;
  // With a travel of 600, a row 150 below the top gives 1 - 0.25 = 0.75. Rows more than 600 down
  // clamp to 0, the bottom.
  return 1 - Math::Clamp((contentTop - rowTop) / unit / travel, 0.f, 1.f);
}
