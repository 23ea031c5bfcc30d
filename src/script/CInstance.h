#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "script/CVariableList.h"
#include "script/InstanceContext.h"

namespace tessaly::script {

inline constexpr std::int32_t kFirstInstanceId = 100000;
inline constexpr int kAlarmCount = 12;
inline constexpr std::int32_t kNoBoundingBox = -100000;

// A live instance of an object. The fields carry the names of the built-in instance variables;
// fields whose change has consequences (the bounding box, the coupled velocities) are changed
// through the setters below, which take the objects and sprite shapes from the context.
class CInstance {
 public:
  CInstance(std::int32_t id, std::int32_t objectIndex, double x, double y)
      : id(id), x(x), y(y), xstart(x), ystart(y), xprevious(x), yprevious(y), object_index(objectIndex) {
    alarm.fill(-1);
  }
  // The instance as a new one starts: the initial values, then the object's, then the box.
  static CInstance Create(const InstanceContext& context, std::int32_t id, std::int32_t objectIndex, double x, double y);

  void setObject(const InstanceContext& context, std::int32_t objectIndex);
  void setSprite(const InstanceContext& context, std::int32_t index);
  void setMask(const InstanceContext& context, std::int32_t index);
  void setPosition(const InstanceContext& context, double newX, double newY);
  void setXscale(const InstanceContext& context, double value);
  void setYscale(const InstanceContext& context, double value);
  void setAngle(const InstanceContext& context, double value);
  void setDirection(double value);
  void setSpeed(double value);
  void setHspeed(double value);
  void setVspeed(double value);
  // Adds the vector (dir degrees, length) to the velocity.
  void motionAdd(double dir, double length);
  void setPathPosition(double value);
  void setPathPositionPrevious(double value);
  std::int32_t alarmGet(std::int32_t i) const;
  void alarmSet(std::int32_t i, std::int32_t value);
  // Every field of `source`, its id included, but the path origin stays this instance's own.
  void CopyFrom(const CInstance& source);
  void updateBoundingBox(const InstanceContext& context);
  // True when the sprite or the mask names an existing sprite.
  bool hasShape(const InstanceContext& context) const;

  std::int32_t id;
  std::int32_t sprite_index = -1;
  double image_index = 0;
  double image_speed = 1;
  double image_xscale = 1;
  double image_yscale = 1;
  double image_angle = 0;
  double image_alpha = 1;
  std::int32_t image_blend = 16777215;
  std::int32_t mask_index = -1;
  double depth = 0;
  double x, y;
  double xstart, ystart;
  double xprevious, yprevious;
  double direction = 0;
  double speed = 0;
  double friction = 0;
  double gravity_direction = 270;
  double gravity = 0;
  double hspeed = 0;
  double vspeed = 0;
  std::int32_t bbox_left = kNoBoundingBox;
  std::int32_t bbox_top = kNoBoundingBox;
  std::int32_t bbox_right = kNoBoundingBox;
  std::int32_t bbox_bottom = kNoBoundingBox;
  bool visible = true;
  bool solid = false;
  bool persistent = false;
  std::int32_t object_index;
  std::array<std::int32_t, kAlarmCount> alarm;
  script::CVariableList variables;
  bool destroyed = false;
  bool deactivated = false;
  std::int32_t path_index = -1;
  double path_position = 0;
  double path_positionprevious = 0;
  double path_speed = 0;
  double path_scale = 1;
  double path_orientation = 0;
  std::int32_t path_endaction = 0;
  double pathOriginX = 0;
  double pathOriginY = 0;
  std::int32_t timeline_index = -1;
  double timeline_position = 0;
  double timeline_speed = 1;
  bool timeline_running = false;
  bool timeline_loop = false;
  std::string creationCode;

 private:
  void speedsFromVelocity();
  void velocityFromSpeeds();
};

}  // namespace tessaly::script
