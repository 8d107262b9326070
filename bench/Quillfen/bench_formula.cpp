// Sampling an 80 x 80 grid of typical formulas: nodes per second of the
// sampler, and the evaluator's time per node against muparser's on the
// same formulas and nodes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/FormulaParser.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/Sampling.h"

#ifdef ORV_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

using namespace quillfen;
using Clock = std::chrono::steady_clock;

// 80 divisions have 81 nodes along a side.
constexpr int Divisions = 80;
constexpr double Low = -5.0;
constexpr double High = 5.0;

// One formula in the spelling of each evaluator. The two must mean the same, or the times are not
// comparable.
struct Case {
  const char* Ours;
  const char* Theirs;
};
constexpr Case Cases[] = {
    {"SIN(X)*COS(Y)", "sin(X)*cos(Y)"},
    {"X^2-Y^2", "X^2-Y^2"},
    {"SQRT(X^2+Y^2)/(1+ABS(X*Y))", "sqrt(X^2+Y^2)/(1+abs(X*Y))"},
};

// The nodes the sampler evaluates: each row one point past the domain.
struct Nodes {
  std::vector<double> Xs, Ys;
};
// The step is 10 / 80 = 0.125, which a double holds exactly, so the repeated adding brings in no
// error. Xs gets 82 values, up to 5.125, and Ys 81, up to 5.
Nodes GridNodes() {
  Nodes n;
  const double step = (High - Low) / Divisions;
  double x = Low;
  for (int i = 0; i <= Divisions + 1; ++i, x += step) n.Xs.push_back(x);
  double y = Low;
  for (int j = 0; j <= Divisions; ++j, y += step) n.Ys.push_back(y);
  return n;
}

// Best time of several runs of f, each repeated until it took a while.
template <class F>
double SecondsPerCall(F f) {
  // Doubles the count until a batch takes over 0.05 s, long enough for the clock: a call of 1 ms
  // ends at 64 repeats. These trial batches also serve as a warm-up and are not counted.
  int repeat = 1;
  for (;;) {
    const auto t0 = Clock::now();
    for (int r = 0; r < repeat; ++r) f();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (s > 0.05) break;
    repeat *= 2;
  }
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    const auto t0 = Clock::now();
    for (int r = 0; r < repeat; ++r) f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / repeat);
  }
  return best;
}

// Writes to a volatile must be carried out, so the compiler cannot drop the computations whose
// results end here.
volatile double Sink = 0.0;

}  // namespace

int main() {
  const Nodes nodes = GridNodes();
  // 82 x 81 = 6642 evaluations in one pass, against 81 x 81 = 6561 nodes of the grid proper. Times
  // per node divide by the first, the sampling rate uses the second.
  const double evaluations = static_cast<double>(nodes.Xs.size() * nodes.Ys.size());
  const double gridNodes = (Divisions + 1.0) * (Divisions + 1.0);
#ifdef ORV_HAVE_MUPARSER
  std::printf(
      "formula: sampling %d x %d divisions over [-5, 5]^2; ratio = evaluation time per node, "
      "ours over muparser's, on the same formulas and %.0f nodes (lower is better)\n",
      Divisions, Divisions, evaluations);
#else
  std::printf("formula: sampling %d x %d divisions over [-5, 5]^2 (muparser not found)\n",
              Divisions, Divisions);
#endif

  QuillfenFields window;
  // The table is filled before Function(1) is taken, and must not be resized afterwards, since f
  // refers into the window for the rest of the run.
  window.FunctionRecords.assign(FunctionCount, FunctionRecord{});
  FunctionRecord& f = window.Function(1);
  f.DomainMinS = f.DomainMinT = "-5";
  f.DomainMaxS = f.DomainMaxT = "5";
  f.DivisionsS = f.DivisionsT = Divisions;
  auto grids = std::make_unique<SampledGrids>();

  double ours = 0.0;
  double theirs = 0.0;
  for (const Case& c : Cases) {
    f.ExpressionX = c.Ours;
    const double sampling = SecondsPerCall([&] { Sink = SampleFunction(window, 1, *grids); });

    // Rewritten and compiled once, outside the timing, so the loop below measures evaluation
    // alone.
    const Formula formula(CompileFormula(RewriteVariables(c.Ours, 0, GraphMode, nullptr)).Code);
    CellTable cells;
    EvalContext ctx;
    // The context holds pointers, so the window and the cells must outlive it.
    ctx.Variables = &window.VariableValues;
    ctx.Cells = &cells;
    const double evaluation = SecondsPerCall([&] {
      double sum = 0.0;
      for (double y : nodes.Ys) {
        // Y is set once a row and X at each node, just as in the muparser loop, so both sides pay
        // for the same number of updates.
        cells.SetNumber(CellY, y);
        for (double x : nodes.Xs) {
          cells.SetNumber(CellX, x);
          sum += formula.Evaluate(ctx).Value;
        }
      }
      Sink = sum;
    });
    // Adds whole passes, so in the final ratio a slow formula weighs more than a quick one.
    ours += evaluation;
    std::printf("  %-28s sampling %6.2f M nodes/s, evaluation %6.1f ns/node", c.Ours,
                gridNodes / sampling / 1e6, evaluation / evaluations * 1e9);
#ifdef ORV_HAVE_MUPARSER
    double X = 0.0, Y = 0.0;
    mu::Parser parser;
    // The parser keeps the addresses of X and Y and reads them at each Eval, so assigning to the
    // variables is enough. It parses the expression at the first Eval, which falls into the trial
    // batches of SecondsPerCall.
    parser.DefineVar("X", &X);
    parser.DefineVar("Y", &Y);
    parser.SetExpr(c.Theirs);
    const double reference = SecondsPerCall([&] {
      double sum = 0.0;
      for (double y : nodes.Ys) {
        Y = y;
        for (double x : nodes.Xs) {
          X = x;
          sum += parser.Eval();
        }
      }
      Sink = sum;
    });
    theirs += reference;
    std::printf(", muparser %6.1f ns/node", reference / evaluations * 1e9);
#endif
    std::printf("\n");
  }
#ifdef ORV_HAVE_MUPARSER
  std::printf("formula: %.3f\n", ours / theirs);
#else
  (void)ours;
  (void)theirs;
#endif
  return 0;
}
