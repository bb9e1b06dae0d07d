#pragma once
#include "platform/dispatch/block.h"
#include "platform/dispatch/operation.h"

namespace dispatch {

// An operation whose work is a block.
class BlockOperation : public Operation {
public:
    explicit BlockOperation(Block work);

    void main() override;

private:
    Block work_;
};

}  // namespace dispatch
