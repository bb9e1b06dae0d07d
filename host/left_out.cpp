#include "host/left_out.h"

#include <mutex>
#include <optional>
#include <stdexcept>

namespace host {
namespace {

std::mutex fixing;
std::optional<LeftOut> fixed;

}  // namespace

void fixLeftOut(const LeftOut& wanted) {
    std::lock_guard lock(fixing);
    if (!fixed) {
        fixed = LeftOut{wanted.classes, wanted.selectors, {}};
        return;
    }
    if (fixed->classes != wanted.classes || fixed->selectors != wanted.selectors)
        throw std::logic_error(
            "this process's host classes were defined lacking other classes or selectors; "
            "start a host that lacks different ones in a process of its own");
}

const LeftOut& leftOut() {
    static const LeftOut nothing;
    std::lock_guard lock(fixing);
    return fixed ? *fixed : nothing;
}

}  // namespace host
