/*
 * Implements the Device interface on OpenGL 3.3. Draws collect in a GlBatch and reach the GPU only
 * in flush. Every change of state, target, viewport, transform or texture contents flushes first,
 * so batched vertices are always drawn under the state they were added with. Textures are layers
 * of shared array-texture pages, handed out under 1-based handles that are reused after freeing.
 * The device mirrors what the context holds (program, render state, and the texture and sampler
 * per unit) to skip repeated GL calls, and forgets that mirror after passes such as presentation
 * that bind behind its back.
 */
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "graphics/Device.h"
#include "graphics/opengl/GlBatch.h"
#include "graphics/opengl/GlPresentPass.h"
#include "graphics/opengl/GlPrograms.h"
#include "graphics/opengl/GlStreamBuffer.h"
#include "graphics/opengl/GlTargets.h"
#include "graphics/opengl/GlTexturePages.h"

namespace tessaly::graphics {

namespace opengl {
namespace {

// A binding the device does not know, after passes that bind behind its back.
constexpr GLuint kUnknown = ~GLuint{0};

// Maps blend modes 1 to 11 to GL factors. Any other value, such as 0, falls back to `otherwise`,
// which applyState sets to ordinary alpha blending.
GLenum blendFactor(std::int32_t bm, GLenum otherwise) {
  switch (bm) {
    case 1:
      return GL_ZERO;
    case 2:
      return GL_ONE;
    case 3:
      return GL_SRC_COLOR;
    case 4:
      return GL_ONE_MINUS_SRC_COLOR;
    case 5:
      return GL_SRC_ALPHA;
    case 6:
      return GL_ONE_MINUS_SRC_ALPHA;
    case 7:
      return GL_DST_ALPHA;
    case 8:
      return GL_ONE_MINUS_DST_ALPHA;
    case 9:
      return GL_DST_COLOR;
    case 10:
      return GL_ONE_MINUS_DST_COLOR;
    case 11:
      return GL_SRC_ALPHA_SATURATE;
    default:
      return otherwise;
  }
}

// Only fog changes bump fogSerial_, so programs upload their fog uniforms again only when fog
// really changed.
bool fogDiffers(const RenderState& a, const RenderState& b) {
  return a.fogColour != b.fogColour || a.fogStart != b.fogStart || a.fogEnd != b.fogEnd;
}

// Extracts one 8-bit channel as 0..1; with colour 0x00FF8000 and shift 8 it yields 0x80 / 255,
// about 0.502.
float channel(std::uint32_t colour, int shift) {
  return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
}

// Mesa's drivers leave a few blocks behind when they are unloaded with the window, which leak
// checkers then report at exit. The window lives until the process ends anyway, so its driver
// stays loaded to the end as well.
void keepDriverLoaded() {
  // Names are gathered during the walk and reopened only after it ends.
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.ends_with("_dri.so") || name.find("/libgallium") != std::string_view::npos)
          static_cast<std::vector<std::string>*>(found)->emplace_back(name);
        return 0;
      },
      &drivers);
  // RTLD_NOLOAD opens only libraries already mapped, and RTLD_NODELETE keeps them mapped after any
  // later dlclose.
  for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// A texture of the device: a layer of a page, and for render targets the framebuffer drawing
// into it.
struct DeviceTexture {
  TextureLayer image;
  GlFramebuffer target;
  // A page of 0 marks a slot with no texture, free or failed.
  bool inUse() const { return image.page != 0; }
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

class GlDevice final : public Device {
 public:
  GlDevice();
  ~GlDevice() override;
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  int maxTextureSize() const override { return maxTextureSize_; }
  TextureHandle createTexture(int width, int height, bool renderTarget) override;
  void freeTexture(TextureHandle texture) override;
  bool uploadTexture(TextureHandle texture, int width, int height,
                     std::span<const std::uint32_t> pixels) override;
  void setBackBufferSize(int width, int height) override;
  void setRenderTarget(TextureHandle target) override;
  void setViewport(int x, int y, int width, int height) override;
  void setTransform(const Matrix& roomToClip) override;
  void setState(const RenderState& state) override;
  void draw(Primitive kind, TextureHandle texture, Addressing addressing,
            std::span<const Vertex> vertices) override;
  void clear(std::uint32_t argb, bool colour, bool depth) override;
  std::vector<std::uint32_t> readPixels(TextureHandle target, int x, int y, int width, int height) override;
  void copyPixels(TextureHandle destination, int x, int y, TextureHandle source, int sx, int sy, int width,
                  int height) override;
  void presentToWindow(const Presentation& presentation) override;

 private:
  // The texture behind a handle; null for 0 and unknown handles.
  DeviceTexture* textureOf(TextureHandle handle);
  // The render target behind a handle (0: the back buffer); null when it is none.
  const GlFramebuffer* targetOf(TextureHandle handle);
  void flush();
  void applyState(GlProgram& program);
  void bindTexture(int unit, GLuint texture);
  void bindTarget();
  void updateClipMatrix();
  // Forgets what the context holds, after passes that change it behind the device's back.
  void forgetBindings();

  int maxTextureSize_ = 0;
  GlBackBuffer backBuffer_;
  GlTexturePages pages_;
  // Slot handle - 1 holds the texture of that handle; freed slots stay in place with page 0 and
  // their handles wait in freeHandles_.
  std::vector<DeviceTexture> textures_;  // by handle - 1
  std::vector<TextureHandle> freeHandles_;
  GlBatch batch_;
  GlPrograms programs_;
  GlPresentPass present_;
  GLuint vertexArray_ = 0;
  GlStreamBuffer vertexBuffer_{GL_ARRAY_BUFFER};
  GlStreamBuffer indexBuffer_{GL_ELEMENT_ARRAY_BUFFER};
  // Index 0 is nearest and clamp, 1 nearest and repeat, 2 linear and clamp, 3 linear and repeat.
  std::array<GLuint, 4> samplers_{};  // by interpolate * 2 + wrap

  // What the caller asked for.
  RenderState state_;
  TextureHandle target_ = 0;
  Rect viewport_;
  // Starts as the identity matrix.
  Matrix transform_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::array<float, 16> clipMatrix_{};  // transform_ moved half a pixel for this viewport
  bool fogFromW_ = false;
  // Each program records the serial it last uploaded; a mismatch in applyState uploads the uniform
  // again.
  std::uint64_t transformSerial_ = 1;
  std::uint64_t fogSerial_ = 1;

  // What the context holds.
  std::optional<RenderState> appliedState_;
  GLuint appliedProgram_ = 0;
  // Per texture unit; kUnknown forces the next bindTexture or sampler bind to reach GL.
  std::array<GLuint, GlBatch::kMaxSlots> boundTextures_{};
  std::array<GLuint, GlBatch::kMaxSlots> boundSamplers_{};
};

GlDevice::GlDevice() {
  // libepoxy reports the version times ten, so 33 means 3.3.
  if (epoxy_gl_version() < 33) throw std::runtime_error("OpenGL 3.3 is not available");
  keepDriverLoaded();
  // With the first-vertex convention, flat shading takes the colour of each primitive's first
  // index, which is the vertex GlBatch puts first.
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glDisable(GL_DITHER);
  glEnable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  // Depth orders 2D drawing and never clips it: games draw at any depth, the effects above
  // everything at -100000.
  glEnable(GL_DEPTH_CLAMP);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);  // counter-clockwise on screen is clockwise for OpenGL, which sees it upside down
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  // Rows of 32-bit pixels are always whole multiples of 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
  constexpr GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
  glEnableVertexAttribArray(1);  // 0xAARRGGBB read as bytes B, G, R, A
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
  glEnableVertexAttribArray(3);
  // The integer form keeps `sample` an unsigned integer in the shader, so the slot and layer bits
  // survive intact.
  glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, stride, reinterpret_cast<void*>(offsetof(GpuVertex, sample)));

  glGenSamplers(4, samplers_.data());
  for (std::size_t i = 0; i < samplers_.size(); ++i) {
    // Bit 1 of the index chooses the filter and bit 0 the wrap mode, matching the index flush
    // computes.
    const GLint filter = i >= 2 ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = i % 2 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
  }

  // Until the region is known the back buffer is the window's size, as the window's context starts.
  std::array<GLint, 4> window{};
  glGetIntegerv(GL_VIEWPORT, window.data());
  // Each side is kept at least 1, even when the context reports an empty viewport.
  backBuffer_ = GlBackBuffer::make(std::max(window[2], 1), std::max(window[3], 1));
  if (!backBuffer_.target.framebuffer) throw std::runtime_error("cannot make the back buffer");
  // The context's bindings are not known yet, so the first use of each unit binds for real.
  boundTextures_.fill(kUnknown);
  boundSamplers_.fill(kUnknown);
  bindTarget();
  // viewport_ starts as an empty rectangle, so a non-empty back buffer always differs and sets
  // viewport, scissor and clip matrix here.
  setViewport(0, 0, backBuffer_.target.width, backBuffer_.target.height);
}

GlDevice::~GlDevice() {
  // Framebuffer 0, held by textures that are not render targets or by free slots, is ignored by
  // glDeleteFramebuffers.
  for (const DeviceTexture& texture : textures_) glDeleteFramebuffers(1, &texture.target.framebuffer);
  backBuffer_.release();
  glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
  glDeleteVertexArrays(1, &vertexArray_);
}

DeviceTexture* GlDevice::textureOf(TextureHandle handle) {
  // Handles are 1-based; handle 3 is textures_[2]. A freed slot yields null like an unknown
  // handle.
  if (handle == 0 || handle > textures_.size()) return nullptr;
  DeviceTexture& texture = textures_[handle - 1];
  return texture.inUse() ? &texture : nullptr;
}

const GlFramebuffer* GlDevice::targetOf(TextureHandle handle) {
  if (handle == 0) return &backBuffer_.target;
  const DeviceTexture* texture = textureOf(handle);
  return texture && texture->target.framebuffer ? &texture->target : nullptr;
}

TextureHandle GlDevice::createTexture(int width, int height, bool renderTarget) {
  // Handle 0 is the failure value; sizes above the GL limit fail before any allocation.
  if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) return 0;
  DeviceTexture texture{pages_.allocate(width, height, renderTarget), {0, width, height}};
  // The recorded binding of unit 0 is dropped, so the next draw on that unit binds again.
  boundTextures_[0] = kUnknown;
  if (texture.inUse() && renderTarget) {
    texture.target.framebuffer = framebufferOf(texture.image);
    // Without a framebuffer the layer goes back to the pages and creation fails with 0.
    if (!texture.target.framebuffer) {
      pages_.release(texture.image);
      texture.image = {};
    }
  }
  // Restores the current target's framebuffer, viewport and scissor before returning, on success
  // or failure.
  bindTarget();
  if (!texture.inUse()) return 0;
  // The most recently freed handle is reused first.
  if (freeHandles_.empty()) {
    textures_.push_back(texture);
    return static_cast<TextureHandle>(textures_.size());
  }
  const TextureHandle handle = freeHandles_.back();
  freeHandles_.pop_back();
  textures_[handle - 1] = texture;
  return handle;
}

void GlDevice::freeTexture(TextureHandle handle) {
  DeviceTexture* texture = textureOf(handle);
  if (!texture) return;
  // Pending vertices sample this page, so they are drawn before it is released.
  if (batch_.uses(texture->image.page)) flush();
  // Freeing the current target sends drawing back to the back buffer.
  if (target_ == handle) {
    target_ = 0;
    bindTarget();
  }
  glDeleteFramebuffers(1, &texture->target.framebuffer);
  pages_.release(texture->image);
  // A page given back may come again under the same name, and must then be bound afresh.
  for (GLuint& bound : boundTextures_)
    if (bound == texture->image.page) bound = kUnknown;
  *texture = DeviceTexture{};
  freeHandles_.push_back(handle);
}

bool GlDevice::uploadTexture(TextureHandle handle, int width, int height,
                             std::span<const std::uint32_t> pixels) {
  const DeviceTexture* texture = textureOf(handle);
  // The upload may cover only the top-left part of the texture, but the pixel span must hold width
  // * height values; 16 x 8 needs at least 128.
  if (!texture || width <= 0 || height <= 0 || width > texture->target.width ||
      height > texture->target.height ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  // Pending draws must see the old contents.
  if (batch_.uses(texture->image.page)) flush();
  pages_.upload(texture->image, width, height, pixels.data());
  // The upload leaves this page bound on unit 0, and the mirror is updated to match.
  boundTextures_[0] = texture->image.page;
  return true;
}

void GlDevice::setBackBufferSize(int width, int height) {
  const GlFramebuffer& old = backBuffer_.target;
  width = std::clamp(width, 1, maxTextureSize_);
  height = std::clamp(height, 1, maxTextureSize_);
  // The back buffer only grows. A request for 640 x 720 on an 800 x 600 buffer makes it 800 x 720,
  // and a request for 640 x 480 changes nothing.
  if (width <= old.width && height <= old.height) return;
  flush();
  GlBackBuffer larger = GlBackBuffer::make(std::max(width, old.width), std::max(height, old.height));
  boundTextures_[0] = kUnknown;
  // If the larger buffer cannot be made, the old one stays in use.
  if (larger.target.framebuffer) {
    // What was drawn stays where it was.
    copyBetween(old, 0, 0, larger.target, 0, 0, old.width, old.height);
    backBuffer_.release();
    backBuffer_ = larger;
  }
  bindTarget();
}

void GlDevice::setRenderTarget(TextureHandle target) {
  // Unknown handles and textures without a framebuffer are ignored, and setting the current target
  // again does not flush.
  if (target == target_ || !targetOf(target)) return;
  flush();
  target_ = target;
  bindTarget();
}

void GlDevice::bindTarget() {
  // targetOf never returns null here: target_ is only set to handles setRenderTarget checked, and
  // freeTexture resets it to 0.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetOf(target_)->framebuffer);
  glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
  // The scissor follows the viewport so that glClear also stays inside it.
  glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
}

void GlDevice::setViewport(int x, int y, int width, int height) {
  // Negative sizes become 0; flush then drops draws instead of issuing them.
  const Rect viewport{x, y, std::max(width, 0), std::max(height, 0)};
  if (viewport == viewport_) return;
  flush();
  viewport_ = viewport;
  bindTarget();
  updateClipMatrix();
}

void GlDevice::setTransform(const Matrix& roomToClip) {
  if (roomToClip == transform_) return;
  flush();
  transform_ = roomToClip;
  updateClipMatrix();
}

void GlDevice::updateClipMatrix() {
  // Turned upside down for OpenGL (see GlFramebuffer), moved half a pixel right and down so that
  // whole window coordinates lie on pixel centres as on the old device (the shift scales with w
  // to stay exact after the division), depth 0..1 stretched to OpenGL's -1..1.
  const float dx = viewport_.width > 0 ? 1.0f / static_cast<float>(viewport_.width) : 0.0f;
  const float dy = viewport_.height > 0 ? 1.0f / static_cast<float>(viewport_.height) : 0.0f;
  for (std::size_t column = 0; column < 4; ++column) {
    const std::size_t c = column * 4;
    clipMatrix_[c] = transform_[c] + dx * transform_[c + 3];
    // Row 1 is negated to flip y, and the half-pixel shift is added so it moves the image down on
    // screen.
    clipMatrix_[c + 1] = dy * transform_[c + 3] - transform_[c + 1];
    // z' = 2z - w maps z = 0 to -1 and z = w to 1 after the divide.
    clipMatrix_[c + 2] = 2 * transform_[c + 2] - transform_[c + 3];
    clipMatrix_[c + 3] = transform_[c + 3];
  }
  // An affine transform leaves w at 1: a parallel projection, whose fog follows the depth.
  fogFromW_ = !(transform_[3] == 0 && transform_[7] == 0 && transform_[11] == 0 && transform_[15] == 1);
  ++transformSerial_;
}

void GlDevice::setState(const RenderState& state) {
  if (state == state_) return;
  flush();
  if (fogDiffers(state, state_)) ++fogSerial_;
  state_ = state;
}

void GlDevice::draw(Primitive kind, TextureHandle texture, Addressing addressing,
                    std::span<const Vertex> vertices) {
  // Unknown or freed handles draw untextured as page 0.
  const DeviceTexture* t = textureOf(texture);
  const TextureLayer image = t ? t->image : TextureLayer{};
  if (batch_.add(kind, image.page, image.layer, addressing, vertices)) return;
  flush();
  // add on an empty batch skips the join checks and always finds a free slot, so this second call
  // cannot be refused.
  batch_.add(kind, image.page, image.layer, addressing, vertices);
}

void GlDevice::flush() {
  if (batch_.empty()) return;
  // The batch is emptied on every return from flush, including the early one for an empty
  // viewport.
  struct ClearAfter {
    GlBatch& batch;
    ~ClearAfter() { batch.clear(); }
  } clearAfter{batch_};
  // With an empty viewport the batched vertices are dropped without drawing.
  if (viewport_.width == 0 || viewport_.height == 0) return;

  ProgramKey key;
  const auto pages = batch_.pages();
  if (batch_.textured()) key.texturing = state_.textureBlend ? Texturing::Modulate : Texturing::Replace;
  key.slots = static_cast<int>(pages.size());
  // The alpha test is switched on whenever depth testing is.
  key.alphaTest = state_.depthTest;
  key.fog = state_.fog;
  key.flat = !state_.gouraud;
  GlProgram& program = programs_.get(key);
  applyState(program);

  const GLuint sampler =
      samplers_[(state_.interpolate ? 2 : 0) + (batch_.addressing() == Addressing::Wrap ? 1 : 0)];
  for (std::size_t unit = 0; unit < pages.size(); ++unit) {
    // Slot i is bound to texture unit i, matching the slot number in the low byte of each vertex's
    // `sample`.
    bindTexture(static_cast<int>(unit), pages[unit]);
    if (boundSamplers_[unit] != sampler) {
      glBindSampler(static_cast<GLuint>(unit), sampler);
      boundSamplers_[unit] = sampler;
    }
  }

  const auto& vertices = batch_.vertices();
  const auto& indices = batch_.indices();
  // Stream writes return byte offsets. The base vertex counts in whole 28-byte GpuVertex entries,
  // so an offset of 2800 bytes gives vertex 100.
  const std::size_t firstVertex = vertexBuffer_.write(vertices.data(), vertices.size() * sizeof(GpuVertex));
  const std::size_t firstIndex = indexBuffer_.write(indices.data(), indices.size() * sizeof(std::uint32_t));
  const GLenum mode = batch_.shape() == Shape::Points  ? GL_POINTS
                      : batch_.shape() == Shape::Lines ? GL_LINES
                                                       : GL_TRIANGLES;
  glDrawElementsBaseVertex(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(firstIndex),
                           static_cast<GLint>(firstVertex / sizeof(GpuVertex)));
}

void GlDevice::applyState(GlProgram& p) {
  if (appliedProgram_ != p.id) {
    glUseProgram(p.id);
    // The vertex array is bound again together with the program, in case another pass left a
    // different one bound.
    glBindVertexArray(vertexArray_);
    appliedProgram_ = p.id;
  }
  if (p.transformSerial != transformSerial_) {
    glUniformMatrix4fv(p.roomToClip, 1, GL_FALSE, clipMatrix_.data());
    if (p.fogFromW >= 0) glUniform1i(p.fogFromW, fogFromW_ ? 1 : 0);
    p.transformSerial = transformSerial_;
  }
  if (p.fogEnd >= 0 && p.fogSerial != fogSerial_) {
    glUniform3f(p.fogColour, channel(state_.fogColour, 16), channel(state_.fogColour, 8),
                channel(state_.fogColour, 0));
    glUniform1f(p.fogEnd, state_.fogEnd);
    // Equal start and end fog everything beyond the end and nothing before it.
    const float range = state_.fogEnd - state_.fogStart;
    // With equal start and end, the huge scale makes fog jump from none to full at the end
    // distance.
    glUniform1f(p.fogScale, range != 0 ? 1.0f / range : 1e30f);
    p.fogSerial = fogSerial_;
  }
  const RenderState& s = state_;
  const bool all = !appliedState_;
  // With nothing applied yet, `was` is the new state itself and `all` forces every setting.
  const RenderState& was = all ? s : *appliedState_;
  if (all || s.sourceBlend != was.sourceBlend || s.destinationBlend != was.destinationBlend)
    glBlendFunc(blendFactor(s.sourceBlend, GL_SRC_ALPHA),
                blendFactor(s.destinationBlend, GL_ONE_MINUS_SRC_ALPHA));
  if (all || s.culling != was.culling) s.culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  if (all || s.depthTest != was.depthTest) s.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  appliedState_ = s;
}

void GlDevice::bindTexture(int unit, GLuint texture) {
  auto& bound = boundTextures_[static_cast<std::size_t>(unit)];
  if (bound == texture) return;
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
  bound = texture;
}

void GlDevice::clear(std::uint32_t argb, bool colour, bool depth) {
  flush();
  if (!colour && !depth) return;
  // argb is split as 0xAARRGGBB into red, green, blue and alpha.
  glClearColor(channel(argb, 16), channel(argb, 8), channel(argb, 0), channel(argb, 24));
  // Depth clears to the far value 1, which any depth passes under GL_LEQUAL.
  glClearDepth(1.0);
  glClear((colour ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

std::vector<std::uint32_t> GlDevice::readPixels(TextureHandle target, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const GlFramebuffer* t = targetOf(target);
  // An unknown target yields zero-filled pixels of the requested size, not an empty vector.
  if (!t) return pixels;
  flush();
  t->read(x, y, width, height, pixels.data());
  return pixels;
}

void GlDevice::copyPixels(TextureHandle destination, int x, int y, TextureHandle source, int sx, int sy,
                          int width, int height) {
  const GlFramebuffer* to = targetOf(destination);
  const GlFramebuffer* from = targetOf(source);
  if (!to || !from || width <= 0 || height <= 0) return;
  flush();
  copyBetween(*from, sx, sy, *to, x, y, width, height);
  // The copy may disturb unit 0 and the framebuffer binding, so both are reset.
  boundTextures_[0] = kUnknown;
  bindTarget();
}

void GlDevice::presentToWindow(const Presentation& presentation) {
  flush();
  present_.draw(backBuffer_.colour, backBuffer_.target, presentation);
  // The present pass binds its own program, textures and framebuffer, so the mirror is discarded.
  forgetBindings();
}

void GlDevice::forgetBindings() {
  appliedState_.reset();
  appliedProgram_ = 0;
  boundTextures_.fill(kUnknown);
  boundSamplers_.fill(kUnknown);
  // Blending and scissoring are re-enabled as the constructor set them, in case the present pass
  // turned them off.
  glEnable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  bindTarget();
}

}  // namespace
}  // namespace opengl

std::unique_ptr<Device> createOpenGlDevice() {
  return std::make_unique<opengl::GlDevice>();
}

}  // namespace tessaly::graphics
