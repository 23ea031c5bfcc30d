/*
 * Keeps a time line's moments in a vector sorted by step. addMoment inserts before the first step
 * not below the new one, or reuses an equal step, so steps stay strictly ascending. Both lookups
 * depend on that order.
 */
#include "world/CTimeLine.h"

#include <algorithm>
#include <utility>

namespace tessaly::world {

// The steps are sorted, so both lookups are binary searches: they run for every instance with a
// time line in every step.
std::int32_t CTimeLine::firstAtOrAfter(double p) const {
  if (moments_.empty()) return -1;
  const auto it =
      std::partition_point(moments_.begin(), moments_.end(), [p](const Moment& m) { return m.step < p; });
  return static_cast<std::int32_t>(it - moments_.begin());
}

std::int32_t CTimeLine::lastAtOrBefore(double p) const {
  // With steps 10, 20, 30 and p = 25 the partition point is 2, giving k = 1 (step 20); p = 5 is
  // caught here as -1.
  if (moments_.empty() || moments_.front().step > p) return -1;
  const auto it =
      std::partition_point(moments_.begin(), moments_.end(), [p](const Moment& m) { return m.step <= p; });
  return static_cast<std::int32_t>(it - moments_.begin()) - 1;
}

CTimeLine::Moment& CTimeLine::addMoment(std::int32_t step) {
  const auto it =
      std::find_if(moments_.begin(), moments_.end(), [step](const Moment& m) { return m.step >= step; });
  // An existing moment is returned with its event kept, so adding a step twice creates no
  // duplicate.
  if (it != moments_.end() && it->step == step) return *it;
  return *moments_.insert(it, Moment{step, std::make_shared<CEvent>()});
}

void CTimeLine::clearMoment(std::int32_t step) {
  const auto it =
      std::find_if(moments_.begin(), moments_.end(), [step](const Moment& m) { return m.step == step; });
  if (it != moments_.end()) moments_.erase(it);
}

}  // namespace tessaly::world
