#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "builder/ProjectError.h"

namespace tessaly::builder {

// The place a value of the project comes from: a file relative to the project folder and the
// field inside it, so that every error can name both.
struct Where {
  std::string file;
  std::string field;

  Where key(std::string_view name) const {
    return {file, field.empty() ? std::string(name) : field + "." + std::string(name)};
  }
  Where index(std::size_t i) const { return {file, field + "[" + std::to_string(i) + "]"}; }
  [[noreturn]] void fail(const std::string& problem) const { throw ProjectError(file, field, problem); }
};

}  // namespace tessaly::builder
