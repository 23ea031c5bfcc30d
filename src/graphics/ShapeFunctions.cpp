/*
 * Binds the script's shape-drawing functions to the routines in Shapes. Each handler reads its
 * arguments by position and picks its colours: the current draw colour, or game colours given as
 * arguments and combined with the current alpha. It then passes the geometry to the matching draw
 * routine on the runtime's graphics. The table at the end pairs each script name with its handler
 * and argument count, and shapeFunctions returns it as a span.
 */
#include "graphics/ColourMath.h"
#include "graphics/DrawArguments.h"
#include "graphics/DrawFamilies.h"
#include "graphics/Shapes.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

namespace {

using script::Call;
using script::RValue;

// Four consecutive real arguments starting at `first` become x1, y1, x2, y2. For example,
// draw_rectangle_color reads its box from 0–3 and its colours from 4 on.
Corners cornersArg(const Call& call, int first) {
  return {realArg(call, first), realArg(call, first + 1), realArg(call, first + 2), realArg(call, first + 3)};
}
// The _color variants take game colours and keep the current alpha.
std::uint32_t colourAt(const Call& call, int i) {
  return graphics(call.rt).drawState.withAlpha(colourArg(call, i));
}
// This is already a device colour carrying the current alpha, so it is passed on unchanged. The
// plain variants use it for every vertex.
std::uint32_t current(const Call& call) {
  return graphics(call.rt).drawState.colour;
}

void draw_point(Call& call, RValue&) {
  drawPoint(graphics(call.rt), realArg(call, 0), realArg(call, 1), current(call));
}
void draw_point_color(Call& call, RValue&) {
  drawPoint(graphics(call.rt), realArg(call, 0), realArg(call, 1), colourAt(call, 2));
}

void draw_line(Call& call, RValue&) {
  // Both end vertices get the current colour.
  drawLine(graphics(call.rt), cornersArg(call, 0), current(call), current(call));
}
void draw_line_color(Call& call, RValue&) {
  // Arguments 4 and 5 go to the first and second end vertices.
  drawLine(graphics(call.rt), cornersArg(call, 0), colourAt(call, 4), colourAt(call, 5));
}

void draw_line_width(Call& call, RValue&) {
  drawLineWidth(graphics(call.rt), cornersArg(call, 0), realArg(call, 4), current(call), current(call));
}
void draw_line_width_color(Call& call, RValue&) {
  drawLineWidth(graphics(call.rt), cornersArg(call, 0), realArg(call, 4), colourAt(call, 5),
                colourAt(call, 6));
}

void draw_rectangle(Call& call, RValue&) {
  const std::uint32_t c = current(call);
  // The same colour goes to all four corners, and argument 4 chooses an outline over a fill.
  drawRectangle(graphics(call.rt), cornersArg(call, 0), {c, c, c, c}, flagArg(call, 4));
}
void draw_rectangle_color(Call& call, RValue&) {
  // Argument 8 is the outline flag, after the four corner colours.
  drawRectangle(graphics(call.rt), cornersArg(call, 0),
                {colourAt(call, 4), colourAt(call, 5), colourAt(call, 6), colourAt(call, 7)},
                flagArg(call, 8));
}

void draw_roundrect(Call& call, RValue&) {
  // The centre and the rim both take the current colour.
  drawRoundRect(graphics(call.rt), cornersArg(call, 0), current(call), current(call), flagArg(call, 4));
}
void draw_roundrect_color(Call& call, RValue&) {
  drawRoundRect(graphics(call.rt), cornersArg(call, 0), colourAt(call, 4), colourAt(call, 5),
                flagArg(call, 6));
}

// Arguments 0–5 are the three vertices as x, y pairs. The outline flag follows at 6, or at 9 in
// the _color form after its three colours.
std::array<double, 6> trianglePoints(const Call& call) {
  return {realArg(call, 0), realArg(call, 1), realArg(call, 2),
          realArg(call, 3), realArg(call, 4), realArg(call, 5)};
}
void draw_triangle(Call& call, RValue&) {
  const std::uint32_t c = current(call);
  drawTriangle(graphics(call.rt), trianglePoints(call), {c, c, c}, flagArg(call, 6));
}
void draw_triangle_color(Call& call, RValue&) {
  drawTriangle(graphics(call.rt), trianglePoints(call),
               {colourAt(call, 6), colourAt(call, 7), colourAt(call, 8)}, flagArg(call, 9));
}

// The centre (x, y) and radius r become a bounding box. For example, (100, 50, 20) gives 80,30 to
// 120,70, which drawEllipse turns back into that centre and radius. A negative r swaps the
// corners, and drawEllipse's abs keeps the same circle.
Corners circleBox(const Call& call) {
  const double x = realArg(call, 0), y = realArg(call, 1), r = realArg(call, 2);
  return {x - r, y - r, x + r, y + r};
}
void draw_circle(Call& call, RValue&) {
  drawEllipse(graphics(call.rt), circleBox(call), current(call), current(call), flagArg(call, 3));
}
void draw_circle_color(Call& call, RValue&) {
  // Argument 3 colours the centre and argument 4 the rim.
  drawEllipse(graphics(call.rt), circleBox(call), colourAt(call, 3), colourAt(call, 4), flagArg(call, 5));
}

void draw_ellipse(Call& call, RValue&) {
  drawEllipse(graphics(call.rt), cornersArg(call, 0), current(call), current(call), flagArg(call, 4));
}
void draw_ellipse_color(Call& call, RValue&) {
  drawEllipse(graphics(call.rt), cornersArg(call, 0), colourAt(call, 4), colourAt(call, 5), flagArg(call, 6));
}

void draw_arrow(Call& call, RValue&) {
  // Argument 4 is the head size. The arrow is drawn only in the current colour.
  drawArrow(graphics(call.rt), cornersArg(call, 0), realArg(call, 4), current(call));
}

void draw_button(Call& call, RValue&) {
  // Argument 4 is passed as `up`. All colours come from the draw state.
  drawButton(graphics(call.rt), cornersArg(call, 0), flagArg(call, 4));
}

void draw_healthbar(Call& call, RValue&) {
  // The arguments are: box 0–3, amount 4, back colour 5, low and high bar colours 6 and 7,
  // direction 8, back flag 9 and border flag 10. The colours stay game colours here, and
  // drawHealthbar adds the alpha.
  Healthbar bar;
  bar.box = cornersArg(call, 0);
  bar.amount = realArg(call, 4);
  bar.backColour = colourArg(call, 5);
  const std::int64_t low = colourArg(call, 6), high = colourArg(call, 7);
  // The middle stop is the halfway mix of low and high, so the bar moves through that mix at
  // amount 50.
  bar.barColours = {low, mergeColour(low, high, 0.5), high};
  // The real is converted with toInt32. Values other than 1–3 fall to drawHealthbar's default
  // branch.
  bar.direction = script::toInt32(realArg(call, 8));
  bar.showBack = flagArg(call, 9);
  bar.showBorder = flagArg(call, 10);
  drawHealthbar(graphics(call.rt), bar);
}

// Each entry is a script name, a handler and an argument count. The count is one more than the
// highest index the handler reads; for example, draw_healthbar reads 0–10, so its count is 11.
constexpr script::FunctionSpec kFunctions[] = {
    {"draw_point", draw_point, 2},
    {"draw_line", draw_line, 4},
    {"draw_line_width", draw_line_width, 5},
    {"draw_rectangle", draw_rectangle, 5},
    {"draw_roundrect", draw_roundrect, 5},
    {"draw_triangle", draw_triangle, 7},
    {"draw_circle", draw_circle, 4},
    {"draw_ellipse", draw_ellipse, 5},
    {"draw_arrow", draw_arrow, 5},
    {"draw_button", draw_button, 5},
    {"draw_healthbar", draw_healthbar, 11},
    {"draw_point_color", draw_point_color, 3},
    {"draw_line_color", draw_line_color, 6},
    {"draw_line_width_color", draw_line_width_color, 7},
    {"draw_rectangle_color", draw_rectangle_color, 9},
    {"draw_roundrect_color", draw_roundrect_color, 7},
    {"draw_triangle_color", draw_triangle_color, 10},
    {"draw_circle_color", draw_circle_color, 6},
    {"draw_ellipse_color", draw_ellipse_color, 7},
};

}  // namespace

// The table is a namespace-scope constexpr array, so the returned span stays valid for the whole
// run.
std::span<const script::FunctionSpec> shapeFunctions() {
  return kFunctions;
}

}  // namespace tessaly::graphics
