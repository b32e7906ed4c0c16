#pragma once

#include <thread>

namespace detail {
inline const std::thread::id MainThread = std::this_thread::get_id();
}

/// Whether the caller may touch a `Ref` or a `Global`.
inline bool IsMainThread() { return std::this_thread::get_id() == detail::MainThread; }
