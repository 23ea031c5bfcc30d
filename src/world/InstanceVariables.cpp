/*
 * Builds the table of instance built-in variables that scripts read and write; each entry holds a
 * name, a getter, and a setter or nullptr for read-only. Small templates build the common shapes:
 * plain field access, read-only access, and setters routed through a CInstance setter that takes
 * the value alone or the world as well. Entries that need more are written out in full, such as
 * position, alarms, image_single, image_number and the sprite measures. instanceVariables exposes
 * the table as a span.
 */
#include "world/VariableTables.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

using script::RValue;

// getField and setField take an accessor that picks the object holding the field; for these
// variables it is the instance itself.
CInstance& self(Runtime&, CInstance* i) { return *i; }

template <auto Field>
constexpr VariableSpec plain(const char* name) {
  return {name, getField<CInstance, self, Field>, setField<CInstance, self, Field>};
}
template <auto Field>
constexpr VariableSpec readOnly(const char* name) {
  return {name, getField<CInstance, self, Field>, nullptr};
}
// Fields whose change goes through the instance's own setter.
template <auto Field, void (CInstance::*Set)(double)>
constexpr VariableSpec through(const char* name) {
  // Routing through the setter, rather than writing the field, lets related fields change with it;
  // every such setter reports success.
  return {name, getField<CInstance, self, Field>, [](Runtime&, CInstance* i, std::int32_t, const RValue& v) {
            (i->*Set)(realOf(v));
            return true;
          }};
}
template <auto Field, void (CInstance::*Set)(const script::InstanceContext&, double)>
constexpr VariableSpec throughWorld(const char* name) {
  return {name, getField<CInstance, self, Field>, [](Runtime& rt, CInstance* i, std::int32_t, const RValue& v) {
            (i->*Set)(world(rt), realOf(v));
            return true;
          }};
}
template <auto Field, void (CInstance::*Set)(const script::InstanceContext&, std::int32_t)>
constexpr VariableSpec throughWorldInt(const char* name) {
  return {name, getField<CInstance, self, Field>, [](Runtime& rt, CInstance* i, std::int32_t, const RValue& v) {
            (i->*Set)(world(rt), intOf(v));
            return true;
          }};
}

// Each coordinate keeps the other one and goes through setPosition, so x and y change by the same
// path.
void setX(CInstance& i, const World& w, double v) { i.setPosition(w, v, i.y); }
void setY(CInstance& i, const World& w, double v) { i.setPosition(w, i.x, v); }

// A sprite measure times a scale; 0 without a sprite.
template <std::int32_t SpriteInfo::*Measure, double CInstance::*Scale>
bool spriteMeasure(Runtime& rt, CInstance* i, std::int32_t, RValue& out) {
  const SpriteInfo* sprite = world(rt).sprite(i->sprite_index);
  // Example: a sprite 32 wide with image_xscale 2 reads as 64; an unknown sprite reads as 0.
  return give(out, sprite ? sprite->*Measure * i->*Scale : 0.0);
}

// An out-of-range index falls back to alarm 0, so alarm[-1] and alarm[kAlarmCount] both address
// alarm 0.
std::int32_t alarmIndex(std::int32_t index) { return index >= 0 && index < kAlarmCount ? index : 0; }

// Entries with a nullptr setter, such as id, object_index, the bbox edges and path_index, can be
// read but not assigned.
constexpr VariableSpec kInstanceVariables[] = {
    {"x", getField<CInstance, self, &CInstance::x>,
     [](Runtime& rt, CInstance* i, std::int32_t, const RValue& v) {
       setX(*i, world(rt), realOf(v));
       return true;
     }},
    {"y", getField<CInstance, self, &CInstance::y>,
     [](Runtime& rt, CInstance* i, std::int32_t, const RValue& v) {
       setY(*i, world(rt), realOf(v));
       return true;
     }},
    plain<&CInstance::xprevious>("xprevious"),
    plain<&CInstance::yprevious>("yprevious"),
    plain<&CInstance::xstart>("xstart"),
    plain<&CInstance::ystart>("ystart"),
    through<&CInstance::hspeed, &CInstance::setHspeed>("hspeed"),
    through<&CInstance::vspeed, &CInstance::setVspeed>("vspeed"),
    through<&CInstance::direction, &CInstance::setDirection>("direction"),
    through<&CInstance::speed, &CInstance::setSpeed>("speed"),
    plain<&CInstance::friction>("friction"),
    plain<&CInstance::gravity>("gravity"),
    plain<&CInstance::gravity_direction>("gravity_direction"),
    readOnly<&CInstance::object_index>("object_index"),
    readOnly<&CInstance::id>("id"),
    {"alarm",
     [](Runtime&, CInstance* i, std::int32_t index, RValue& out) { return give(out, i->alarmGet(alarmIndex(index))); },
     [](Runtime&, CInstance* i, std::int32_t index, const RValue& v) {
       i->alarmSet(alarmIndex(index), intOf(v));
       return true;
     }},
    plain<&CInstance::solid>("solid"),
    plain<&CInstance::visible>("visible"),
    plain<&CInstance::persistent>("persistent"),
    plain<&CInstance::depth>("depth"),
    readOnly<&CInstance::bbox_left>("bbox_left"),
    readOnly<&CInstance::bbox_right>("bbox_right"),
    readOnly<&CInstance::bbox_top>("bbox_top"),
    readOnly<&CInstance::bbox_bottom>("bbox_bottom"),
    throughWorldInt<&CInstance::sprite_index, &CInstance::setSprite>("sprite_index"),
    plain<&CInstance::image_index>("image_index"),
    {"image_single",
     [](Runtime&, CInstance* i, std::int32_t, RValue& out) {
       // Reads -1 while the image is animating, and the current image otherwise.
       return give(out, i->image_speed != 0 ? -1.0 : i->image_index);
     },
     [](Runtime&, CInstance* i, std::int32_t, const RValue& v) {
       const double value = realOf(v);
       // A value of 0 or more fixes that image and stops the animation; a negative value restarts
       // it at speed 1 and keeps image_index.
       if (value >= 0) {
         i->image_index = value;
         i->image_speed = 0;
       } else {
         i->image_speed = 1;
       }
       return true;
     }},
    {"image_number",
     [](Runtime& rt, CInstance* i, std::int32_t, RValue& out) {
       const SpriteInfo* sprite = world(rt).sprite(i->sprite_index);
       // 0 when the instance has no known sprite.
       return give(out, sprite ? sprite->imageCount : 0);
     },
     nullptr},
    {"sprite_width", spriteMeasure<&SpriteInfo::width, &CInstance::image_xscale>, nullptr},
    {"sprite_height", spriteMeasure<&SpriteInfo::height, &CInstance::image_yscale>, nullptr},
    {"sprite_xoffset", spriteMeasure<&SpriteInfo::xoffset, &CInstance::image_xscale>, nullptr},
    {"sprite_yoffset", spriteMeasure<&SpriteInfo::yoffset, &CInstance::image_yscale>, nullptr},
    throughWorld<&CInstance::image_xscale, &CInstance::setXscale>("image_xscale"),
    throughWorld<&CInstance::image_yscale, &CInstance::setYscale>("image_yscale"),
    throughWorld<&CInstance::image_angle, &CInstance::setAngle>("image_angle"),
    plain<&CInstance::image_alpha>("image_alpha"),
    plain<&CInstance::image_blend>("image_blend"),
    plain<&CInstance::image_speed>("image_speed"),
    throughWorldInt<&CInstance::mask_index, &CInstance::setMask>("mask_index"),
    readOnly<&CInstance::path_index>("path_index"),
    through<&CInstance::path_position, &CInstance::setPathPosition>("path_position"),
    through<&CInstance::path_positionprevious, &CInstance::setPathPositionPrevious>("path_positionprevious"),
    plain<&CInstance::path_speed>("path_speed"),
    plain<&CInstance::path_scale>("path_scale"),
    plain<&CInstance::path_orientation>("path_orientation"),
    plain<&CInstance::path_endaction>("path_endaction"),
    plain<&CInstance::timeline_index>("timeline_index"),
    plain<&CInstance::timeline_position>("timeline_position"),
    plain<&CInstance::timeline_speed>("timeline_speed"),
    plain<&CInstance::timeline_running>("timeline_running"),
    plain<&CInstance::timeline_loop>("timeline_loop"),
};

}  // namespace

// The span refers to the static table, so it stays valid for the life of the program.
std::span<const VariableSpec> instanceVariables() { return kInstanceVariables; }

}  // namespace tessaly::world
