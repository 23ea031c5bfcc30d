/*
 * Appends each write after the previous one in a single OpenGL buffer and returns where it starts.
 * When a write does not fit, the buffer gets fresh storage of at least 1 MiB, doubled until the
 * write fits, and writing restarts at offset 0.
 */
#include "graphics/opengl/GlStreamBuffer.h"

#include <algorithm>
#include <cstring>

namespace tessaly::graphics::opengl {

namespace {

constexpr std::size_t kMinimumCapacity = std::size_t{1} << 20;

}  // namespace

GlStreamBuffer::GlStreamBuffer(GLenum target) : target_(target) {
  glGenBuffers(1, &buffer_);
}

GlStreamBuffer::~GlStreamBuffer() {
  glDeleteBuffers(1, &buffer_);
}

std::size_t GlStreamBuffer::write(const void* data, std::size_t bytes) {
  glBindBuffer(target_, buffer_);
  // Example: with 900 KiB used of 1 MiB, a 200 KiB write gets new storage and offset 0.
  if (used_ + bytes > capacity_) {
    capacity_ = std::max(capacity_, kMinimumCapacity);
    while (capacity_ < bytes) capacity_ *= 2;
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    used_ = 0;
  }
  const std::size_t offset = used_;
  // Unsynchronised: the range was never written since the storage was made.
  void* to = glMapBufferRange(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                              GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  if (to) {
    std::memcpy(to, data, bytes);
    glUnmapBuffer(target_);
  } else {
    glBufferSubData(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
  }
  used_ += bytes;
  return offset;
}

}  // namespace tessaly::graphics::opengl
