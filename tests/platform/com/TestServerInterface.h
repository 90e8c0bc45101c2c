#pragma once
// The interface of the tests' server class.

namespace vq::comtest {

inline constexpr const char* kCounterClsid = "{6C1B1A52-3F0E-4C7B-9B7A-0D5E2A3C4B11}";

class CounterInterface {
public:
    static constexpr const char* IID = "{0A4F2E61-77C1-4E0B-8A39-5B2C9D8E7F20}";
    virtual ~CounterInterface() = default;
    virtual int next() = 0;
    virtual int alive() const = 0;
};

}  // namespace vq::comtest
