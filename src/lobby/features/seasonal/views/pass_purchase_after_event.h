#pragma once

/// Set by a pass's after-event guide when it offers the golden ticket; read and cleared by the ticket's popup, which
/// then shows its after-event words and, once bought, reopens the pass on its after-purchase guide.
bool& PassPurchaseAfterEvent();
