#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace tessaly::graphics::opengl {

// Where a texture of the device lives: one layer of an array texture.
struct TextureLayer {
  GLuint page = 0;  // the array texture; 0 when none could be made
  int layer = 0;
};

// Textures of one size share array textures ("pages") as their layers, so that sprites of
// different textures but equal size are drawn from one sampler with one texture fetch: on a
// software rasteriser every further texture in a draw call costs a fetch per pixel, and every
// further draw call costs more still. Each page holds about 4 MB; a page whose layers are all
// free again is given back.
class GlTexturePages {
 public:
  GlTexturePages();
  GlTexturePages(const GlTexturePages&) = delete;
  GlTexturePages& operator=(const GlTexturePages&) = delete;
  ~GlTexturePages();

  // A cleared (transparent black) layer of width x height. An exclusive page holds this one
  // layer only: render targets must not share a texture with what is drawn into them. Leaves
  // the page bound to unit 0 and the draw framebuffer changed.
  TextureLayer allocate(int width, int height, bool exclusive);
  void release(const TextureLayer& texture);
  // Leaves the page bound to unit 0.
  void upload(const TextureLayer& texture, int width, int height, const std::uint32_t* pixels);

 private:
  struct Page {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    bool exclusive = false;
    std::vector<int> freeLayers;  // the next layer to hand out is at the back
    int used = 0;
  };

  Page* pageOf(GLuint texture);
  void clearLayer(const TextureLayer& texture);

  std::vector<Page> pages_;
  GLint maxLayers_ = 256;
  GLuint scratch_ = 0;  // framebuffer for clearing layers
};

}  // namespace tessaly::graphics::opengl
