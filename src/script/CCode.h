#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "script/RToken.h"
#include "script/RValue.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

// One piece of script text and its compiled tree. The text is never kept in plain form.
class CCode {
 public:
  enum Kind : std::int32_t { Program = 1, Expression = 2, Constant = 3 };

  CCode(std::string_view text, bool isExpression);
  // The four passes; false with the positioned message in the runtime's last-error text.
  bool Compile(Runtime& rt);
  std::string SourceText() const;

  Kind kind() const { return kind_; }
  bool compiled() const { return compiled_; }
  const RToken& root() const { return root_; }
  const RValue& constant() const { return constant_; }

 private:
  Kind kind_;
  bool compiled_ = false;
  std::string text_;  // permuted
  RToken root_;
  RValue constant_;
};

// Records the first error of a pass or an execution as the positioned message of `code`.
void ReportCodeError(Runtime& rt, const CCode& code, std::int32_t position, std::string_view message);

}  // namespace tessaly::script
