#include "platform/uikit/transaction.h"

#include <vector>

namespace {

// One stack per thread, as the platform keeps a transaction per thread; each entry is its actions flag.
thread_local std::vector<bool> openTransactions;

void beginTransaction(objc::Object*, objc::SEL) {
    openTransactions.push_back(!openTransactions.empty() && openTransactions.back());
}
void commitTransaction(objc::Object*, objc::SEL) {
    if (!openTransactions.empty()) openTransactions.pop_back();
}
void setActionsOff(objc::Object*, objc::SEL, bool off) {
    if (!openTransactions.empty()) openTransactions.back() = off;
}
bool actionsOff(objc::Object*, objc::SEL) {
    return !openTransactions.empty() && openTransactions.back();
}

}  // namespace

objc::Class CATransaction::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<CATransaction>("CATransaction", objc::rootClass())
                                       .classMethod("begin", beginTransaction)
                                       .classMethod("commit", commitTransaction)
                                       .classMethod("setDisableActions:", setActionsOff)
                                       .classMethod("disableActions", actionsOff)
                                       .get();
    return cls;
}

int CATransaction::depth() {
    return static_cast<int>(openTransactions.size());
}

namespace {
[[maybe_unused]] const objc::Class registered = CATransaction::staticClass();
}  // namespace
