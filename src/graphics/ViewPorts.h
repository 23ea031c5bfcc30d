#pragma once
#include <array>
#include <cstdint>

namespace tessaly::graphics {

// Where a view of the room appears in the region; room drawing registers one per visible view
// and the mouse is mapped back through them.
struct ViewPort {
  bool active = false;
  double viewX = 0;
  double viewY = 0;
  double viewWidth = 0;
  double viewHeight = 0;
  double portX = 0;
  double portY = 0;
  double portWidth = 0;
  double portHeight = 0;
  double angle = 0;
};

class ViewPorts {
 public:
  static constexpr std::int32_t kCount = 32;

  // Indices outside 0..31 are ignored.
  void set(std::int32_t index, const ViewPort& port);
  void clear(std::int32_t index);
  const ViewPort* get(std::int32_t index) const;  // null outside 0..31
  std::int32_t activeCount() const { return active_; }

 private:
  std::array<ViewPort, kCount> ports_{};
  std::int32_t active_ = 0;
};

}  // namespace tessaly::graphics
