#pragma once
#include <cstdint>
#include <string>

namespace tessaly::world {

class World;

// The name of an event as error messages show it ("Alarm Event for alarm 2").
std::string EventDisplayName(const World& world, std::int32_t type, std::int32_t number);
std::string KeyName(std::int32_t key);

}  // namespace tessaly::world
