#pragma once
#include <functional>

namespace dispatch {

using Block = std::function<void()>;

}  // namespace dispatch
