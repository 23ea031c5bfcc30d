/*
 * Decodes pictures with SDL_image, or SDL's own BMP reader, and copies each into a tightly packed
 * BGRA Picture. Loads from a path are allowed only for extensions in the reader table, and
 * animated files yield one Picture per frame.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iterator>

#include "platform/PictureFile.h"

namespace tessaly::platform {

namespace {

// Takes no ownership of `loaded`, which the callers free; a null surface or a failed conversion
// gives no picture.
std::optional<Picture> fromSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  const bool hasAlpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format);
  // Alpha and colour key are read from the source surface, because the BGRA copy always has an
  // alpha channel.
  const bool keyed = SDL_GetColorKey(loaded, nullptr) == 0;
  SDL_Surface* bgra = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_BGRA32, 0);
  if (!bgra) return std::nullopt;
  Picture p;
  p.width = bgra->w;
  p.height = bgra->h;
  p.hasAlpha = hasAlpha;
  p.bgra.resize(static_cast<std::size_t>(bgra->w) * bgra->h * 4);
  // Copies row by row because the surface pitch can be wider than width * 4.
  for (int y = 0; y < bgra->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(bgra->pixels) + static_cast<std::size_t>(y) * bgra->pitch;
    std::copy(row, row + bgra->w * 4, p.bgra.begin() + static_cast<std::ptrdiff_t>(y) * bgra->w * 4);
  }
  SDL_FreeSurface(bgra);
  // A picture with neither alpha nor a colour key is forced fully opaque; keyed pictures keep the
  // alpha the conversion gave them.
  if (!hasAlpha && !keyed)
    for (std::size_t i = 3; i < p.bgra.size(); i += 4) p.bgra[i] = 255;
  return p;
}

// The picture extensions games know, with the reader each one names. Most readers recognise
// their files by content; the type only matters for formats without a signature (TGA). An
// extension we have no reader for still loads a file whose content a reader recognises.
struct Reader {
  const char* extension;
  const char* type;
};
constexpr Reader kReaders[] = {
    {".bmp", "BMP"},  {".rle", "BMP"},  {".dib", "BMP"},  {".ico", "ICO"},  {".wmf", nullptr}, {".emf", nullptr},
    {".jpg", "JPG"},  {".jpeg", "JPG"}, {".jpe", "JPG"},  {".jfif", "JPG"}, {".gif", "GIF"},   {".png", "PNG"},
    {".tga", "TGA"},  {".win", "TGA"},  {".vst", "TGA"},  {".vda", "TGA"},  {".icb", "TGA"},   {".tif", "TIF"},
    {".tiff", "TIF"}, {".fax", "TIF"},  {".eps", nullptr}, {".pcx", "PCX"}, {".pcc", "PCX"},   {".scr", "PCX"},
    {".rpf", nullptr}, {".rla", nullptr}, {".sgi", nullptr}, {".rgba", nullptr}, {".rgb", nullptr}, {".bw", nullptr},
    {".psd", nullptr}, {".pdd", nullptr}, {".ppm", "PNM"}, {".pbm", "PNM"}, {".pgm", "PNM"},   {".cel", nullptr},
    {".pic", nullptr}, {".pcd", nullptr}, {".cut", nullptr}, {".psp", nullptr},
};

struct SurfaceGuard {
  SDL_Surface* s;
  ~SurfaceGuard() { SDL_FreeSurface(s); }
};

std::optional<Picture> fromMemory(base::ByteView fileBytes, SDL_Surface* (*load)(SDL_RWops*, int freeSource)) {
  SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
  if (!rw) return std::nullopt;
  // A freeSource of 1 hands the stream to the loader, which closes it.
  SurfaceGuard loaded{load(rw, 1)};
  return fromSurface(loaded.s);
}

}  // namespace

std::optional<Picture> loadPicture(base::ByteView fileBytes) { return fromMemory(fileBytes, IMG_Load_RW); }

std::optional<Picture> loadBitmap(base::ByteView fileBytes) { return fromMemory(fileBytes, SDL_LoadBMP_RW); }

std::optional<Picture> loadPictureFile(const std::string& path) {
  const std::string extension = lowerExtension(path);
  const auto reader = std::find_if(std::begin(kReaders), std::end(kReaders),
                                   [&](const Reader& r) { return extension == r.extension; });
  // An extension missing from the table is refused without opening the file.
  if (reader == std::end(kReaders)) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  // A null type lets SDL_image pick the reader from the content.
  SurfaceGuard loaded{IMG_LoadTyped_RW(rw, 1, reader->type)};
  return fromSurface(loaded.s);
}

std::vector<Picture> loadPictureFrames(const std::string& path) {
  std::vector<Picture> frames;
  if (IMG_Animation* anim = IMG_LoadAnimation(path.c_str())) {
    // Frames are copied out before the animation, which owns them, is freed.
    for (int i = 0; i < anim->count; ++i)
      if (auto p = fromSurface(anim->frames[i])) frames.push_back(std::move(*p));
    IMG_FreeAnimation(anim);
    // A file SDL_image cannot animate, or whose frames all failed to convert, falls back to one
    // still picture, which is subject to the extension table.
    if (!frames.empty()) return frames;
  }
  if (auto p = loadPictureFile(path)) frames.push_back(std::move(*p));
  return frames;
}

}  // namespace tessaly::platform
