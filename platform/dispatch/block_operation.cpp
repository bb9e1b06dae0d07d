#include "platform/dispatch/block_operation.h"

#include <stdexcept>

namespace dispatch {

BlockOperation::BlockOperation(Block work) : work_(std::move(work)) {
    if (!work_)
        throw std::invalid_argument("dispatch: a block operation needs a block to run, got an empty one");
}

void BlockOperation::main() {
    work_();
}

}  // namespace dispatch
