#pragma once

namespace tessaly::script {
class FunctionRegistry;
struct Call;
struct RValue;
}  // namespace tessaly::script

namespace tessaly::world {

void registerObjectFunctions(script::FunctionRegistry& registry);
void registerInstanceFunctions(script::FunctionRegistry& registry);
// The room functions, with game_end and game_restart.
void registerRoomFunctions(script::FunctionRegistry& registry);
void registerEventFunctions(script::FunctionRegistry& registry);
// The action functions of instances, rooms, timing (with sleep), code and the game.
void registerActionFunctions(script::FunctionRegistry& registry);
void registerQuestionActions(script::FunctionRegistry& registry);
void registerScoreActions(script::FunctionRegistry& registry);
// The timeline_ functions with the time-line actions.
void registerTimeLineFunctions(script::FunctionRegistry& registry);
// game_save and game_load with their actions.
void registerSaveFunctions(script::FunctionRegistry& registry);
// keyboard_, mouse_, io_ and joystick_ functions.
void registerInputFunctions(script::FunctionRegistry& registry);
void registerTileFunctions(script::FunctionRegistry& registry);
// screen_redraw and the cursor action.
void registerScreenFunctions(script::FunctionRegistry& registry);
// The drawing actions but those of text.
void registerDrawActions(script::FunctionRegistry& registry);
// The text actions draw text and the score and lives the world keeps.
void registerTextActions(script::FunctionRegistry& registry);

// All of the above, in the order that fixes their function ids.
void registerWorldFunctions(script::FunctionRegistry& registry);

// Shared by event_inherited and action_inherited.
void event_inherited(script::Call& call, script::RValue& result);
// Draws the room and presents it; shared by screen_redraw and the sleep action.
void screen_redraw(script::Call& call, script::RValue& result);

}  // namespace tessaly::world
