#include "motion/CollisionPhase.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "motion/BoxGrid.h"
#include "motion/CollisionTests.h"
#include "motion/PathFollowing.h"
#include "motion/SpriteTable.h"
#include "runtime/Runtime.h"
#include "world/EventDispatch.h"
#include "world/World.h"

namespace tessaly::motion {

namespace {

using world::CInstance;

// The grid of list b while a pair runs, kept up to date through the box changes it watches.
class WatchedGrid : public BoxObserver {
 public:
  WatchedGrid(Runtime& rt, std::int32_t object) : rt_(rt), object_(object) {
    rebuild();
    sprites(rt).watchBoxes(this);
  }
  ~WatchedGrid() override { sprites(rt_).watchBoxes(nullptr); }
  WatchedGrid(const WatchedGrid&) = delete;
  WatchedGrid& operator=(const WatchedGrid&) = delete;

  void boxChanged(const CInstance& instance, const Box& before, const Box& after) override {
    grid_.moved(rt_.instances.exact(object_), instance, before, after);
  }

  // The next position from `from` on, below `end`, that can hold an instance overlapping `box`;
  // `end` when none. After events ran, `invalidate` must be called before asking again.
  std::size_t next(const Box& box, std::size_t from, std::size_t end) {
    if (rt_.instances.revision() != revision_) rebuild();
    if (!valid_ || from < cursorFrom_) {
      grid_.overlapping(box, from, candidates_);
      cursor_ = 0;
      cursorFrom_ = from;
      valid_ = true;
    }
    while (cursor_ < candidates_.size() && candidates_[cursor_] < from) ++cursor_;
    if (cursor_ < candidates_.size() && candidates_[cursor_] < end) return candidates_[cursor_];
    // Instances appended since the grid was built are not in it.
    return std::max(from, grid_.size()) < end ? std::max(from, grid_.size()) : end;
  }
  void invalidate() { valid_ = false; }

 private:
  void rebuild() {
    grid_.build(rt_.instances.exact(object_));
    revision_ = rt_.instances.revision();
    valid_ = false;
  }

  Runtime& rt_;
  std::int32_t object_;
  BoxGrid grid_;
  std::uint64_t revision_ = 0;
  std::vector<std::uint32_t> candidates_;
  std::size_t cursor_ = 0;
  std::size_t cursorFrom_ = 0;
  bool valid_ = false;
};

class Phase {
 public:
  Phase(Runtime& rt, std::size_t indexFrom)
      : rt_(rt), world_(world::world(rt)), sprites_(sprites(rt)), indexFrom_(indexFrom) {}

  void run() {
    const std::size_t pairCount = world_.lists.collisionPairs().size();
    for (std::size_t k = 0; k < pairCount; ++k) {
      const auto& pairs = world_.lists.collisionPairs();
      if (k >= pairs.size()) break;
      const auto [a, b] = pairs[k];
      runPair(a, b);
    }
  }

 private:
  void runPair(std::int32_t a, std::int32_t b) {
    const std::size_t countA = rt_.instances.exact(a).size();
    if (countA == 0 || rt_.instances.exact(b).empty()) return;
    // A grid pays when many instances are each tested against many.
    std::optional<WatchedGrid> grid;
    if (rt_.instances.exact(b).size() >= indexFrom_ && countA >= std::min<std::size_t>(indexFrom_, 4))
      grid.emplace(rt_, b);
    for (std::size_t ia = 0; ia < countA; ++ia) {
      const auto listA = rt_.instances.exact(a);
      if (ia >= listA.size()) break;
      CInstance& i = *listA[ia];
      if (i.destroyed) continue;
      const std::size_t countB = rt_.instances.exact(b).size();
      const std::size_t start = a == b ? ia : 0;
      if (grid) grid->invalidate();
      for (std::size_t jb = grid ? grid->next(shapeOf(i).box, start, countB) : start; jb < countB;
           jb = grid ? grid->next(shapeOf(i).box, jb + 1, countB) : jb + 1) {
        const auto listB = rt_.instances.exact(b);
        if (jb >= listB.size()) break;
        CInstance& j = *listB[jb];
        if (!shapesMeet(sprites_, shapeOf(i), shapeOf(j))) continue;
        collide(i, j);
        if (grid) grid->invalidate();
      }
    }
  }

  void goBack(CInstance& x) {
    x.setPosition(world_, x.xprevious, x.yprevious);
    x.path_position = x.path_positionprevious;
  }

  void collide(CInstance& i, CInstance& j) {
    if (i.solid || j.solid) {
      goBack(i);
      goBack(j);
    }
    world::PerformEvent(rt_, &i, &j, world::ev_collision, j.object_index);
    world::PerformEvent(rt_, &j, &i, world::ev_collision, i.object_index);
    if (!i.solid && !j.solid) return;
    // Only the positions count here: an end of a path reached now runs no event.
    FollowPath(rt_, i);
    FollowPath(rt_, j);
    i.setPosition(world_, i.x + i.hspeed, i.y + i.vspeed);
    j.setPosition(world_, j.x + j.hspeed, j.y + j.vspeed);
    if (shapesMeet(sprites_, shapeOf(i), shapeOf(j))) {
      goBack(i);
      goBack(j);
    }
  }

  Runtime& rt_;
  world::World& world_;
  const SpriteTable& sprites_;
  std::size_t indexFrom_;
};

}  // namespace

void RunCollisionPhase(Runtime& rt, std::size_t indexFrom) {
  Phase(rt, indexFrom).run();
}

}  // namespace tessaly::motion
