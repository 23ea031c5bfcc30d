#pragma once
#include "graphics/TBitmap32.h"

// What is done to a picture before it becomes a sprite or a background.
namespace tessaly::graphics {

// Pixels of the bottom-left pixel's colour become fully transparent, keeping their colour.
void removeBackground(TBitmap32& image);
// Every pixel next to a transparent one loses 32 of alpha (while it has 32 or more), in one
// scan that sees its own earlier changes.
void smoothEdges(TBitmap32& image);
// Transparent pixels take the colour of a visible neighbour (left, right, above, below), so
// filtering at an edge does not bring in the colour that was keyed out.
void bleedColours(TBitmap32& image);
// The three in the order pictures get them: remove the background, smooth, bleed the colours.
void cleanUpPicture(TBitmap32& image, bool removeBack, bool smooth);

}  // namespace tessaly::graphics
