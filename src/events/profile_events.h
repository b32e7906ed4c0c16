#pragma once

/// Published when a profile becomes the current one.
struct UserDataInitialized {};
