/*
 * Stores the built-in state of one instance and keeps the values that depend on each other
 * consistent. Setters for the object, sprite, mask, position, scale and angle store the value and
 * then have the context recompute the bounding box. The motion setters keep direction/speed and
 * hspeed/vspeed in agreement by recomputing one pair from the other. Most setters return at once
 * when the value is unchanged, so nothing is recomputed. Alarm and path-position access is
 * range-checked or clamped.
 */
#include "script/CInstance.h"

#include <algorithm>
#include <cmath>
#include <numbers>


namespace tessaly::script {

namespace {

// Results within this distance of a whole number become that number, so cos(90°) times a speed
// gives exactly 0 rather than a value near 6e-17.
constexpr double kSnap = 1e-4;

double snapped(double v) {
  const double r = std::round(v);
  return std::abs(v - r) < kSnap ? r : v;
}

// Maps any angle into [0, 360): -90 gives -90 - 360 * floor(-0.25) = 270, and 720 gives 0.
double wrapDegrees(double v) { return v - 360.0 * std::floor(v / 360.0); }

}  // namespace

CInstance CInstance::Create(const InstanceContext& context, std::int32_t id, std::int32_t objectIndex, double x, double y) {
  CInstance instance(id, objectIndex, x, y);
  instance.setObject(context, objectIndex);
  // Still needed when the object has no defaults, because setObject then returns before its own
  // box update.
  instance.updateBoundingBox(context);
  return instance;
}

void CInstance::setObject(const InstanceContext& context, std::int32_t objectIndex) {
  object_index = objectIndex;
  const ObjectDefaults* object = context.objectDefaults(objectIndex);
  // With no defaults for the index, only object_index changes; sprite, depth and flags keep their
  // old values.
  if (!object) return;
  // The sprite is set before the mask, so the box is recomputed once more at the end with the new
  // mask in place.
  setSprite(context, object->sprite_index);
  mask_index = object->mask_index;
  depth = object->depth;
  solid = object->solid;
  visible = object->visible;
  persistent = object->persistent;
  updateBoundingBox(context);
}

void CInstance::setSprite(const InstanceContext& context, std::int32_t index) {
  sprite_index = index;
  const SpriteInfo* sprite = context.sprite(index);
  // The frame resets when its whole part is past the last frame: 3.5 with 3 frames gives floor 3
  // >= 3, so 0. A missing sprite counts as 0 frames.
  if (std::floor(image_index) >= (sprite ? sprite->imageCount : 0)) image_index = 0;
  updateBoundingBox(context);
}

void CInstance::setMask(const InstanceContext& context, std::int32_t index) {
  mask_index = index;
  updateBoundingBox(context);
}

void CInstance::setPosition(const InstanceContext& context, double newX, double newY) {
  if (newX == x && newY == y) return;
  x = newX;
  y = newY;
  updateBoundingBox(context);
}

void CInstance::setXscale(const InstanceContext& context, double value) {
  if (value == image_xscale) return;
  image_xscale = value;
  updateBoundingBox(context);
}

void CInstance::setYscale(const InstanceContext& context, double value) {
  if (value == image_yscale) return;
  image_yscale = value;
  updateBoundingBox(context);
}

void CInstance::setAngle(const InstanceContext& context, double value) {
  if (value == image_angle) return;
  image_angle = value;
  updateBoundingBox(context);
}

void CInstance::velocityFromSpeeds() {
  // Directions turn counter-clockwise while y points down, so the sine is negated: direction 90,
  // speed 4 gives hspeed 0 and vspeed -4.
  const double radians = direction * std::numbers::pi / 180.0;
  hspeed = snapped(std::cos(radians) * speed);
  vspeed = snapped(-std::sin(radians) * speed);
}

void CInstance::speedsFromVelocity() {
  double d;
  if (hspeed != 0) {
    const double a = std::atan2(vspeed, hspeed) * 180.0 / std::numbers::pi;
    // atan2 gives y-down degrees in (-180, 180], and negating them turns them counter-clockwise:
    // hspeed 1, vspeed -1 gives a = -45, so d = 45; vspeed 1 gives a = 45, so d = 315.
    d = a > 0 ? 360.0 - a : -a;
  } else {
    // Purely vertical motion is handled apart, and no motion at all gives direction 0.
    d = vspeed > 0 ? 270.0 : vspeed < 0 ? 90.0 : 0.0;
  }
  // Snapping comes before wrapping, so 359.99995 becomes 360 and then 0.
  direction = wrapDegrees(snapped(d));
  speed = snapped(std::sqrt(hspeed * hspeed + vspeed * vspeed));
}

void CInstance::setDirection(double value) {
  if (value == direction) return;
  // The raw value is compared, so setting 360 while the direction is 0 still wraps it and
  // recomputes the velocity.
  direction = wrapDegrees(value);
  velocityFromSpeeds();
}

void CInstance::setSpeed(double value) {
  if (value == speed) return;
  speed = value;
  velocityFromSpeeds();
}

void CInstance::setHspeed(double value) {
  if (value == hspeed) return;
  hspeed = value;
  speedsFromVelocity();
}

void CInstance::setVspeed(double value) {
  if (value == vspeed) return;
  vspeed = value;
  speedsFromVelocity();
}

void CInstance::motionAdd(double dir, double length) {
  const double radians = dir * std::numbers::pi / 180.0;
  // The components themselves are not snapped here; only the derived speed and direction are.
  hspeed += std::cos(radians) * length;
  vspeed -= std::sin(radians) * length;
  speedsFromVelocity();
}

// NaN fails the first comparison and becomes 0 as well.
void CInstance::setPathPosition(double value) { path_position = value >= 0 ? std::min(value, 1.0) : 0.0; }
void CInstance::setPathPositionPrevious(double value) {
  path_positionprevious = value >= 0 ? std::min(value, 1.0) : 0.0;
}

std::int32_t CInstance::alarmGet(std::int32_t i) const {
  // An index outside the 12 alarms reads as -1, the same value an unset alarm holds; alarmSet
  // ignores such indices.
  return i >= 0 && i < kAlarmCount ? alarm[static_cast<std::size_t>(i)] : -1;
}

void CInstance::alarmSet(std::int32_t i, std::int32_t value) {
  if (i >= 0 && i < kAlarmCount) alarm[static_cast<std::size_t>(i)] = value;
}

void CInstance::CopyFrom(const CInstance& source) {
  if (&source == this) return;
  // Saved before the whole-object assignment overwrites every field, the path origin included.
  const double originX = pathOriginX;
  const double originY = pathOriginY;
  *this = source;
  pathOriginX = originX;
  pathOriginY = originY;
}

void CInstance::updateBoundingBox(const InstanceContext& context) {
  // The context does the computing, because it holds the sprite shapes.
  context.updateBoundingBox(*this);
}

bool CInstance::hasShape(const InstanceContext& context) const {
  return context.sprite(sprite_index) || context.sprite(mask_index);
}

}  // namespace tessaly::script
