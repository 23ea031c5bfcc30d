/*
 * Exercises the surface table and related screen functions against a recording device: surface
 * ids, render targets and their viewports, clipped copies, pixel reads mapped through views, and
 * saves to image files. The fixture fixes a 320 x 240 region, which is the screen viewport
 * restored when a target is reset. handleOf turns the texture index a script sees into the device
 * handle, so expectations can compare against recorded targets, copies and reads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DrawFixture.h"
#include "graphics/SurfaceTable.h"

namespace tessaly::graphics::testing {
namespace {

class Surfaces : public DrawFixture {
 protected:
  Surfaces() { g().setRegion(320, 240); }
  TextureHandle handleOf(double surface) {
    // surface_get_texture answers a real, so it is narrowed to int32 before the handle lookup.
    return g().textures.handle(static_cast<std::int32_t>(real("surface_get_texture", {surface})));
  }
};

TEST_F(Surfaces, IdsAreReusedAndInvalidIdsAnswerMinusOne) {
  // Ids start at 0, and a freed id is handed out again by the next create.
  EXPECT_EQ(real("surface_create", {64, 32}), 0);
  EXPECT_EQ(real("surface_create", {10, 10}), 1);
  EXPECT_EQ(real("surface_get_width", {0}), 64);
  EXPECT_EQ(real("surface_get_height", {0}), 32);
  call("surface_free", {0});
  EXPECT_EQ(real("surface_exists", {0}), 0);
  for (const char* query : {"surface_get_width", "surface_get_height", "surface_get_texture"})
    EXPECT_EQ(real(query, {0}), -1) << query;
  EXPECT_EQ(real("surface_create", {5, 5}), 0);
  // Creation fails with -1 for a zero width or an oversized one, and when the device refuses the
  // texture.
  EXPECT_EQ(real("surface_create", {0, 5}), -1);
  EXPECT_EQ(real("surface_create", {9000, 5}), -1);  // larger than any texture the device makes
  device.failCreate = true;
  EXPECT_EQ(real("surface_create", {5, 5}), -1);
  device.failCreate = false;
  EXPECT_EQ(real("surface_create", {5, 5}), 2);  // the failed one kept no id
}

TEST_F(Surfaces, TargetsBringTheirOwnViewportAndProjection) {
  const double s = real("surface_create", {64, 32});
  // surface_reset_target answers 1 only when a surface was the target; on the screen it answers 0.
  EXPECT_EQ(real("surface_reset_target"), 0);
  EXPECT_EQ(real("surface_set_target", {s}), 1);
  EXPECT_EQ(device.target, handleOf(s));
  EXPECT_EQ(device.viewport, (std::array<int, 4>{0, 0, 64, 32}));
  EXPECT_EQ(real("surface_set_target", {s}), 1);
  // An id that does not exist answers 0 and leaves the current target in place.
  EXPECT_EQ(real("surface_set_target", {s + 1}), 0);
  call("draw_point", {1, 1});
  // Draws are recorded against whichever target is current when they are made.
  EXPECT_EQ(lastDraw().target, handleOf(s));
  EXPECT_EQ(real("surface_reset_target"), 1);
  EXPECT_EQ(device.target, 0u);
  EXPECT_EQ(device.viewport, (std::array<int, 4>{0, 0, 320, 240}));

  call("surface_set_target", {s});
  call("surface_free", {s});  // freeing the target returns to the screen first
  EXPECT_EQ(device.target, 0u);
  EXPECT_EQ(real("surface_reset_target"), 0);

  // These take ids 0 and 1 again, because the earlier surface was freed.
  call("surface_create", {8, 8});
  call("surface_create", {8, 8});
  call("surface_set_target", {1});
  const std::size_t textures = device.textures.size();
  freeAllSurfaces(g());
  EXPECT_EQ(device.target, 0u);
  EXPECT_EQ(real("surface_exists", {0}) + real("surface_exists", {1}), 0);
  // freeAllSurfaces returns to the screen and releases both surface textures from the device.
  EXPECT_EQ(device.textures.size(), textures - 2);
}

TEST_F(Surfaces, CopiesAreClippedToBothSurfaces) {
  const double dest = real("surface_create", {64, 64});
  const double src = real("surface_create", {32, 16});
  struct Case {
    int x, y, xs, ys, ws, hs;
    RecordingDevice::Rect to, from;
  };
  const TextureHandle d = handleOf(dest), s = handleOf(src);
  // Each case gives the destination position, the source origin and the size. A negative source x
  // of -10 moves the destination right by 10 and narrows the copy by 10. A size running past
  // either surface is cut to what both can hold, as in the 60, 62 case, which is left 4 x 2 of a
  // 64 x 64 destination.
  for (const Case& c : {
           Case{5, 6, 1, 2, 8, 4, {d, 5, 6, 8, 4}, {s, 1, 2, 8, 4}},
           Case{0, 0, -10, 0, 30, 10, {d, 10, 0, 20, 10}, {s, 0, 0, 20, 10}},  // shifted right, 10 less
           Case{0, 0, 20, 10, 30, 30, {d, 0, 0, 12, 6}, {s, 20, 10, 12, 6}},   // cut at the source
           Case{-4, -2, 0, 0, 32, 16, {d, 0, 0, 28, 14}, {s, 4, 2, 28, 14}},   // cut at the destination
           Case{60, 62, 0, 0, 32, 16, {d, 60, 62, 4, 2}, {s, 0, 0, 4, 2}},
       }) {
    device.copies.clear();
    call("surface_copy_part", {dest, c.x, c.y, src, c.xs, c.ys, c.ws, c.hs});
    ASSERT_EQ(device.copies.size(), 1u) << c.x << " " << c.xs;
    const auto& copy = device.copies[0];
    EXPECT_EQ(std::tie(copy.to.target, copy.to.x, copy.to.y, copy.to.width, copy.to.height),
              std::tie(c.to.target, c.to.x, c.to.y, c.to.width, c.to.height))
        << c.x << " " << c.xs;
    EXPECT_EQ(std::tie(copy.from.target, copy.from.x, copy.from.y),
              std::tie(c.from.target, c.from.x, c.from.y));
  }
  device.copies.clear();
  // None of these record a copy: the clipped area is empty or the source id is invalid.
  call("surface_copy_part", {dest, 0, 0, src, 40, 0, 8, 8});  // nothing left of the source
  call("surface_copy_part", {dest, 64, 0, src, 0, 0, 8, 8});  // nothing left of the destination
  call("surface_copy_part", {dest, 0, 0, src + 5, 0, 0, 8, 8});
  EXPECT_TRUE(device.copies.empty());
  call("surface_copy", {dest, 40, 50, src});
  ASSERT_EQ(device.copies.size(), 1u);
  // The whole 32 x 16 source placed at 40, 50 is cut to 64 - 40 = 24 by 64 - 50 = 14.
  EXPECT_EQ(device.copies[0].to.width, 24);
  EXPECT_EQ(device.copies[0].to.height, 14);
}

TEST_F(Surfaces, PixelsAreReadThroughTheCurrentView) {
  device.readFill = 0x00102030;
  const double s = real("surface_create", {16, 16});
  // The value read back has the outer two bytes of readFill swapped and no alpha.
  EXPECT_EQ(real("surface_getpixel", {s, 3, 4}), 0x302010);
  EXPECT_EQ(device.reads.back().target, handleOf(s));

  struct Case {
    ViewPort port;
    double x, y;
    int regionX, regionY;
  };
  ViewPort plain{true, 100, 50, 200, 100, 10, 20, 400, 200, 0};
  ViewPort turned = plain;
  turned.angle = 90;
  // The plain case is consistent with (150 - 100) * 400 / 200 + 10 = 110 and (75 - 50) * 200 / 100
  // + 20 = 70. Turning the view 90 degrees changes where (250, 50) lands. Every read is one screen
  // pixel.
  for (const Case& c :
       {Case{{}, 30, 40, 30, 40}, Case{plain, 150, 75, 110, 70}, Case{turned, 250, 50, 110, 20}}) {
    if (c.port.active)
      g().viewPorts.set(0, c.port);
    else
      g().viewPorts.clear(0);
    EXPECT_EQ(real("draw_getpixel", {c.x, c.y}), 0x302010);
    const auto& read = device.reads.back();
    EXPECT_EQ(std::tie(read.target, read.x, read.y, read.width, read.height),
              std::make_tuple(TextureHandle{0}, c.regionX, c.regionY, 1, 1))
        << c.x << " " << c.y;
  }
  g().viewPorts.clear(0);
  const std::size_t reads = device.reads.size();
  // x = 320 is just past the 320-wide region, so the answer is 0 and no read is made.
  EXPECT_EQ(real("draw_getpixel", {320, 0}), 0);  // outside the region nothing is read
  EXPECT_EQ(device.reads.size(), reads);
  g().drawState.currentView = 3;  // another view's entry, inactive: room is region
  EXPECT_EQ(real("draw_getpixel", {7, 8}), 0x302010);
}

TEST_F(Surfaces, SavesArePngByNameAndBitmapsOtherwise) {
  const auto folder = std::filesystem::temp_directory_path() / ("tessaly-save-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  device.readFill = 0x00112233;  // the back buffer's alpha is not the screen's
  const auto head = [](const std::filesystem::path& file, std::size_t n) {
    std::string bytes(n, '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
  };
  // The extension is matched without regard to case, and any name other than png gets a bitmap.
  call("screen_save", {(folder / "shot.PNG").c_str()});
  call("screen_save_part", {(folder / "part.jpg").c_str(), 300, 0, 100, 10});
  EXPECT_EQ(head(folder / "shot.PNG", 4), "\x89PNG");
  // The 54 bytes are the bitmap headers, and byte 18 is the low byte of the width, cut here from
  // 100 to 320 - 300 = 20.
  const std::string bitmap = head(folder / "part.jpg", 54 + 4);
  EXPECT_EQ(bitmap.substr(0, 2), "BM");
  EXPECT_EQ(std::uint8_t(bitmap[18]), 20);  // cut at the region's right edge
  // The fourth byte of the first pixel is forced to 0xFF for screen saves.
  EXPECT_EQ(std::uint8_t(bitmap[54 + 3]), 0xFF);

  const double s = real("surface_create", {4, 4});
  call("surface_save", {s, (folder / "surface.bmp").c_str()});
  EXPECT_EQ(std::uint8_t(head(folder / "surface.bmp", 58)[54 + 3]), 0);       // surfaces keep their alpha
  // A part starting at x = 4 on a 4-wide surface is empty, so no file is written.
  call("surface_save_part", {s, (folder / "none.png").c_str(), 4, 0, 2, 2});  // nothing to read
  EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
  // Empty names log one error each for the screen and a valid surface. An invalid surface id logs
  // nothing.
  call("screen_save", {""});
  call("surface_save", {s, ""});
  call("surface_save", {s + 1, ""});
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"Trying to save screen to empty image file name.",
                                                       "Trying to save surface to empty image file name."}));
  // The per-process folder is removed so that repeated runs start clean.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tessaly::graphics::testing
