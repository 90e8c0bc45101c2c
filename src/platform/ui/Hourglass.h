#pragma once
// The busy pointer over the whole program, shown for the life of a scope and restored on every
// way out of it, errors included.

namespace vq::ui {

class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// How many hourglasses are up (tests check that none is left behind).
int hourglassDepth();

}  // namespace vq::ui
