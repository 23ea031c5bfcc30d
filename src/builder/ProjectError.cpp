/*
 * Builds the text of a project error from the file, the field and the problem.
 */
#include "builder/ProjectError.h"

namespace tessaly::builder {

namespace {

std::string compose(const std::string& file, const std::string& field, const std::string& problem) {
  // An empty file name reads as "project", e.g. ("", "", "no rooms") gives "project: no rooms".
  std::string text = file.empty() ? std::string("project") : file;
  if (!field.empty()) text += ": " + field;
  return text + ": " + problem;
}

}  // namespace

ProjectError::ProjectError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(compose(file, field, problem)), file_(std::move(file)), field_(std::move(field)) {}

}  // namespace tessaly::builder
