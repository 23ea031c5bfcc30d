/*
 * Turns shape descriptions into untextured vertex lists and sends each one through Graphics::draw
 * as points, lines, line strips, fans or triangle lists. Every vertex takes the draw state's
 * current depth. Filled boxes, ellipses and round rectangles are drawn as fans around a centre,
 * and outlines as closed line strips. Ellipses and round rectangles take their rim points from the
 * draw state's circleCos and circleSin tables, indexed up to circlePrecision. Arrows, buttons and
 * health bars are built by calling the simpler routines in sequence, so later pieces paint over
 * earlier ones.
 */
#include "graphics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/ColourMath.h"
#include "graphics/Graphics.h"

namespace tessaly::graphics {

namespace {

constexpr std::int64_t kWhite = 16777215;
constexpr std::int64_t kGrey = 8421504;
constexpr std::int64_t kBlack = 0;

// Coordinates narrow from double to float. The depth is read on every call, so a depth change
// applies from the next shape on.
Vertex at(const Graphics& g, double x, double y, std::uint32_t colour) {
  return Vertex{
      static_cast<float>(x), static_cast<float>(y), static_cast<float>(g.drawState.depth), colour, 0, 0};
}

void emit(Graphics& g, Primitive kind, std::span<const Vertex> vertices) {
  g.draw(kind, -1, Addressing::Clamp, vertices);
}

// Sorted corners; a whole right or bottom edge moves 0.01 out so that the pixels on it are covered
// even though edge pixels on the right and bottom do not belong to a shape.
struct Box {
  double left, top, right, bottom;
};
Box sortedBox(const Corners& c) {
  // For example, corners (20, 5) and (10, 15.5) give left 10, top 5, right 20.01 and bottom 15.5.
  // A fractional edge is left as it is.
  const auto widen = [](double v) { return v == std::floor(v) ? v + 0.01 : v; };
  return {std::min(c.x1, c.x2), std::min(c.y1, c.y2), widen(std::max(c.x1, c.x2)),
          widen(std::max(c.y1, c.y2))};
}

// A fan from the centre over the rim, or the rim alone as a line strip.
void fanOrRim(Graphics& g, Vertex centre, std::vector<Vertex> rim, bool outline) {
  // An outline is the rim alone. Callers close the rim themselves by repeating its first point.
  if (outline) return emit(g, Primitive::LineStrip, rim);
  // For a fill, the centre goes first so that it becomes the hub shared by every triangle of the
  // fan.
  rim.insert(rim.begin(), centre);
  emit(g, Primitive::TriangleFan, rim);
}

}  // namespace

void drawPoint(Graphics& g, double x, double y, std::uint32_t colour) {
  const Vertex point = at(g, x, y, colour);
  emit(g, Primitive::PointList, {&point, 1});
}

void drawLine(Graphics& g, const Corners& line, std::uint32_t colour1, std::uint32_t colour2) {
  const Vertex ends[] = {at(g, line.x1, line.y1, colour1), at(g, line.x2, line.y2, colour2)};
  emit(g, Primitive::LineList, ends);
}

void drawLineWidth(Graphics& g, const Corners& line, double width, std::uint32_t colour1,
                   std::uint32_t colour2) {
  // The offset (ox, oy) is the line's direction turned a quarter and scaled to half the width. For
  // example, (0,0)-(10,0) with width 4 gives (0, 2), so the quad corners are (0,2), (10,2),
  // (10,-2) and (0,-2).
  const double d = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
  // A zero-length line has no direction to offset along, and the division by d would fail.
  if (d == 0) return;
  const double ox = -(line.y2 - line.y1) * (width / 2) / d;
  const double oy = (line.x2 - line.x1) * (width / 2) / d;
  const Vertex quad[] = {
      at(g, line.x1 + ox, line.y1 + oy, colour1), at(g, line.x2 + ox, line.y2 + oy, colour2),
      at(g, line.x2 - ox, line.y2 - oy, colour2), at(g, line.x1 - ox, line.y1 - oy, colour1)};
  // The four corners go in order around the quad, so the fan fills it with two triangles. Each end
  // keeps its own colour on both of its sides.
  emit(g, Primitive::TriangleFan, quad);
}

void drawRectangle(Graphics& g, const Corners& box, const std::array<std::uint32_t, 4>& colours,
                   bool outline) {
  const Box b = sortedBox(box);
  // The corners are in the same order as `colours`, starting top-left and going clockwise on
  // screen.
  std::vector<Vertex> corners = {at(g, b.left, b.top, colours[0]), at(g, b.right, b.top, colours[1]),
                                 at(g, b.right, b.bottom, colours[2]), at(g, b.left, b.bottom, colours[3])};
  if (!outline) return emit(g, Primitive::TriangleFan, corners);
  // Repeating the first corner closes the strip into four edges.
  corners.push_back(corners.front());
  emit(g, Primitive::LineStrip, corners);
}

void drawTriangle(Graphics& g, const std::array<double, 6>& p, const std::array<std::uint32_t, 3>& colours,
                  bool outline) {
  // The fourth vertex repeats the first to close the outline; the fill uses only the first three.
  const Vertex corners[] = {at(g, p[0], p[1], colours[0]), at(g, p[2], p[3], colours[1]),
                            at(g, p[4], p[5], colours[2]), at(g, p[0], p[1], colours[0])};
  if (outline)
    emit(g, Primitive::LineStrip, corners);
  else
    emit(g, Primitive::TriangleList, std::span(corners, 3));
}

void drawEllipse(Graphics& g, const Corners& box, std::uint32_t centre, std::uint32_t rim, bool outline) {
  const DrawState& s = g.drawState;
  const double cx = (box.x1 + box.x2) / 2;
  const double cy = (box.y1 + box.y2) / 2;
  // abs makes the radii the same whichever corner comes first.
  const double rx = std::abs(box.x2 - box.x1) / 2;
  const double ry = std::abs(box.y2 - box.y1) / 2;
  const std::int32_t n = s.circlePrecision;
  std::vector<Vertex> points;
  // The filled fan closes with point n; the outline goes back to point 0 after n - 1.
  for (std::int32_t i = 0; i <= n; ++i) {
    // A fill reads indices 0 to n, so with n = 24 it reads circleCos[24]. The outline reads index
    // 0 in place of n.
    const auto k = static_cast<std::size_t>(outline && i == n ? 0 : i);
    points.push_back(at(g, cx + rx * s.circleCos[k], cy + ry * s.circleSin[k], rim));
  }
  fanOrRim(g, at(g, cx, cy, centre), std::move(points), outline);
}

void drawRoundRect(Graphics& g, const Corners& box, std::uint32_t centre, std::uint32_t rim, bool outline) {
  const DrawState& s = g.drawState;
  const Box b = sortedBox(box);
  const double width = b.right - b.left;
  const double height = b.bottom - b.top;
  const double cx = (b.left + b.right) / 2;
  const double cy = (b.top + b.bottom) / 2;
  // The corner arcs are quarter ellipses at most 10 wide and 10 tall, and they shrink in smaller
  // boxes. For example, corners (0.5, 0.5) and (40.5, 6.5) give kw 10 and kh 6, with arc centres
  // ±15 and 0 from the box centre.
  const double kw = std::min(10.0, width);
  const double kh = std::min(10.0, height);
  const double ax = (width - kw) / 2;
  const double ay = (height - kh) / 2;
  // Quarter arcs clockwise on screen from the right: bottom-right, bottom-left, top-left, top-right.
  const double arcX[] = {ax, -ax, -ax, ax};
  const double arcY[] = {ay, ay, -ay, -ay};
  // Arc 0 reads indices 0..quarter and arc 1 reads quarter..2*quarter. The shared angle at each
  // joint is placed from two different arc centres, and the gap between the two points is a
  // straight side. Integer division drops any remainder of circlePrecision.
  const std::int32_t quarter = s.circlePrecision / 4;
  std::vector<Vertex> points;
  for (std::size_t arc = 0; arc < 4; ++arc)
    for (std::int32_t i = 0; i <= quarter; ++i) {
      const auto k = static_cast<std::size_t>(static_cast<std::int32_t>(arc) * quarter + i);
      points.push_back(
          at(g, cx + arcX[arc] + kw / 2 * s.circleCos[k], cy + arcY[arc] + kh / 2 * s.circleSin[k], rim));
    }
  // This closes both the outline and the fan back to the first rim point.
  points.push_back(points.front());
  fanOrRim(g, at(g, cx, cy, centre), std::move(points), outline);
}

void drawArrow(Graphics& g, const Corners& line, double size, std::uint32_t colour) {
  const double d = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
  if (d == 0) return;
  drawLine(g, line, colour, colour);
  // The head is never longer than the line. For example, length 5 with size 10 uses head 5, so the
  // back of the head reaches the start of the line.
  const double head = std::min(d, size);
  const double dx = (line.x2 - line.x1) * head / d;
  const double dy = (line.y2 - line.y1) * head / d;
  // The tip is at the line's end. The back corners lie `head` back along the line and head/3 to
  // each side, so the head is two thirds as wide as it is long.
  drawTriangle(g,
               {line.x2, line.y2, line.x2 - dx - dy / 3, line.y2 - dy + dx / 3, line.x2 - dx + dy / 3,
                line.y2 - dy - dx / 3},
               {colour, colour, colour}, false);
}

void drawButton(Graphics& g, const Corners& box, bool up) {
  const std::uint32_t light = g.drawState.withAlpha(up ? kWhite : kGrey);
  const std::uint32_t dark = g.drawState.withAlpha(up ? kGrey : kWhite);
  const auto [x1, y1, x2, y2] = box;
  // With (x1, y1) at the top-left, the light triangle and the dark triangle split the box along
  // its anti-diagonal. The face drawn next covers all but a 2-pixel frame.
  drawTriangle(g, {x1, y1, x2, y1, x1, y2}, {light, light, light}, false);
  drawTriangle(g, {x1, y2, x2, y1, x2, y2}, {dark, dark, dark}, false);
  const std::uint32_t face = g.drawState.colour;
  drawRectangle(g, {x1 + 2, y1 + 2, x2 - 2, y2 - 2}, {face, face, face, face}, false);
}

void drawHealthbar(Graphics& g, const Healthbar& bar) {
  // The amount is clamped to 0..100.
  const double amount = std::clamp(bar.amount, 0.0, 100.0);
  const std::uint32_t black = g.drawState.withAlpha(kBlack);
  const auto filled = [&g](const Corners& box, std::uint32_t colour) {
    drawRectangle(g, box, {colour, colour, colour, colour}, false);
  };
  const auto border = [&g, black](const Corners& box) {
    drawRectangle(g, box, {black, black, black, black}, true);
  };
  // The back is drawn, and the full-box border with it, only when showBack is set.
  if (bar.showBack) {
    filled(bar.box, g.drawState.withAlpha(bar.backColour));
    if (bar.showBorder) border(bar.box);
  }
  const auto& [low, mid, high] = bar.barColours;
  // The colour goes from low to mid over 0..50 and from mid to high over 50..100. For example,
  // amount 75 mixes mid and high at 0.5.
  const std::int64_t colour =
      amount <= 50 ? mergeColour(low, mid, amount / 50) : mergeColour(mid, high, (amount - 50) / 50);
  Corners box = bar.box;
  // Each case moves only one edge of the box. For example, direction 1 with x1 0, x2 200 and
  // amount 25 gives x1 150, so the bar spans 150..200.
  switch (bar.direction) {
    case 1:
      box.x1 = box.x2 - (box.x2 - box.x1) * amount / 100;
      break;
    case 2:
      box.y2 = box.y1 + (box.y2 - box.y1) * amount / 100;
      break;
    case 3:
      box.y1 = box.y2 - (box.y2 - box.y1) * amount / 100;
      break;
    default:
      box.x2 = box.x1 + (box.x2 - box.x1) * amount / 100;
      break;
  }
  filled(box, g.drawState.withAlpha(colour));
  // This border goes around the filled part only, drawn over the full-box border when the back is
  // shown.
  if (bar.showBorder) border(box);
}

}  // namespace tessaly::graphics
