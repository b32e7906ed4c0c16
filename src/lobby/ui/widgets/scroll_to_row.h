#pragma once

class ScrollView;
class Transform;

/// The vertical position (1 at the top) that puts the top of `item`, a row of the list, at the top of the view.
float ScrollPositionOfRowTop(ScrollView& scroll, Transform& item);
