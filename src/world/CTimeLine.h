#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ResourceSlots.h"
#include "world/CObject.h"

namespace tessaly::world {

// A list of moments: at step `step` of the time line the moment's event runs. The steps stay
// strictly ascending.
class CTimeLine {
 public:
  struct Moment {
    std::int32_t step = 0;
    std::shared_ptr<CEvent> event;  // shared: a moment may change while it runs
  };

  std::int32_t count() const { return static_cast<std::int32_t>(moments_.size()); }
  const Moment& moment(std::int32_t k) const { return moments_[static_cast<std::size_t>(k)]; }
  Moment& moment(std::int32_t k) { return moments_[static_cast<std::size_t>(k)]; }

  // -1 without moments; count() when every step lies below p; else the first k with p <= step.
  std::int32_t firstAtOrAfter(double p) const;
  // -1 without moments or when the first step lies above p; else the last k with step <= p.
  std::int32_t lastAtOrBefore(double p) const;
  // The moment at `step`, inserted with an empty event when there is none.
  Moment& addMoment(std::int32_t step);
  void clearMoment(std::int32_t step);
  void clear() { moments_.clear(); }

 private:
  std::vector<Moment> moments_;
};

// The time lines by index. A slot may be empty.
class TimeLineTable : public base::ResourceSlots<CTimeLine> {
 public:
  // `names` are the time line names among the other resource names.
  explicit TimeLineTable(std::vector<std::string>& names) : ResourceSlots(names, "__newtimeline") {}
  // A new empty time line named "__newtimeline" + index.
  std::int32_t add() { return ResourceSlots::add(CTimeLine()); }
  // Empties the slot and forgets the name.
  bool remove(std::int64_t index) { return discard(index); }
};

}  // namespace tessaly::world
