#pragma once

#include "base/enum.h"

/// The states of a customer, from walking in to being gone (`Off`).
NAMED_ENUM(VisitorStateTypes, In, Out, Off, Wait, Pleased, Surprised, Angry);
/// What a customer's state machine is told.
NAMED_ENUM(VisitorEventTypes, TakeOrder);
