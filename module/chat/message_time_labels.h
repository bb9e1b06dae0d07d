#pragma once
// Message time labels: a small label with each message's time beside its bubble or under its avatar.
namespace zn {

void installMessageTimeLabels();

}  // namespace zn
