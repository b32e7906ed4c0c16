#pragma once

/// Published once the Facebook kit has started.
struct MsgFaceBookInitialized {};
