#pragma once
#include <cstdint>

namespace tessaly::base {

// The games' random generator: a 32-bit linear congruential sequence. Games that fix the seed
// rely on exactly this sequence.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 0) : seed_(seed) {}
  void setSeed(std::uint32_t seed) { seed_ = seed; }
  std::uint32_t seed() const { return seed_; }

  // In [0, 1).
  double nextReal() { return step() / 4294967296.0; }
  // In [0, k) for k >= 0: the upper half of the 64-bit product of the new seed and k.
  std::uint32_t nextBelow(std::uint32_t k) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(step()) * k) >> 32);
  }

 private:
  std::uint32_t step() { return seed_ = seed_ * 134775813u + 1u; }
  std::uint32_t seed_;
};

}  // namespace tessaly::base
