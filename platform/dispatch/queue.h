#pragma once
#include "platform/dispatch/block.h"

namespace dispatch {

// Where blocks run: the main queue or the global background queue. Queues live for the process.
class Queue {
public:
    virtual ~Queue() = default;

    void async(Block work);
    // Runs `work` on this queue once the platform clock has moved on by `seconds`.
    void after(double seconds, Block work);

protected:
    virtual void enqueue(Block work) = 0;
};

}  // namespace dispatch
