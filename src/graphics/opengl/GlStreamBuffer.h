#pragma once
#include <epoxy/gl.h>

#include <cstddef>

namespace tessaly::graphics::opengl {

// A buffer that successive batches are written into front to back. When a batch no longer fits,
// the storage is replaced rather than rewritten, so that no write ever waits for a draw still
// reading the old data, and no batch allocates memory of its own.
class GlStreamBuffer {
 public:
  // The buffer is bound to `target` while it is written; for element buffers that binding
  // belongs to the vertex array bound at the time.
  explicit GlStreamBuffer(GLenum target);
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;
  ~GlStreamBuffer();

  // Copies the bytes in and returns the offset at which they start.
  std::size_t write(const void* data, std::size_t bytes);
  GLuint id() const { return buffer_; }

 private:
  GLenum target_;
  GLuint buffer_ = 0;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

}  // namespace tessaly::graphics::opengl
