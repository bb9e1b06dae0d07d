#pragma once
// The C++ peer of a message send: a virtual call whose target the caller's compiler cannot see,
// so it is not devirtualised away.
struct Shape {
    virtual ~Shape() = default;
    virtual long area(long side) const = 0;
};
Shape* makeSquare();
