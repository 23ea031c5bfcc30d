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
  if (moments_.empty() || moments_.front().step > p) return -1;
  const auto it =
      std::partition_point(moments_.begin(), moments_.end(), [p](const Moment& m) { return m.step <= p; });
  return static_cast<std::int32_t>(it - moments_.begin()) - 1;
}

CTimeLine::Moment& CTimeLine::addMoment(std::int32_t step) {
  const auto it =
      std::find_if(moments_.begin(), moments_.end(), [step](const Moment& m) { return m.step >= step; });
  if (it != moments_.end() && it->step == step) return *it;
  return *moments_.insert(it, Moment{step, std::make_shared<CEvent>()});
}

void CTimeLine::clearMoment(std::int32_t step) {
  const auto it =
      std::find_if(moments_.begin(), moments_.end(), [step](const Moment& m) { return m.step == step; });
  if (it != moments_.end()) moments_.erase(it);
}

void TimeLineTable::clear() {
  timeLines_.clear();
  names_.clear();
}

void TimeLineTable::set(std::int32_t index, std::string name, std::unique_ptr<CTimeLine> timeLine) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (i >= timeLines_.size()) {
    timeLines_.resize(i + 1);
    names_.resize(i + 1);
  }
  timeLines_[i] = std::move(timeLine);
  names_[i] = std::move(name);
}

const CTimeLine* TimeLineTable::get(std::int32_t index) const {
  if (index < 0 || index >= count()) return nullptr;
  return timeLines_[static_cast<std::size_t>(index)].get();
}

CTimeLine* TimeLineTable::get(std::int32_t index) {
  return const_cast<CTimeLine*>(std::as_const(*this).get(index));
}

std::string TimeLineTable::name(std::int32_t index) const {
  return exists(index) ? names_[static_cast<std::size_t>(index)] : std::string("<undefined>");
}

std::int32_t TimeLineTable::add() {
  const std::int32_t index = count();
  set(index, "__newtimeline" + std::to_string(index), std::make_unique<CTimeLine>());
  return index;
}

bool TimeLineTable::remove(std::int32_t index) {
  if (!exists(index)) return false;
  timeLines_[static_cast<std::size_t>(index)].reset();
  names_[static_cast<std::size_t>(index)].clear();
  return true;
}

}  // namespace tessaly::world
