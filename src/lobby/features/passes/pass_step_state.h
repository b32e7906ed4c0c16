#pragma once

/// Pass step states for the views, shared by every pass.
enum class SeasonPassStepState { Lock = 0, Unlock = 1, CurrentPossibleUnlock = 2, CurrentLock = 3 };
/// How a pass popup opens: after the pass ended with rewards left, after a purchase, or already bought.
enum class SeasonStepGuideViewType { None = 0, AfterEvent = 1, AfterPurchase = 2, AlreadyPurchased = 3 };
