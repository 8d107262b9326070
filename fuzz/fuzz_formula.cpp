// Arbitrary bytes through the formula language: rewriting, compiling and
// evaluating, as a text and as byte code. The recorded replay must agree
// with the parser bit for bit.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/FormulaMath.h"
#include "programs/Quillfen/FormulaParser.h"

namespace {

using namespace quillfen;

void Agree(ByteCodeView code, const EvalContext& base) {
  std::uint32_t s1 = 0x1234, s2 = 0x1234;
  EvalContext ctx = base;
  ctx.RandomState = &s1;
  const Evaluation direct = ParseFormula(code, ctx);
  ctx.RandomState = &s2;
  const Evaluation replay = Formula(ByteCode(code.begin(), code.end())).Evaluate(ctx);
  const bool same =
      direct.Status == replay.Status && direct.MathError == replay.MathError &&
      direct.SyntaxError == replay.SyntaxError &&
      std::bit_cast<std::uint64_t>(direct.Value) == std::bit_cast<std::uint64_t>(replay.Value) &&
      s1 == s2;
  const bool sound =
      (direct.Status == 0) == direct.SyntaxError &&
      (direct.MathError || direct.SyntaxError ? direct.Value == 0.0 : std::isfinite(direct.Value));
  if (!same || !sound) std::abort();
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The replay's double-precision fast paths against the extended rules they
// stand for, on x and y and on x and a partner whose sum or product with x
// falls next to a midpoint between doubles.
void FastPathsAgree(double x, double y, std::uint8_t offset) {
  namespace r = rules;
  const double ulp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
  const double step = std::ldexp(static_cast<double>(static_cast<int>(offset) - 128), -14);
  const double nearSum = std::ldexp(ulp, -1) * (1.0 + step);
  const double nearProduct = (1.0 + std::ldexp(1.0, -53)) * (1.0 + std::ldexp(step, -40));
  for (const double b : {y, nearSum, -nearSum, nearProduct, y * (1.0 + step)}) {
    double v = 0.0;
    if (r::exact::Add(x, b, v) && !SameBits(v, r::Add(x, b))) std::abort();
    if (r::exact::Subtract(x, b, v) && !SameBits(v, r::Subtract(x, b))) std::abort();
    if (r::exact::Multiply(x, b, v) && !SameBits(v, r::Multiply(x, b))) std::abort();
    if (r::exact::Divide(x, b, v) && !SameBits(v, r::Divide(x, b))) std::abort();
  }
  double v = 0.0;
  if (r::exact::Sqrt(x, v) && !SameBits(v, r::Sqrt(x))) std::abort();
  if (r::exact::Multiply(x, x, v) && !SameBits(v, r::PowerSmall(x, 2))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr int Modes[] = {0, 1, 2, 3, DomainMode, 7};
  const int mode = Modes[(data[0] & 0x7F) % 6];
  const int check = (data[0] & 0x80) ? 1 : 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  static std::array<double, VariableCount> variables = [] {
    std::array<double, VariableCount> v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(i) * 0.75 - 12.0;
    return v;
  }();
  static CellTable cells = [] {
    CellTable c;
    c.SetNumber(CellX, 1.5);
    c.SetNumber(CellY, -2.5);
    c.SetNumber(CellS, 1e300);
    return c;
  }();
  EvalContext ctx;
  ctx.Variables = &variables;
  ctx.Cells = &cells;
  ctx.OwnCell = ExpressionCell;

  std::array<std::uint8_t, 26> letters{};
  const std::string rewritten = RewriteVariables(text, check, mode, &letters);
  const CompiledCode compiled = CompileFormula(rewritten);
  if (compiled.SyntaxError && !compiled.Code.empty()) std::abort();
  Agree(compiled.Code, ctx);
  // Without variables or cells every reference is a math error in both.
  Agree(compiled.Code, EvalContext{});

  // The same bytes as a text without rewriting, and as byte code.
  Agree(CompileFormula(text).Code, ctx);
  Agree(ByteCodeView(data + 1, size - 1), ctx);

  // Any values in the cells the sampler sets, taken from the last bytes:
  // the replay's double-precision arithmetic meets every kind of operand.
  if (size > 1 + 4 * sizeof(double)) {
    static CellTable sampled;
    const std::uint8_t* tail = data + size - 4 * sizeof(double);
    const int rows[] = {CellX, CellY, CellS, CellT};
    for (int i = 0; i < 4; ++i) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, tail + i * sizeof(double), sizeof(double));
      sampled.SetNumber(rows[i], std::bit_cast<double>(bits));
    }
    EvalContext values = ctx;
    values.Cells = &sampled;
    Agree(compiled.Code, values);
    FastPathsAgree(sampled.Cells[CellX].Value, sampled.Cells[CellY].Value, data[1]);
  }
  return 0;
}
