#include "bench/virtual_peer.h"

namespace {
struct Square : Shape {
    long area(long side) const override { return side * side; }
};
}  // namespace

Shape* makeSquare() {
    static Square square;
    return &square;
}
