/*
 * Table-driven tests of the script language through Harness. eval compiles and evaluates one
 * expression and returns it formatted. run compiles any scripts and then a program, and returns
 * the last error text or "". Values passed to trace are collected in order. The cases cover
 * operator semantics, compile and run-time errors with their layout, statements, scripts and
 * arguments, with and instance references, and limits on nesting and string length.
 */
#include <gtest/gtest.h>

#include "script/Compiler.h"
#include "ScriptHarness.h"

using tessaly::script::testing::Harness;

namespace {

// One case: script text and either the expected result or a fragment of the expected error.
struct Case {
  const char* code;
  const char* expected;
};

TEST(Language, ExpressionValues) {
  // Worked cases: "$1F" is hex 31, and in "1.2.3" the second dot is skipped, giving 1.23. div
  // truncates toward zero (7 div -2 is -3) and mod takes the left sign. (-1) >> 1 shifts as
  // unsigned 64 bits, giving 2^63. Equality tolerates 1e-14. Truth splits between 0.49 and 0.5,
  // and empty code is 0.
  const Case cases[] = {
      {"$1F", "31"}, {".5", "0.5"}, {"1.2.3", "1.23"}, {"$", "0"},
      {"7 div -2", "-3"}, {"-7 mod 3", "-1"}, {"5.5 mod 2", "1.5"},
      {"(-1) >> 1", "9223372036854775808"}, {"1 << 64", "0"}, {"5 | 2", "7"}, {"6 & 3", "2"}, {"6 ^ 3", "5"},
      {"~0", "-1"}, {"!0", "1"}, {"not 1", "0"}, {"-(2)", "-2"},
      {"3 * \"ab\"", "\"ababab\""}, {"0 * \"ab\"", "\"\""}, {"\"a\" + 'b'", "\"ab\""},
      {"\"abc\" < \"abd\"", "1"}, {"\"ab\" < \"abc\"", "1"}, {"\"B\" < \"a\"", "1"},
      {"1 + 0.00000000000001 == 1", "1"}, {"1 = 1", "1"}, {"2 <> 3", "1"},
      {"1 && 0", "0"}, {"1 || 0", "1"}, {"1 ^^ 1", "0"}, {"0.5 and 0.5", "1"}, {"0.49 or 0", "0"},
      {"1 + 2 * 3", "7"}, {"(1 + 2) * 3", "9"}, {"10 - 4 - 3", "3"}, {"2 < 3 == 1", "1"},
      {"0.3", "0.3"}, {"", "0"},
  };
  for (const Case& c : cases) {
    Harness h;
    EXPECT_EQ(h.eval(c.code), c.expected) << c.code;
  }
}

TEST(Language, OperatorErrors) {
  // Errors are matched as substrings, since the full text also carries the line and position.
  const Case cases[] = {
      {"x = 1 / 0", "Division by 0."},
      {"x = 1 mod 0", "Modulo by 0."},
      {"x = \"ab\" * 3", "Wrong type of arguments to *."},
      {"x = \"a\" == 1", "Cannot compare arguments."},
      {"x = \"a\" - \"b\"", "Wrong type of arguments to -."},
      {"x = -\"a\"", "Wrong type of arguments to unary operator."},
      {"x = \"a\" && 1", "Wrong type of arguments for &&."},
      {"x = 1 << \"a\"", "Wrong type of arguments for <<."},
  };
  for (const Case& c : cases) {
    Harness h;
    const std::string error = h.run(c.code);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.code << " gave " << error;
  }
}

TEST(Language, CompileErrorsArePositioned) {
  // An empty expectation means the code must compile and run cleanly. Examples are statements
  // without separators, an empty then-branch with else, and "If" written with a capital as an
  // ordinary name.
  const Case cases[] = {
      {"a = 1 b = 2", ""},
      {"{a = 1};", "Program ends before end of the code."},
      {"x = 0; if (x) ; else y = 1", ""},
      {"var a b, c; a = 1; b = 2; c = 3", ""},
      {"var x; globalvar argument0", "Cannot redeclare a builtin variable."},
      {"x = 1 @", "Unexpected symbol."},
      {"unknownf(1)", "Unknown function or script: unknownf"},
      {"trace(1, 2)", "Wrong number of arguments to function or script."},
      {"sum(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)", "Wrong number of arguments to function or script."},
      {"x = (1", "Symbol ) expected."},
      {"x = a[1,2,3]", "Only 1- and 2-dimensional arrays are supported."},
      {"do x = 1", "Keyword until expected."},
      {"for x = 1", "Symbol ( expected."},
      {"switch (1) x = 1", "Symbol { expected."},
      {"x = 1;\n{", "Symbol } expected."},
      {"5 = 3", "Variable name expected."},
      {"x 3", "Assignment operator expected."},
      {"x = )", "Unexpected symbol in expression."},
      {"\"a\".x = 1", "Left hand side must be a real value."},
      {"If = 1", ""},
  };
  for (const Case& c : cases) {
    Harness h;
    const std::string error = h.run(c.code);
    // Tests for an empty expected text through its first character.
    if (*c.expected == 0)
      EXPECT_EQ(error, "") << c.code;
    else
      EXPECT_NE(error.find(c.expected), std::string::npos) << c.code << " gave " << error;
  }
}

TEST(Language, ErrorLayout) {
  Harness h;
  // Lines break at CR alone. The failing line is indented three spaces, and the caret sits
  // position+1 spaces in: position 1 gives two spaces, position 9 in scr_bad gives ten.
  EXPECT_EQ(h.run("a = 1\rb = 2\r)c = 3"),
            "Error in code at line 3:\r   )c = 3\r  ^\rat position 1: Unexpected symbol in expression.");
  // After CR LF the LF is counted in the column and kept in the line text.
  Harness crlf;
  EXPECT_EQ(crlf.run("a = 1\r\n)c = 3"),
            "Error in code at line 2:\r   \n)c = 3\r   ^\rat position 2: Unexpected symbol in expression.");
  Harness e;
  // Expression errors use their own single-line layout, with the text after "Error in expression:"
  // and its position.
  EXPECT_EQ(e.eval("1 +"), "error: Error in expression:1 +\r position 3: Unexpected symbol in expression.");
  tessaly::script::CCode twice("x = 1", false);
  ASSERT_TRUE(twice.Compile(e.rt));
  // A CCode may be compiled only once; a second Compile fails with an internal error.
  EXPECT_FALSE(twice.Compile(e.rt));
  EXPECT_NE(e.rt.errors.lastError.find("Internal Error: Recompiling compiled code."), std::string::npos);
}

TEST(Language, StatementsAndResults) {
  // Worked cases: repeat rounds its count half to even, so 2.5 runs twice and 3.5 four times. A
  // switch with default first falls through into case 1. Case matching rejects 1 + 1e-14, though
  // == accepts it. The compound chain gives 2*3=6, -1=5, /5=1, |6=7, &3=3, ^1=2. A changed loop
  // bound is re-read each pass.
  const Case cases[] = {
      {"x = 0; repeat (2.5) x += 1; trace(x)", "2"},
      {"x = 0; repeat (3.5) x += 1; trace(x)", "4"},
      {"x = 0; switch (1) { default: x = 1; case 1: x += 2; } trace(x)", "3"},
      {"x = 1 + 0.00000000000001; y = 0; switch (x) { case 1: y = 1; } trace(y)", "0"},
      {"switch (\"b\") { case \"a\": trace(1); case \"b\": trace(2); break; case \"c\": trace(3) }", "2"},
      {"i = 0; while (i < 5) { i += 1; if (i == 3) break; } trace(i)", "3"},
      {"s = 0; for (i = 0; i < 5; i += 1) { if (i == 2) continue; s += i; } trace(s)", "8"},
      {"i = 0; do i += 1 until (i >= 4) trace(i)", "4"},
      {"a = 2; a *= 3; a -= 1; a /= 5; a |= 6; a &= 3; a ^= 1; trace(a)", "2"},
      {"s = \"x\"; s += \"y\"; trace(s)", "xy"},
      {"a[0] = 5; trace(a)", "5"},
      {"a[9] = 1; trace(a[5])", "0"},
      {"a[2, 3] = 7; trace(a[2, 3])", "7"},
      {"a = 4; trace(a[0, 0])", "4"},
      {"var v; v = 3; trace(v); trace(local.v)", "3,3"},
      {"var a; a[2] = 5; trace(a[2]); trace(a[1]); trace(a)", "5,0,0"},
      {"var v; v = 1; with (self) v += 1; trace(v)", "2"},
      {"var v; v = 7; r = -7; trace(r.v); r.w = 3; trace(local.w)", "7,3"},
      {"var a, b; a = \"a\"; b = \"b\"; trace(a + b); trace(a + \"c\"); b = 2; trace(b * 3 + b)", "ab,ac,8"},
      {"global.g = 2; trace(global.g)", "2"},
      {"x = 1; globalvar x; trace(x)", "0"},
      {"exit; trace(1)", ""},
      {"if (1) trace(\"t\") else trace(\"f\")", "t"},
      {"if 0 then trace(1) else trace(2)", "2"},
      {"var i, n; n = 3; for (i = 0; i < n; i += 1) if (i == 1) n = 1.5; trace(i)", "2"},
      {"var i; for (i = 0; i < 2; i += 0.5) {} trace(i)", "2"},
      {"var i, s; s = \"\"; for (i = 0; i < 3; i += 1) s += \"a\"; trace(s)", "aaa"},
  };
  for (const Case& c : cases) {
    Harness h;
    EXPECT_EQ(h.run(c.code), "") << c.code;
    std::string joined;
    // Joins the traced values with commas, so "3,3" means two trace calls.
    for (const auto& t : h.traced) joined += (joined.empty() ? "" : ",") + t;
    EXPECT_EQ(joined, c.expected) << c.code;
  }
}

TEST(Language, RunTimeErrors) {
  // "if (1) ;" is rejected only when run, not when compiled. A var-declared local that was never
  // assigned counts as unknown, and array indices must be numbers from 0 to below 32000.
  const Case cases[] = {
      {"if (1) ;", "Statement expected."},
      {"trace(zz)", "Unknown variable zz"},
      {"var v; trace(v)", "Unknown variable v"},
      {"var v; v += 1", "Unknown variable v"},
      {"var i; trace(i < 3)", "Unknown variable i"},
      {"var i; a[i] = 1", "Unknown variable i"},
      {"var i; i = \"a\"; a[i] = 1", "Wrong type of array index"},
      {"var i; i = -1; a[0, i] = 1", "Negative array index"},
      {"var s; s = \"ab\"; trace(s * 2)", "Wrong type of arguments to *."},
      {"var a, b; a = 1; b = 0; trace(a / b)", "Division by 0."},
      {"a[1] = 0; trace(a[5])", "Unknown variable a or array index out of bounds"},
      {"a[32000] = 1", "Array index >= 32000"},
      {"a[-1] = 1", "Negative array index"},
      {"a[\"x\"] = 1", "Wrong type of array index"},
      {"noone.x = 1", "Cannot assign to the variable"},
      {"trace(noone.x)", "Unknown variable x"},
      {"x = 1; x += \"a\"", "Wrong type of arguments to +."},
      {"case 1: x = 1", "Case statement only allowed inside switch statement."},
      {"repeat (\"a\") x = 1", "Repeat count must be a number"},
      {"while (\"a\") x = 1", "Boolean expression expected"},
      {"if (\"a\") x = 1", "Expression expected"},
      {"with (global) x = 1", "Cannot use global in with statement."},
      {"with (local) x = 1", "Cannot use local in with statement."},
      {"with (\"a\") x = 1", "Object id expected"},
      {"argument_relative = 1", "Cannot assign to the variable"},
      {"var i; for (i = 0; i < 3; i += 1) i = \"a\"", "Wrong type of arguments to +."},
      {"var i, n; n = 3; for (i = 0; i < n; i += 1) n = \"a\"", "Cannot compare arguments."},
  };
  for (const Case& c : cases) {
    Harness h;
    const std::string error = h.run(c.code);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.code << " gave " << error;
  }
  Harness h;
  // With uninitializedAsZero, unknown variables, even through noone, read as 0 instead of failing.
  h.rt.settings.uninitializedAsZero = true;
  EXPECT_EQ(h.run("trace(zz); trace(noone.x)"), "");
  EXPECT_EQ(h.traced, (std::vector<std::string>{"0", "0"}));
}

TEST(Language, CompoundAssignmentLeavesTheTargetOnError) {
  Harness h;
  // The += fails on the string, and the next run shows x still holds 1.
  EXPECT_NE(h.run("x = 1; x += \"a\""), "");
  EXPECT_EQ(h.run("trace(x)"), "");
  EXPECT_EQ(h.traced, std::vector<std::string>{"1"});
}

// execute_string hands back the result of the code it ran even when that code failed, so where a
// failing statement left its value is seen.
TEST(Language, FailedCodeKeepsTheResultItReached) {
  // Each pair is code that fails inside execute_string and the value it still returned. When an
  // operation such as j /= 0 fails, the target keeps its prior value: 2, "s", 5, 4.
  const Case cases[] = {
      {"return scr_bad()", "ERROR"},
      {"scr_bad()", "ERROR"},
      {"3; x = scr_bad()", "0"},
      {"var v; v = scr_bad()", "0"},
      {"return 1 + scr_bad()", "0"},
      {"var j; j = 2; j /= 0", "2"},
      {"var j; j = 's'; j += 1", "s"},
      {"z = 5; z += 's'", "5"},
      {"a[3] = 4; a[3] -= 's'", "4"},
      {"var u; u += 1", "0"},
  };
  for (const Case& c : cases) {
    Harness h;
    h.addScript("scr_bad", "x = 4; return argument0 + 'b'");
    // The outer run must report no error, since a failure inside execute_string does not fail the
    // caller.
    EXPECT_EQ(h.run(std::string("trace(execute_string(\"") + c.code + "\"))"), "") << c.code;
    EXPECT_EQ(h.traced, std::vector<std::string>{c.expected}) << c.code;
  }
}

TEST(Language, ScriptsArgumentsAndResults) {
  Harness h;
  h.addScript("scr_add", "return argument0 + argument1");
  h.addScript("scr_last", "a = 5; b = argument[20]");
  h.addScript("scr_args", "trace(argument3); argument0 = 99");
  h.addScript("trace2", "trace(\"script wins\")");
  h.addScript("fib", "if (argument0 < 2) return argument0; return fib(argument0 - 1) + fib(argument0 - 2)");
  h.addScript("scr_bad", "x = 1 / zz");
  h.addScript("scr_local", "var v; if (argument0 > 0) { v = argument0; scr_local(argument0 - 1); trace(v) }");
  h.addScript("scr_bump", "argument1 += 5; return argument1 * 10 + argument0");
  // fib(15) is 610. scr_bump(1, 2) raises argument1 to 7 and returns 7*10 + 1 = 71.
  EXPECT_EQ(h.run("trace(scr_add(2, 3)); trace(fib(15)); trace(scr_last(7)); trace(scr_bump(1, 2))"), "");
  // A call with fewer arguments than the one before it sees real 0 in the slots past its own.
  EXPECT_EQ(h.run("scr_args(1, 2, 3, 'd'); argument0 = 1; argument3 = 4; scr_args(1, 2); trace(argument0);"
                  "trace(argument3)"),
            "");
  // Nested calls trace 1 then 2, since each recursion keeps its own v.
  EXPECT_EQ(h.run("scr_local(2)"), "");  // each call has its own locals
  // After scr_args(1, 2) the caller still reads argument0 = 1 and argument3 = 4, so the callee's
  // writes to its arguments do not reach the caller.
  EXPECT_EQ(h.traced, (std::vector<std::string>{"5", "610", "7", "71", "d", "0", "1", "4", "1", "2"}));
  // An error inside a script is prefixed with "In script" and the script name.
  EXPECT_EQ(h.run("y = scr_bad()"), "In script scr_bad:\rError in code at line 1:\r   x = 1 / zz\r          ^\rat position 9: Unknown variable zz");
}

TEST(Language, DeepRecursionEndsTheGameInsteadOfCrashing) {
  Harness h;
  h.addScript("down", "return down(argument0 + 1)");
  // Unbounded recursion yields a "nested too deeply" error and sets aborting, so the game ends
  // instead of overflowing the stack.
  EXPECT_NE(h.run("down(0)").find("nested too deeply"), std::string::npos);
  EXPECT_TRUE(h.rt.errors.aborting);
}

TEST(Language, NumbersAreReadDigitByDigit) {
  // Reading digit by digit gives exactly 3 * 0.1, which as a double is not the literal 0.3.
  EXPECT_EQ(tessaly::script::numberValue("0.3"), 3 * 0.1);
  EXPECT_EQ(tessaly::script::numberValue("$ff"), 255);
}

}  // namespace

TEST(LanguageLimits, PathologicalNestingIsACompileErrorNotACrash) {
  // Three shapes, each too deep to compile: 100000 open parentheses, a 50000-term chain of "+x",
  // and 50000 open braces. Each must give the nesting error.
  for (const std::string& code : {std::string(100000, '(') + "1", "x = 1" + [] {
         std::string s;
         for (int i = 0; i < 50000; ++i) s += "+x";
         return s;
       }(), std::string(50000, '{')}) {
    Harness h;
    EXPECT_NE(h.run(code).find("Code is nested too deeply."), std::string::npos);
  }
}

TEST(LanguageLimits, DeepTreesInsideParenthesesAreRefused) {
  // Each group is the left operand of a chain, so the tree grows by the chain at every level.
  std::string code = "x = 1; y = " + std::string(300, '(') + "1";
  for (int i = 0; i < 300; ++i) {
    for (int k = 0; k < 100; ++k) code += "+x";
    code += ")";
  }
  Harness h;
  EXPECT_NE(h.run(code).find("Code is nested too deeply."), std::string::npos);
}

TEST(CodeFunctions, ExecuteStringScriptExecuteAndVariablesByName) {
  Harness h;
  h.addScript("scr_twice", "return argument0 * 2");
  // Worked values: execute_string's extra argument sets argument0 to 5 inside it, giving 6, while
  // the caller's argument0 stays 9. Bad script ids and index 32000 return 0 and show a message,
  // without failing the run.
  EXPECT_EQ(h.run("argument0 = 9;"
                  "trace(execute_string(\"return argument0 + 1\", 5));"
                  "trace(execute_string());"
                  "trace(argument0);"
                  "trace(script_execute(scr_twice, 4));"
                  "trace(script_execute(99));"
                  "trace(script_get_name(scr_twice) + script_name(7));"
                  "trace(script_exists(scr_twice));"
                  "variable_global_set(\"score2\", 3); trace(global.score2);"
                  "trace(variable_global_exists(\"score2\") + variable_global_exists(\"nothing\"));"
                  "variable_local_array2_set(\"grid\", 1, 2, 8); trace(grid[1, 2]);"
                  "trace(variable_local_get(\"argument0\"));"
                  "trace(variable_global_array_get(\"g\", 32000));"),
            "");
  EXPECT_EQ(h.traced, (std::vector<std::string>{"6", "0", "9", "8", "0", "scr_twice<undefined>", "1", "3", "1",
                                                "8", "9", "0"}));
  ASSERT_EQ(h.window.messages.size(), 2u);
  EXPECT_NE(h.window.messages[0].find("Trying to execute non-existing script."), std::string::npos);
  EXPECT_NE(h.window.messages[1].find("Array index >= 32000"), std::string::npos);

  Harness compileError;
  EXPECT_EQ(compileError.run("execute_string(\"x = \")"), "");
  ASSERT_EQ(compileError.window.messages.size(), 1u);
  // rfind with start 0 checks that the message begins with this text.
  EXPECT_EQ(compileError.window.messages[0].rfind("COMPILATION ERROR in string to be executed\r", 0), 0u);
}

TEST(CodeFunctions, GlobalExistsFollowsTheUninitialisedSetting) {
  for (bool asZero : {false, true}) {
    Harness h;
    h.rt.settings.uninitializedAsZero = asZero;
    EXPECT_EQ(h.run("trace(variable_global_exists(\"never\"))"), "");
    EXPECT_EQ(h.traced, std::vector<std::string>{asZero ? "1" : "0"});
  }
}

TEST(Language, WithAndInstanceReferences) {
  // run errors at position 18 on id_of_me, an unknown variable. The fresh harness then checks the
  // with rules.
  Harness h;
  // Two instances of object 0 and one of object 1, their variables created in different orders so
  // that a remembered position from one instance is wrong for the next.
  auto add = [&](std::int32_t id, std::int32_t object) -> tessaly::script::CInstance& {
    return h.rt.instances.add(std::make_unique<tessaly::script::CInstance>(id, object, 0, 0));
  };
  // Only the first instance gets this variable before the run, so the instances' variables start
  // from different orders.
  add(100010, 0).variables.SetValue(100000 + 50, 0, tessaly::script::RValue(1.0));
  auto& second = add(100011, 0);
  add(100012, 1);
  EXPECT_EQ(h.run("with (all) { v = id_of_me; w = 2 }"), "Error in code at line 1:\r   with (all) { v = id_of_me; w = 2 }\r"
                                                        "                   ^\rat position 18: Unknown variable id_of_me");
  Harness fresh;
  fresh.rt.instances.add(std::make_unique<tessaly::script::CInstance>(100020, 0, 0, 0));
  fresh.rt.instances.add(std::make_unique<tessaly::script::CInstance>(100021, 0, 0, 0));
  fresh.rt.instances.add(std::make_unique<tessaly::script::CInstance>(100022, 1, 0, 0));
  // Worked values: with (0) visits only the two object-0 instances, setting w to 1 and 2. (0).w
  // reads the first, 100020. k ends at 3: the first with stops after one instance, and the second
  // adds 1 on each of the three. The traced i of 1 shows the break inside with (other) also ended
  // the while. (1).q += 1 makes (100022).q 5.
  EXPECT_EQ(fresh.run("n = 0;"
                      "with (0) { other.n += 1; w = other.n; }"
                      "with (100021) v = 5; with (100021) { u = 1; v += 1 }"
                      "with (100020) v = 9;"
                      "trace((100021).v); trace((100020).v); trace((0).w); trace((100021).w);"
                      "k = 0; with (all) { k = 1; break; } with (all) other.k += 1; trace(k);"
                      "i = 0; while (i < 3) { i += 1; with (other) break; } trace(i);"
                      "with (noone) trace(\"never\");"
                      "(100022).q = 4; (1).q += 1; trace((100022).q)"),
            "");
  EXPECT_EQ(fresh.traced, (std::vector<std::string>{"6", "9", "1", "2", "3", "1", "5"}));
  (void)second;
}

TEST(LanguageLimits, HugeStringsAreAnErrorNotAnExhaustedMemory) {
  Harness h;
  // Both products ask for a string far larger than memory allows. The second is 200000000 * 2 =
  // 400 million characters, and it must fail with "String too long." instead of allocating.
  EXPECT_NE(h.run("x = $5555555555 * \"ab\"").find("String too long."), std::string::npos);
  EXPECT_NE(h.run("n = 200000000; s = n * \"ab\"").find("String too long."), std::string::npos);
}
