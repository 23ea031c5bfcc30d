#include "graphics/Projection.h"

#include <cmath>
#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace tessaly::graphics {

Matrix projection2d(double x, double y, double w, double h, double angleDegrees) {
  const double cx = x + w / 2;
  const double cy = y + h / 2;
  const double a = -angleDegrees * M_PI / 180.0;
  const glm::dmat4 view = glm::lookAtLH(glm::dvec3(cx, cy, -16000), glm::dvec3(cx, cy, 0),
                                        glm::dvec3(std::sin(a), std::cos(a), 0));
  // Width w and height -h flip y so that it grows downwards; depth maps to 0..1 as on the
  // device games were made for.
  const glm::dmat4 projection = glm::orthoLH_ZO(-w / 2, w / 2, h / 2, -h / 2, 1.0, 32000.0);
  const glm::mat4 product(projection * view);
  Matrix m;
  std::memcpy(m.data(), glm::value_ptr(product), sizeof(float) * 16);
  return m;
}

}  // namespace tessaly::graphics
