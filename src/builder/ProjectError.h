#pragma once
#include <stdexcept>
#include <string>

namespace tessaly::builder {

// A project that does not build (or a folder that cannot be unpacked into). The message names the
// file (relative to the project folder) and the field inside it, e.g.
// "objects/obj_player.json: events.step[0].code: expected a string".
class ProjectError : public std::runtime_error {
 public:
  ProjectError(std::string file, std::string field, const std::string& problem);

  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }

 private:
  std::string file_;
  std::string field_;
};

}  // namespace tessaly::builder
