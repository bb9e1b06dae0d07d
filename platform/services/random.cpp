#include "platform/services/random.h"

#include <mutex>
#include <random>

namespace services {
namespace {

std::mutex lock;
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}

}  // namespace

std::uint32_t randomWord() {
    std::lock_guard guard(lock);
    return static_cast<std::uint32_t>(engine()() >> 32);
}

std::uint32_t randomBelow(std::uint32_t upperBound) {
    if (upperBound < 2) return 0;
    std::lock_guard guard(lock);
    return std::uniform_int_distribution<std::uint32_t>(0, upperBound - 1)(engine());
}

void seedRandom(std::uint64_t seed) {
    std::lock_guard guard(lock);
    engine().seed(seed);
}

}  // namespace services
