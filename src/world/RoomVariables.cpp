/*
 * The built-in script variables about rooms. Each entry pairs a name with a getter and a setter; a
 * null setter makes the variable read-only. Most entries act on world.current(), the running room,
 * not on a template. The plain, background and view helpers build the accessor pair from member
 * pointers. For background layers and views, an index outside the range reads and writes entry 0.
 */
#include "graphics/Graphics.h"
#include "script/ErrorReport.h"
#include "world/RoomFlow.h"
#include "world/VariableTables.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

using script::RValue;

// The accessor getField and setField call; the instance is ignored because these variables belong
// to the room.
CRoom& room(Runtime& rt, CInstance*) { return world(rt).current(); }

template <auto Field>
constexpr VariableSpec plain(const char* name) {
  return {name, getField<CRoom, room, Field>, setField<CRoom, room, Field>};
}

// Example: index -1 or kRoomLayers falls back to layer 0 instead of failing.
std::size_t layerIndex(std::int32_t index) {
  return static_cast<std::size_t>(index >= 0 && index < kRoomLayers ? index : 0);
}

// Fields of background layer or view [index] of the current room.
template <class T, std::array<T, kRoomLayers> CRoom::*Layers, auto Field>
constexpr VariableSpec layered(const char* name) {
  return {name,
          [](Runtime& rt, CInstance*, std::int32_t index, RValue& out) {
            const auto& value = (world(rt).current().*Layers)[layerIndex(index)].*Field;
            // Getters give every layer field as a real, bools and ints included.
            return give(out, static_cast<double>(value));
          },
          [](Runtime& rt, CInstance*, std::int32_t index, const RValue& v) {
            auto& field = (world(rt).current().*Layers)[layerIndex(index)].*Field;
            using F = std::decay_t<decltype(field)>;
            // Setters convert the value by the field's type: a flag for bools, a real for doubles,
            // an integer otherwise.
            if constexpr (std::is_same_v<F, bool>) field = boolOf(v);
            else if constexpr (std::is_same_v<F, double>) field = realOf(v);
            else field = intOf(v);
            return true;
          }};
}
template <auto Field>
constexpr VariableSpec background(const char* name) {
  return layered<CBack, &CRoom::backgrounds, Field>(name);
}
template <auto Field>
constexpr VariableSpec view(const char* name) {
  return layered<CView, &CRoom::views, Field>(name);
}

// The size of the layer's background image; 0 without a background.
template <std::int32_t graphics::TBitmap32::*Side>
bool backgroundMeasure(Runtime& rt, CInstance*, std::int32_t index, RValue& out) {
  const graphics::CBackground* background =
      graphics::graphics(rt).backgrounds.get(world(rt).current().backgrounds[layerIndex(index)].index);
  // Reads the width or height of the image behind the layer's background index; a layer whose
  // index names no background gives 0.
  return give(out, background ? background->image().*Side : 0);
}

constexpr VariableSpec kRoomVariables[] = {
    {"room", [](Runtime& rt, CInstance*, std::int32_t, RValue& out) { return give(out, world(rt).roomIndex); },
     [](Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
       // Setting room only requests the change; reading room gives the old index until the main
       // loop acts.
       GotoRoom(rt, intOf(v));
       return true;
     }},
    {"room_first", [](Runtime& rt, CInstance*, std::int32_t, RValue& out) { return give(out, world(rt).rooms.first()); },
     nullptr},
    {"room_last", [](Runtime& rt, CInstance*, std::int32_t, RValue& out) { return give(out, world(rt).rooms.last()); },
     nullptr},
    {"transition_kind", getField<World, worldOf, &World::transitionKind>,
     setField<World, worldOf, &World::transitionKind>},
    {"transition_steps", getField<World, worldOf, &World::transitionSteps>,
     [](Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
       // Values below 1 become 1, matching RunTransition's own minimum.
       world(rt).transitionSteps = std::max(1, intOf(v));
       return true;
     }},
    {"room_width", getField<CRoom, room, &CRoom::width>, nullptr},
    {"room_height", getField<CRoom, room, &CRoom::height>, nullptr},
    plain<&CRoom::caption>("room_caption"),
    {"room_speed", getField<CRoom, room, &CRoom::speed>,
     [](Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
       // Zero or negative speeds are rejected with a non-fatal error, and the setter reports
       // failure.
       const std::int32_t speed = intOf(v);
       if (speed > 0) {
         world(rt).current().speed = speed;
         return true;
       }
       script::ReportActionError(rt, "Trying to set the room speed to a value <= 0.", false);
       return false;
     }},
    plain<&CRoom::persistent>("room_persistent"),
    plain<&CRoom::backgroundColor>("background_color"),
    plain<&CRoom::drawBackgroundColor>("background_showcolor"),
    background<&CBack::visible>("background_visible"),
    background<&CBack::foreground>("background_foreground"),
    background<&CBack::index>("background_index"),
    background<&CBack::x>("background_x"),
    background<&CBack::y>("background_y"),
    {"background_width", backgroundMeasure<&graphics::TBitmap32::width>, nullptr},
    {"background_height", backgroundMeasure<&graphics::TBitmap32::height>, nullptr},
    background<&CBack::htiled>("background_htiled"),
    background<&CBack::vtiled>("background_vtiled"),
    background<&CBack::xscale>("background_xscale"),
    background<&CBack::yscale>("background_yscale"),
    background<&CBack::hspeed>("background_hspeed"),
    background<&CBack::vspeed>("background_vspeed"),
    background<&CBack::blend>("background_blend"),
    background<&CBack::alpha>("background_alpha"),
    plain<&CRoom::viewsEnabled>("view_enabled"),
    {"view_current", getField<World, worldOf, &World::viewCurrent>, nullptr},
    view<&CView::visible>("view_visible"),
    view<&CView::xview>("view_xview"),
    view<&CView::yview>("view_yview"),
    view<&CView::wview>("view_wview"),
    view<&CView::hview>("view_hview"),
    view<&CView::xport>("view_xport"),
    view<&CView::yport>("view_yport"),
    view<&CView::wport>("view_wport"),
    view<&CView::hport>("view_hport"),
    view<&CView::angle>("view_angle"),
    view<&CView::hborder>("view_hborder"),
    view<&CView::vborder>("view_vborder"),
    view<&CView::hspeed>("view_hspeed"),
    view<&CView::vspeed>("view_vspeed"),
    view<&CView::object>("view_object"),
};

}  // namespace

// The table in declaration order, for the variable registry.
std::span<const VariableSpec> roomVariables() { return kRoomVariables; }

}  // namespace tessaly::world
