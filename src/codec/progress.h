// The progress hook that the codec calls while it works; it repaints from the caller's fraction.
#pragma once

#include <functional>

namespace pomvale {

// Called with no arguments; the caller reads its own `Progress` fraction. May be empty.
using ProgressHook = std::function<void()>;

}  // namespace pomvale
