#include "platform/uikit/presentation_observer.h"

#include <utility>

namespace uikit {
namespace {

std::function<void(UIViewController*)>& observer() {
    static std::function<void(UIViewController*)> current;
    return current;
}

}  // namespace

void setPresentationObserver(std::function<void(UIViewController*)> observer) {
    uikit::observer() = std::move(observer);
}

void notePresentation(UIViewController* presented) {
    if (auto tell = observer()) tell(presented);  // a copy: the observer may replace itself
}

}  // namespace uikit
