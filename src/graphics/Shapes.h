#pragma once
#include <array>
#include <cstdint>

// The shapes of the drawing functions, untextured, at the current depth. Colours are device
// colours; the callers choose the current colour or given colours with the current alpha.
namespace tessaly::graphics {

class Graphics;

struct Corners {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

void drawPoint(Graphics& g, double x, double y, std::uint32_t colour);
void drawLine(Graphics& g, const Corners& line, std::uint32_t colour1, std::uint32_t colour2);
// Nothing for a line of length 0.
void drawLineWidth(Graphics& g, const Corners& line, double width, std::uint32_t colour1,
                   std::uint32_t colour2);
// Corner colours top-left, top-right, bottom-right, bottom-left, whatever order the points came in.
void drawRectangle(Graphics& g, const Corners& box, const std::array<std::uint32_t, 4>& colours,
                   bool outline);
void drawTriangle(Graphics& g, const std::array<double, 6>& points,
                  const std::array<std::uint32_t, 3>& colours, bool outline);
// The ellipse inscribed in the box: the centre in `centre`, the rim in `rim` (outlines are all rim).
void drawEllipse(Graphics& g, const Corners& box, std::uint32_t centre, std::uint32_t rim, bool outline);
void drawRoundRect(Graphics& g, const Corners& box, std::uint32_t centre, std::uint32_t rim, bool outline);
// A line with a filled head of `size` at its end; nothing for a line of length 0.
void drawArrow(Graphics& g, const Corners& line, double size, std::uint32_t colour);
// Light and dark edges (swapped when pressed) around a face in the current colour.
void drawButton(Graphics& g, const Corners& box, bool up);

struct Healthbar {
  Corners box;
  double amount = 0;  // 0..100
  std::int64_t backColour = 0;
  // Game colours of the bar at amounts 0, 50 and 100; the bar blends between them.
  std::array<std::int64_t, 3> barColours{};
  std::int32_t direction = 0;  // the bar grows from 0 the left, 1 the right, 2 the top, 3 the bottom
  bool showBack = false;
  bool showBorder = false;
};
void drawHealthbar(Graphics& g, const Healthbar& bar);

}  // namespace tessaly::graphics
