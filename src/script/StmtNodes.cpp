/*
 * Defines the interpreter's statement nodes. Each node runs against a Frame and gives a result
 * code, which its parent either passes up or absorbs. Values produced along the way go to the
 * shared `result` slot. With changes the frame's self and other for its body and restores them
 * afterwards. The nodes are reachable from other files only through the make* functions at the
 * end.
 */
#include <string>
#include <utility>
#include <vector>

#include "script/Interpreter.h"
#include "script/NodeFactories.h"
#include "script/Runtime.h"
#include "script/Tokens.h"

namespace tessaly::script {

namespace {

class ExpressionStatement final : public Stmt {
 public:
  explicit ExpressionStatement(ExprPtr expression) : expression_(std::move(expression)) {}
  // The expression writes its value into `result`, so a bare call's value becomes the statement's
  // result.
  int run(Frame& f, RValue& result) const override { return expression_->eval(f, result) ? kNormal : kError; }

 private:
  ExprPtr expression_;
};

class Block final : public Stmt {
 public:
  explicit Block(std::vector<StmtPtr> statements) : statements_(std::move(statements)) {}
  int run(Frame& f, RValue& result) const override {
    for (const StmtPtr& s : statements_)
      if (const int code = s->run(f, result)) return code;
    return kNormal;
  }

 private:
  std::vector<StmtPtr> statements_;
};

class If final : public Stmt {
 public:
  If(ExprPtr condition, StmtPtr then, StmtPtr otherwise)
      : condition_(std::move(condition)), then_(std::move(then)), otherwise_(std::move(otherwise)) {}
  int run(Frame& f, RValue& result) const override {
    double condition = 0;
    // A condition that is not a real fails here. A real counts as true at 0.5 or more, so 0.4 runs
    // the else branch.
    if (!realOrFail(f, *condition_, condition, "Expression expected")) return kError;
    if (isTrue(condition)) return then_->run(f, result);
    return otherwise_ ? otherwise_->run(f, result) : kNormal;
  }

 private:
  ExprPtr condition_;
  StmtPtr then_;
  StmtPtr otherwise_;
};

class With final : public Stmt {
 public:
  With(ExprPtr target, StmtPtr body) : target_(std::move(target)), body_(std::move(body)) {}
  int run(Frame& f, RValue& result) const override {
    double value = 0;
    if (!realOrFail(f, *target_, value, "Object id expected")) return kError;
    const std::int32_t r = toInt32(value);
    int code = kNormal;
    switch (r) {
      case kLocal:
        // Local and global are not instances, so they are rejected, while noone runs the body zero
        // times.
        return f.fail(target_->position, "Cannot use local in with statement.");
      case kGlobal:
        return f.fail(target_->position, "Cannot use global in with statement.");
      case kNoone:
        return kNormal;
      case kOther:
        code = runAs(f, f.access.other, result);
        break;
      case kSelf:
      // The implicit instance counts as self here.
      case kImplicitInstance:
        code = runAs(f, f.access.self, result);
        break;
      default:
        // An instance id runs the body once. Any other value, such as an object index or `all`,
        // goes to runForEach.
        code = r >= world::kFirstInstanceId ? runForId(f, r, result) : runForEach(f, r, result);
    }
    // Only continue is absorbed here; break, exit and errors go up.
    return code == kContinue ? kNormal : code;
  }

 private:
  // The body with `instance` as self and the current self as other.
  int runAs(Frame& f, world::CInstance* instance, RValue& result) const {
    world::CInstance* const savedSelf = f.access.self;
    world::CInstance* const savedOther = f.access.other;
    // The caller's self becomes other for the body, so `with (obj) x = other.y` reads y from the
    // instance that ran the with.
    f.access.other = savedSelf;
    f.access.self = instance;
    const int code = body_->run(f, result);
    // Restored whatever code the body gave, so an error or exit inside does not leave the frame
    // pointing at the target.
    f.access.self = savedSelf;
    f.access.other = savedOther;
    return code;
  }

  // The instance with that id in the active list, unless it is marked destroyed.
  int runForId(Frame& f, std::int32_t id, RValue& result) const {
    world::CInstance* instance = f.rt.instances.find(id);
    // An id with no instance runs nothing and gives the normal code.
    return instance ? runAs(f, instance, result) : kNormal;
  }

  // `all` or an object's family, as they were when the statement started.
  int runForEach(Frame& f, std::int32_t r, RValue& result) const {
    std::vector<world::CInstance*> targets;
    if (r == kAll) {
      // The snapshot includes destroyed entries, which are skipped when visited. Instances that
      // the body creates are not visited.
      for (std::size_t i = 0; i < f.rt.instances.count(); ++i) targets.push_back(&f.rt.instances.at(i));
    } else {
      const auto family = f.rt.instances.family(r);
      targets.assign(family.begin(), family.end());
    }
    int outcome;
    for (world::CInstance* inst : targets)
      if (!inst->destroyed && loopEnds(runAs(f, inst, result), outcome)) return outcome;
    return kNormal;
  }

  ExprPtr target_;
  StmtPtr body_;
};

// exit, break, continue; `var` (already dealt with by the compiler) gives the normal code.
class ResultCode final : public Stmt {
 public:
  explicit ResultCode(int code) : code_(code) {}
  int run(Frame&, RValue&) const override { return code_; }

 private:
  int code_;
};

class Return final : public Stmt {
 public:
  explicit Return(ExprPtr value) : value_(std::move(value)) {}
  // The value lands in `result`, and kExit makes each enclosing Block stop and pass it up.
  int run(Frame& f, RValue& result) const override { return value_->eval(f, result) ? kExit : kError; }

 private:
  ExprPtr value_;
};

class Globalvar final : public Stmt {
 public:
  explicit Globalvar(std::vector<std::int32_t> ids) : ids_(std::move(ids)) {}
  int run(Frame& f, RValue&) const override {
    // Each id then counts as global for every later implicit access, which the routing checks
    // through IsDeclaredGlobal.
    for (const std::int32_t id : ids_) f.rt.globals.DeclareGlobal(id);
    return kNormal;
  }

 private:
  std::vector<std::int32_t> ids_;
};

class Failure final : public Stmt {
 public:
  Failure(std::string_view message, std::int32_t position) : message_(message), position_(position) {}
  // Reaching this node always fails, so the error appears only if this code runs.
  int run(Frame& f, RValue&) const override { return f.fail(position_, message_); }

 private:
  std::string message_;
  std::int32_t position_;
};

// The labels are tried in order up to the first `default`; a case matches only an exactly equal
// value of the same kind (no tolerance). The body runs from the label found, through later labels.
class Switch final : public Stmt {
 public:
  Switch(ExprPtr value, std::vector<SwitchLabel> labels, std::vector<StmtPtr> body)
      : value_(std::move(value)), labels_(std::move(labels)), body_(std::move(body)) {}
  int run(Frame& f, RValue& result) const override {
    RValue value;
    if (!value_->eval(f, value)) return kError;
    // If no label matches and there is no default, start stays at body_.size() and the body is
    // skipped.
    std::size_t start = body_.size();
    for (const SwitchLabel& label : labels_) {
      // A label with no value is `default`. Labels after it are never tried, so a case written
      // after default cannot match.
      if (!label.value) {
        start = label.next;
        break;
      }
      RValue c;
      // Case values are evaluated at run time, in order, and only until one matches.
      if (!label.value->eval(f, c)) return kError;
      if (value.kind == c.kind &&
          (value.isReal() ? value.real == c.real : value.str.view() == c.str.view())) {
        start = label.next;
        break;
      }
    }
    for (std::size_t i = start; i < body_.size(); ++i)
      if (const int code = body_[i]->run(f, result)) return code == kBreak ? kNormal : code;
    return kNormal;
  }

 private:
  ExprPtr value_;
  std::vector<SwitchLabel> labels_;
  std::vector<StmtPtr> body_;
};

}  // namespace

StmtPtr makeExpressionStatement(ExprPtr expression) {
  return std::make_unique<ExpressionStatement>(std::move(expression));
}
StmtPtr makeBlock(std::vector<StmtPtr> statements) {
  return std::make_unique<Block>(std::move(statements));
}
StmtPtr makeIf(ExprPtr condition, StmtPtr then, StmtPtr otherwise) {
  return std::make_unique<If>(std::move(condition), std::move(then), std::move(otherwise));
}
StmtPtr makeWith(ExprPtr target, StmtPtr body) {
  return std::make_unique<With>(std::move(target), std::move(body));
}
StmtPtr makeResultCode(int code) {
  return std::make_unique<ResultCode>(code);
}
StmtPtr makeReturn(ExprPtr value) {
  return std::make_unique<Return>(std::move(value));
}
StmtPtr makeGlobalvar(std::vector<std::int32_t> ids) {
  return std::make_unique<Globalvar>(std::move(ids));
}
StmtPtr makeStatementFailure(std::string_view message, std::int32_t position) {
  return std::make_unique<Failure>(message, position);
}
StmtPtr makeSwitch(ExprPtr value, std::vector<SwitchLabel> labels, std::vector<StmtPtr> body) {
  return std::make_unique<Switch>(std::move(value), std::move(labels), std::move(body));
}

}  // namespace tessaly::script
