#pragma once
// What the appearance steps add to the person-like steps.
namespace sim {

// After a long press on the input box: whether the emoji board opened, and the tab it shows.
void reportEmojiBoard();

}  // namespace sim
