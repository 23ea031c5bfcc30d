#include "graphics/DeferredDevice.h"

#include <utility>

namespace tessaly::graphics {

namespace {
// A game that keeps changing state without ever drawing gets its device anyway rather than an
// ever longer list.
constexpr std::size_t kMostPending = 256;
}  // namespace

DeferredDevice::DeferredDevice(Factory make) : make_(std::move(make)) {}

void DeferredDevice::defer(Call call) {
  if (!device_ && pending_.size() < kMostPending) {
    pending_.push_back(std::move(call));
    return;
  }
  call(real());
}

Device& DeferredDevice::real() const {
  if (!device_) {
    device_ = make_();
    std::vector<Call> calls = std::move(pending_);
    pending_.clear();
    for (const Call& call : calls) call(*device_);
  }
  return *device_;
}

}  // namespace tessaly::graphics
