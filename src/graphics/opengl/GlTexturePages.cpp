/*
 * Hands out layers of 2D array textures grouped by size. allocate reuses a free layer of a shared
 * page of the same size, or makes a new page sized to about 4 MiB, then clears the layer through a
 * scratch framebuffer and counts it as used. It returns an empty layer if the texture cannot be
 * made. release gives the layer back and deletes the page once none of its layers is in use.
 * Exclusive requests always get a new one-layer page that no other request shares.
 */
#include "graphics/opengl/GlTexturePages.h"

#include <algorithm>

#include "graphics/opengl/GlTargets.h"

namespace tessaly::graphics::opengl {

namespace {

constexpr std::int64_t kPageBytes = std::int64_t{4} << 20;

}  // namespace

GlTexturePages::GlTexturePages() {
  glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers_);
  glGenFramebuffers(1, &scratch_);
}

GlTexturePages::~GlTexturePages() {
  for (const Page& page : pages_) glDeleteTextures(1, &page.texture);
  glDeleteFramebuffers(1, &scratch_);
}

GlTexturePages::Page* GlTexturePages::pageOf(GLuint texture) {
  const auto found =
      std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.texture == texture; });
  return found == pages_.end() ? nullptr : &*found;
}

TextureLayer GlTexturePages::allocate(int width, int height, bool exclusive) {
  auto page = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) {
    return !p.exclusive && !exclusive && p.width == width && p.height == height && !p.freeLayers.empty();
  });
  if (page == pages_.end()) {
    const std::int64_t layerBytes = std::int64_t{width} * height * 4;
    const int layers =
        exclusive ? 1 : static_cast<int>(std::clamp<std::int64_t>(kPageBytes / layerBytes, 1, maxLayers_));
    // Pending errors are drained so that the check below sees only those from this allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    Page made{0, width, height, exclusive, {}, 0};
    glGenTextures(1, &made.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, made.texture);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, layers, 0, kPixelFormat, kPixelType,
                 nullptr);
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &made.texture);
      return {};
    }
    // Pushed in descending order so that layer 0 is handed out first.
    for (int layer = layers - 1; layer >= 0; --layer) made.freeLayers.push_back(layer);
    pages_.push_back(std::move(made));
    page = pages_.end() - 1;
  }
  const TextureLayer texture{page->texture, page->freeLayers.back()};
  page->freeLayers.pop_back();
  ++page->used;
  clearLayer(texture);
  return texture;
}

void GlTexturePages::clearLayer(const TextureLayer& texture) {
  // A layer may have held another texture; what its image does not cover reads as nothing.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch_);
  glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture.page, 0, texture.layer);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
}

void GlTexturePages::release(const TextureLayer& texture) {
  Page* page = pageOf(texture.page);
  if (!page) return;
  page->freeLayers.push_back(texture.layer);
  // The texture is deleted and the page removed only when its last used layer comes back; the
  // erase index is the page's distance from the vector's start.
  if (--page->used > 0) return;
  glDeleteTextures(1, &page->texture);
  pages_.erase(pages_.begin() + (page - pages_.data()));
}

void GlTexturePages::upload(const TextureLayer& texture, int width, int height, const std::uint32_t* pixels) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture.page);
  // Writes at the layer's origin; an image smaller than the page leaves the rest of the layer as
  // allocate cleared it.
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, texture.layer, width, height, 1, kPixelFormat, kPixelType,
                  pixels);
}

}  // namespace tessaly::graphics::opengl
