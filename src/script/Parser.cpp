/*
 * Builds the syntax tree of compiled code from its resolved tokens by recursive descent.
 * parseTokens picks program or expression parsing by the code's kind. The Parser walks the token
 * vector with one cursor; each parse function fills the RToken it is given and advances past what
 * it consumed. Errors are reported through ReportCodeError at a token position and travel up the
 * recursion as false. Statement and parenthesis recursion is counted in depth_, and operator and
 * dot chains count their own length, so all of them are capped by kMaxNesting.
 */
#include "script/Compiler.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

// Recursive descent over the resolved tokens. Every parse function returns false after reporting
// the first error; the tree built so far is then discarded by the caller.
class Parser {
 public:
  Parser(Runtime& rt, const CCode& code, const std::vector<RToken2>& tokens) : rt_(rt), code_(code), t_(tokens) {}

  // A program that opens with a block must be exactly that one block. Any other program is a
  // sequence of statements gathered under one NodeBlock.
  bool program(RToken& root) {
    if (kind() == TokEnd) {
      root.kind = NodeEmptyProgram;
      return true;
    }
    if (kind() == TokBlockOpen) {
      if (!block(root)) return false;
      if (kind() != TokEnd) return error("Program ends before end of the code.");
      return true;
    }
    root.kind = NodeBlock;
    root.position = position();
    while (kind() != TokEnd)
      if (!statement(root.children.emplace_back())) return false;
    return true;
  }

  bool expressionCode(RToken& root) {
    if (kind() == TokEnd) {
      root.kind = NodeConstant;
      root.value = RValue(0.0);
      return true;
    }
    return expression(root);  // tokens after the expression are ignored
  }

 private:
  std::int32_t kind() const { return t_[pos_].kind; }
  std::int32_t position() const { return t_[pos_].position; }
  const RToken2& token() const { return t_[pos_]; }
  // The cursor stops on the last token, so reads past the end keep seeing it and never index
  // beyond the vector. The vector must not be empty, since kind() reads the first token at once.
  void next() {
    if (pos_ + 1 < t_.size()) ++pos_;
  }
  bool error(std::string_view message) { return error(position(), message); }
  bool error(std::int32_t at, std::string_view message) {
    ReportCodeError(rt_, code_, at, message);
    return false;
  }
  bool expect(std::int32_t k, std::string_view message) {
    if (kind() != k) return error(message);
    next();
    return true;
  }
  void skipSemicolons() {
    while (kind() == TokSemicolon) next();
  }
  RToken leaf(std::int32_t nodeKind) {
    RToken n;
    n.kind = nodeKind;
    n.position = position();
    return n;
  }

  bool block(RToken& n) {
    n = leaf(NodeBlock);
    next();  // { or begin
    while (kind() != TokBlockClose) {
      if (kind() == TokEnd) return error("Symbol } expected.");
      if (!statement(n.children.emplace_back())) return false;
    }
    next();
    return true;
  }

  // Nesting raises depth_ for this call and lowers it on every return path, so the cap counts only
  // the statements currently open.
  bool statement(RToken& n) {
    Nesting nesting(depth_);
    if (depth_ > kMaxNesting) return error(kNestedTooDeeply);
    if (!statementBody(n)) return false;
    // Trailing semicolons are optional, and any number of them is consumed here.
    skipSemicolons();
    return true;
  }

  struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
  };

  bool statementBody(RToken& n) {
    switch (kind()) {
      case TokFunction: return call(n);
      case TokBlockOpen: return block(n);
      case TokIf: {
        // Statement nodes reuse the keyword's token kind as their node kind. An if node holds the
        // condition, the then-branch and, only when else is present, a third child.
        n = leaf(TokIf);
        next();
        if (!expression(n.children.emplace_back())) return false;
        // then is optional here, as do is for while and with.
        if (kind() == TokThen) next();
        if (!statement(n.children.emplace_back())) return false;
        if (kind() == TokElse) {
          next();
          if (!statement(n.children.emplace_back())) return false;
        }
        return true;
      }
      case TokWhile:
      case TokWith: {
        n = leaf(kind());
        next();
        if (!expression(n.children.emplace_back())) return false;
        if (kind() == TokDo) next();
        return statement(n.children.emplace_back());
      }
      case TokDo: {
        n = leaf(TokDo);
        next();
        if (!statement(n.children.emplace_back())) return false;
        if (!expect(TokUntil, "Keyword until expected.")) return false;
        return expression(n.children.emplace_back());
      }
      case TokFor: {
        // Children are the initialiser, the condition, the step and the body. The initialiser's
        // own statement() takes the semicolons after it, and those after the condition are skipped
        // here.
        n = leaf(TokFor);
        next();
        if (!expect(TokOpen, "Symbol ( expected.")) return false;
        if (!statement(n.children.emplace_back())) return false;
        if (!expression(n.children.emplace_back())) return false;
        skipSemicolons();
        if (!statement(n.children.emplace_back())) return false;
        if (!expect(TokClose, "Symbol ) expected.")) return false;
        return statement(n.children.emplace_back());
      }
      case TokRepeat: {
        n = leaf(TokRepeat);
        next();
        if (!expression(n.children.emplace_back())) return false;
        return statement(n.children.emplace_back());
      }
      case TokExit:
      case TokBreak:
      case TokContinue:
        n = leaf(kind());
        next();
        return true;
      case TokReturn:
        n = leaf(TokReturn);
        next();
        return expression(n.children.emplace_back());
      // case and default are parsed as ordinary statements inside the switch body, so they become
      // its children in source order.
      case TokSwitch: {
        n = leaf(TokSwitch);
        next();
        if (!expression(n.children.emplace_back())) return false;
        if (!expect(TokBlockOpen, "Symbol { expected.")) return false;
        while (kind() != TokBlockClose) {
          if (kind() == TokEnd) return error("Symbol } expected.");
          if (!statement(n.children.emplace_back())) return false;
        }
        next();
        return true;
      }
      case TokCase:
        n = leaf(TokCase);
        next();
        if (!expression(n.children.emplace_back())) return false;
        return expect(TokColon, "Symbol : expected.");
      case TokDefault:
        n = leaf(TokDefault);
        next();
        return expect(TokColon, "Symbol : expected.");
      case TokVar:
      case TokGlobalvar: {
        const std::int32_t declaration = kind();
        next();
        n = leaf(declaration);  // positioned at the token after the keyword
        // Commas between names are optional, and a declaration with no names is accepted. Each
        // name becomes a constant child holding its variable id.
        while (kind() == TokVariable) {
          if (VariableNames::isBuiltinId(token().id)) return error("Cannot redeclare a builtin variable.");
          RToken& name = n.children.emplace_back(leaf(NodeConstant));
          name.value = RValue(static_cast<double>(token().id));
          name.id = token().id;
          next();
          if (kind() == TokComma) next();
        }
        return true;
      }
      case TokSemicolon:
        n = leaf(NodeEmptyStatement);
        next();
        return true;
      case TokEnd: return error("Unexpected end of code reached.");
      default: return assignment(n);
    }
  }

  bool assignment(RToken& n) {
    n = leaf(NodeAssign);
    RToken target;
    if (!operand(target)) return false;
    // The target goes through operand, so a dotted target such as a.b is accepted as long as the
    // chain ends in a variable.
    if (target.kind != NodeVariable) return error(target.position, "Variable name expected.");
    switch (kind()) {
      case TokAssign:
      case TokAddAssign:
      case TokSubAssign:
      case TokMulAssign:
      case TokDivAssign:
      case TokOrAssign:
      case TokAndAssign:
      // The assignment operator's token kind is kept in id; the target becomes child 0 and the
      // value child 1.
      case TokXorAssign: n.id = kind(); break;
      default: return error("Assignment operator expected.");
    }
    next();
    n.children.push_back(std::move(target));
    return expression(n.children.emplace_back());
  }

  // Binary levels, loosest first; each is left-associative.
  static int levelOf(std::int32_t k) {
    // Example: a < b + c * d has levels 2, 5 and 6 and parses as a < (b + (c * d)). Level 0 for
    // any other token ends every operator loop.
    switch (k) {
      case TokAnd:
      case TokOr:
      case TokXor: return 1;
      case TokLess:
      case TokLessEqual:
      case TokEqual:
      case TokAssign:
      case TokNotEqual:
      case TokGreaterEqual:
      case TokGreater: return 2;
      case TokBitOr:
      case TokBitAnd:
      case TokBitXor: return 3;
      case TokShiftLeft:
      case TokShiftRight: return 4;
      case TokPlus:
      case TokMinus: return 5;
      case TokTimes:
      case TokDivide:
      case TokDiv:
      case TokMod: return 6;
      default: return 0;
    }
  }

  bool expression(RToken& n) { return binary(n, 1); }

  bool binary(RToken& n, int level) {
    if (level > 6) return unary(n);
    if (!binary(n, level + 1)) return false;
    // Each round wraps the tree built so far as the left child, so a - b - c gives (a - b) - c.
    // The chain counter limits how deep that left spine can grow.
    for (int chain = 0; levelOf(kind()) == level; ++chain) {
      if (chain > kMaxNesting) return error(kNestedTooDeeply);
      RToken node = leaf(NodeBinary);
      node.id = kind() == TokAssign ? TokEqual : kind();  // `=` in an expression compares
      next();
      node.children.push_back(std::move(n));
      if (!binary(node.children.emplace_back(), level + 1)) return false;
      n = std::move(node);
    }
    return true;
  }

  bool unary(RToken& n) {
    switch (kind()) {
      case TokNot:
      case TokMinus:
      case TokPlus:
      case TokBitNot: {
        n = leaf(NodeUnary);
        n.id = kind();
        next();
        // The operand of a unary operator is an operand, not another unary, so a doubled sign such
        // as - -x is refused unless written as -(-x).
        return operand(n.children.emplace_back());
      }
      default: return operand(n);
    }
  }

  // A primary with its dot chain.
  bool operand(RToken& n) {
    if (!primary(n)) return false;
    for (int chain = 0; kind() == TokDot; ++chain) {
      if (chain > kMaxNesting) return error(kNestedTooDeeply);
      next();
      if (kind() != TokVariable) return error("Variable name expected.");
      RToken v;
      if (!variable(v)) return false;
      // Child 0 of a variable is its instance. The dot replaces the implicit-instance constant
      // with the expression before the dot, so a.b.c nests as c on (b on a).
      v.children[0] = std::move(n);
      n = std::move(v);
    }
    return true;
  }

  bool primary(RToken& n) {
    switch (kind()) {
      case TokConstant:
        n = leaf(NodeConstant);
        n.value = token().value;
        next();
        return true;
      case TokFunction: return call(n);
      case TokVariable: return variable(n);
      case TokOpen: {
        Nesting nesting(depth_);
        if (depth_ > kMaxNesting) return error(kNestedTooDeeply);
        next();
        if (!expression(n)) return false;
        return expect(TokClose, "Symbol ) expected.");
      }
      default: return error("Unexpected symbol in expression.");
    }
  }

  bool variable(RToken& n) {
    n = leaf(NodeVariable);
    n.id = token().id;
    RToken& instance = n.children.emplace_back(leaf(NodeConstant));
    instance.value = RValue(static_cast<double>(kImplicitInstance));
    next();
    if (kind() != TokIndexOpen) return true;
    next();
    for (;;) {
      if (!expression(n.children.emplace_back())) return false;
      if (kind() == TokIndexClose) break;
      if (kind() == TokEnd) return error("Symbol ] expected.");
      if (kind() != TokComma) return error("Symbol , or ] expected.");
      next();
    }
    // Children after the instance are the indices, so a[1,2,3] has four children and the error
    // points at the third index.
    if (n.children.size() > 3) return error(n.children[3].position, "Only 1- and 2-dimensional arrays are supported.");
    next();
    return true;
  }

  bool call(RToken& n) {
    n = leaf(NodeCall);
    n.id = token().id;
    // The second next() passes over the token after the name without checking it, so that token is
    // taken to be the opening parenthesis.
    next();  // the name
    next();  // (
    if (kind() == TokClose) {
      next();
    } else {
      for (;;) {
        if (!expression(n.children.emplace_back())) return false;
        if (kind() == TokClose) {
          next();
          break;
        }
        if (kind() == TokEnd) return error("Symbol ) expected.");
        if (kind() != TokComma) return error("Symbol , or ) expected.");
        next();
      }
    }
    const auto count = static_cast<int>(n.children.size());
    // Builtin functions are checked against their declared argument count, scripts only against
    // kMaxArguments. A negative declared count accepts any number of arguments.
    const int declared = n.id < kScriptFunctionBase ? rt_.functions.at(n.id).argumentCount : kAnyArgumentCount;
    if (count > kMaxArguments || (declared >= 0 && count != declared))
      return error(n.position, "Wrong number of arguments to function or script.");
    return true;
  }

  Runtime& rt_;
  const CCode& code_;
  const std::vector<RToken2>& t_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

bool parseTokens(Runtime& rt, const CCode& code, const std::vector<RToken2>& tokens, RToken& root) {
  Parser parser(rt, code, tokens);
  // The code's kind decides whether its tokens form a program or a single expression.
  return code.kind() == CCode::Program ? parser.program(root) : parser.expressionCode(root);
}

}  // namespace tessaly::script
