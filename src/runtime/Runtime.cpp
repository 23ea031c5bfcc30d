/*
 * Defines Runtime's and Session's constructors and destructors out of line, in the file that
 * includes the headers of every subsystem type the runtime owns. This way, members held through
 * Owned of forward-declared types are built and destroyed where those types are complete.
 */
#include "runtime/Runtime.h"

#include "datastructures/DataStructures.h"
#include "files/Files.h"
#include "functions/GeneralState.h"
#include "graphics/Device.h"
#include "graphics/Graphics.h"
#include "motion/MotionState.h"
#include "motion/SpriteTable.h"
#include "particles/Particles.h"
#include "multiplayer/Multiplayer.h"
#include "platform/Clipboard.h"
#include "platform/Joystick.h"
#include "platform/Keyboard.h"
#include "platform/Window.h"
#include "script/Machine.h"
#include "sound/SoundSystem.h"
#include "world/World.h"

namespace tessaly {

Runtime::Runtime() = default;
Runtime::~Runtime() = default;

namespace runtime {

Session::Session() = default;
Session::~Session() = default;

}  // namespace runtime

}  // namespace tessaly
