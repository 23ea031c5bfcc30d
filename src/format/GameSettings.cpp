/*
 * Reads and writes the settings chunk as a version word followed by a compressed block. A single
 * field list drives both directions, and the order of its calls is the stored order. One flag,
 * showProgressBar, decides whether the two bar images are present in the data at all.
 */
#include "format/GameSettings.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class Settings>
static void transfer(Io& io, Settings& g) {
  io.boolean(g.fullScreen);
  io.boolean(g.interpolate);
  io.boolean(g.noBorder);
  io.boolean(g.showCursor);
  io.integer(g.scaling);
  io.boolean(g.sizeable);
  io.boolean(g.stayOnTop);
  io.integer(g.colorOutsideRoom);
  io.boolean(g.setResolution);
  io.integer(g.colorDepth);
  io.integer(g.resolution);
  io.integer(g.frequency);
  io.boolean(g.noButtons);
  io.boolean(g.vsync);
  io.boolean(g.noScreenSaver);
  io.boolean(g.f4FullScreen);
  io.boolean(g.f1GameInfo);
  io.boolean(g.escapeEnds);
  io.boolean(g.f5SaveF6Load);
  io.boolean(g.f9Screenshot);
  io.boolean(g.closeAsEscape);
  io.integer(g.priority);
  io.boolean(g.freezeWhenInactive);
  io.boolean(g.showProgressBar);
  if (g.showProgressBar) {  // the bar images are stored only when the bar is shown
    io.bitmap(g.progressBackImage);
    io.bitmap(g.progressFrontImage);
  }
  io.bitmap(g.loadingImage);
  io.boolean(g.loadingImageTransparent);
  io.integer(g.loadingAlpha);
  io.boolean(g.scaleProgressBar);
  io.boolean(g.displayErrors);
  io.boolean(g.writeErrors);
  io.boolean(g.abortOnError);
  io.boolean(g.uninitializedAsZero);
}


bool ReadSettings(base::CStream& s, GameSettings& settings) {
  // The reset comes first, so a version mismatch returns with every field at its default, and a
  // read with the bar hidden leaves both bar images empty.
  settings = GameSettings{};
  if (s.ReadInteger() != kSettingsVersion) return false;
  // The fields are read from the inflated block, not from `s` itself.
  base::CStream block = s.ReadCompressedBlock();
  RecordReader reader(block);
  transfer(reader, settings);
  return true;
}

void WriteSettings(base::CStream& s, const GameSettings& settings) {
  s.WriteInteger(kSettingsVersion);
  base::CStream block;
  RecordWriter writer(block);
  transfer(writer, settings);
  s.WriteCompressedBlock(block.bytes());
}

}  // namespace tessaly::format
