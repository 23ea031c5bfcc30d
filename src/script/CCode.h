#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "script/RValue.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

struct Program;

// One piece of script text and its compiled form. The text is never kept in plain form.
class CCode {
 public:
  enum Kind : std::int32_t { Program = 1, Expression = 2, Constant = 3 };

  CCode(std::string_view text, bool isExpression);
  CCode(CCode&&) noexcept;
  CCode& operator=(CCode&&) noexcept;
  ~CCode();
  // The four passes; false with the positioned message in the runtime's last-error text.
  bool Compile(Runtime& rt);
  std::string SourceText() const;

  Kind kind() const { return kind_; }
  bool compiled() const { return compiled_; }
  const script::Program& program() const { return *program_; }
  const RValue& constant() const { return constant_; }

 private:
  Kind kind_;
  bool compiled_ = false;
  std::string text_;  // permuted
  std::unique_ptr<const script::Program> program_;
  RValue constant_;
};

// Records the first error of a pass or an execution as the positioned message of `code`.
void ReportCodeError(Runtime& rt, const CCode& code, std::int32_t position, std::string_view message);

}  // namespace tessaly::script
