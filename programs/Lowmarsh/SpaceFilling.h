#pragma once

namespace lowmarsh {

// The size of a curve's cells: the step h of the curve in world units and the
// count n of grid lines less one along a side.
struct CurveScale {
  double h;
  int n;
};

// The Hilbert curve of a depth fills the square from -3 to 3 with steps of
// h = 6 / (2^depth - 1) between the centres of 2^depth cells a side.
CurveScale HilbertScale(int depth);
// The closed Sierpinski curve of a depth: steps of h = 3 / (2^(depth+1) - 1),
// 2^(depth+1) cells of side 2h a side.
CurveScale SierpinskiScale(int depth);

// The curves as chains of relative steps. A sink has LineBy(dx, dy); the
// walks hold no state of their own, so that the drawing, the tests and the
// benchmark all see the same steps. A sub-curve of level 0 draws nothing,
// so it is not called at all: four of five calls of a deep curve would be
// such empty calls.
template <class Sink>
class HilbertWalk {
 public:
  HilbertWalk(double h, Sink& sink) : h_(h), sink_(sink) {}

  void A(int k) {
    if (k <= 0) return;
    if (k > 1) D(k - 1);
    Step(h_, 0);
    if (k > 1) A(k - 1);
    Step(0, h_);
    if (k > 1) A(k - 1);
    Step(-h_, 0);
    if (k > 1) B(k - 1);
  }
  void B(int k) {
    if (k <= 0) return;
    if (k > 1) C(k - 1);
    Step(0, -h_);
    if (k > 1) B(k - 1);
    Step(-h_, 0);
    if (k > 1) B(k - 1);
    Step(0, h_);
    if (k > 1) A(k - 1);
  }
  void C(int k) {
    if (k <= 0) return;
    if (k > 1) B(k - 1);
    Step(-h_, 0);
    if (k > 1) C(k - 1);
    Step(0, -h_);
    if (k > 1) C(k - 1);
    Step(h_, 0);
    if (k > 1) D(k - 1);
  }
  void D(int k) {
    if (k <= 0) return;
    if (k > 1) A(k - 1);
    Step(0, h_);
    if (k > 1) D(k - 1);
    Step(h_, 0);
    if (k > 1) D(k - 1);
    Step(0, -h_);
    if (k > 1) C(k - 1);
  }

 private:
  void Step(double dx, double dy) { sink_.LineBy(dx, dy); }
  double h_;
  Sink& sink_;
};

template <class Sink>
class SierpinskiWalk {
 public:
  SierpinskiWalk(double h, Sink& sink) : h_(h), sink_(sink) {}

  // The closed curve: four sides joined by diagonal steps.
  void Closed(int depth) {
    A(depth);
    Step(h_, h_);
    B(depth);
    Step(-h_, h_);
    C(depth);
    Step(-h_, -h_);
    D(depth);
    Step(h_, -h_);
  }

  void A(int k) {
    if (k <= 0) return;
    if (k > 1) A(k - 1);
    Step(h_, h_);
    if (k > 1) B(k - 1);
    Step(2 * h_, 0);
    if (k > 1) D(k - 1);
    Step(h_, -h_);
    if (k > 1) A(k - 1);
  }
  void B(int k) {
    if (k <= 0) return;
    if (k > 1) B(k - 1);
    Step(-h_, h_);
    if (k > 1) C(k - 1);
    Step(0, 2 * h_);
    if (k > 1) A(k - 1);
    Step(h_, h_);
    if (k > 1) B(k - 1);
  }
  void C(int k) {
    if (k <= 0) return;
    if (k > 1) C(k - 1);
    Step(-h_, -h_);
    if (k > 1) D(k - 1);
    Step(-2 * h_, 0);
    if (k > 1) B(k - 1);
    Step(-h_, h_);
    if (k > 1) C(k - 1);
  }
  void D(int k) {
    if (k <= 0) return;
    if (k > 1) D(k - 1);
    Step(h_, -h_);
    if (k > 1) A(k - 1);
    Step(0, -2 * h_);
    if (k > 1) C(k - 1);
    Step(-h_, -h_);
    if (k > 1) D(k - 1);
  }

 private:
  void Step(double dx, double dy) { sink_.LineBy(dx, dy); }
  double h_;
  Sink& sink_;
};

// The Hilbert curve from (-3, -3) and the Sierpinski curve from (h - 3, -3),
// whose start points the caller sets.
template <class Sink>
void WalkHilbert(int depth, double h, Sink& sink) {
  HilbertWalk<Sink>(h, sink).A(depth);
}
template <class Sink>
void WalkSierpinski(int depth, double h, Sink& sink) {
  SierpinskiWalk<Sink>(h, sink).Closed(depth);
}

}  // namespace lowmarsh
