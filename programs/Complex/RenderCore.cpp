#include "programs/Complex/RenderCore.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "programs/Complex/NewtonModels.h"
#include "programs/Complex/Schemes.h"
#include "shared/plot/NumberText.h"

namespace cplane {

Kernel EscapeKernelOf(int degree) {
  static constexpr Kernel kernels[] = {Kernel::Escape2, Kernel::Escape3, Kernel::Escape4,
                                       Kernel::Escape5, Kernel::Escape6};
  return kernels[std::clamp(degree, 2, 6) - 2];
}

Kernel NewtonKernelOf(int model) {
  static constexpr Kernel kernels[] = {Kernel::Milnor, Kernel::Thurston, Kernel::ExpMinusOne,
                                       Kernel::Sine};
  return kernels[std::clamp(model, 0, ModelCount - 1)];
}

Grid MakeGrid(std::int32_t hw, std::int32_t hh, std::int32_t dot, Real halfWidth, Real centreX,
              Real centreY, Real limit, std::int32_t iterations, Kernel kernel) {
  Grid g;
  g.hw = std::max(hw, 0);
  g.hh = std::max(hh, 0);
  g.dot = std::max(dot, 1);
  // hw is at least 5 for every picture the ranges allow; a zero grid keeps
  // a finite step all the same.
  g.step = g.hw > 0 ? halfWidth / g.hw : halfWidth;
  g.centreX = centreX;
  g.centreY = centreY;
  g.limit = limit;
  g.iterations = iterations;
  g.kernel = kernel;
  return g;
}

std::vector<Real> ColumnCache(const Grid& g) {
  std::vector<Real> c(static_cast<std::size_t>(2 * g.hw + 1));
  for (std::int32_t k = -g.hw; k <= g.hw; ++k)
    c[static_cast<std::size_t>(k + g.hw)] = k * g.step + g.centreX;
  return c;
}

namespace {

template <class Count>
void RowOf(const Grid& g, const Real* columns, Real y, std::int32_t* out, Count count) {
  const std::int32_t n = g.Columns();
  for (std::int32_t q = 0; q < n; ++q) out[q] = count(columns[q * g.dot], y);
}

}  // namespace

void ComputeRow(const Grid& g, const Real* columns, std::int32_t q, std::int32_t* out) {
  const std::int32_t j = -g.hh + q * g.dot;
  const Real y = j * g.step - g.centreY;
  const Real L = g.limit;
  const std::int32_t N = g.iterations;
  switch (g.kernel) {
    case Kernel::Escape2:
      return RowOf(g, columns, y, out,
                   [&](Real x, Real v) { return EscapeCountOf<2>(x, v, L, N); });
    case Kernel::Escape3:
      return RowOf(g, columns, y, out,
                   [&](Real x, Real v) { return EscapeCountOf<3>(x, v, L, N); });
    case Kernel::Escape4:
      return RowOf(g, columns, y, out,
                   [&](Real x, Real v) { return EscapeCountOf<4>(x, v, L, N); });
    case Kernel::Escape5:
      return RowOf(g, columns, y, out,
                   [&](Real x, Real v) { return EscapeCountOf<5>(x, v, L, N); });
    case Kernel::Escape6:
      return RowOf(g, columns, y, out,
                   [&](Real x, Real v) { return EscapeCountOf<6>(x, v, L, N); });
    case Kernel::Milnor:
      return RowOf(g, columns, y, out, [&](Real x, Real v) { return NewtonMilnor(x, v, N); });
    case Kernel::Thurston:
      return RowOf(g, columns, y, out, [&](Real x, Real v) { return NewtonThurston(x, v, N); });
    case Kernel::ExpMinusOne:
      return RowOf(g, columns, y, out, [&](Real x, Real v) { return NewtonExpMinusOne(x, v, N); });
    case Kernel::Sine:
      return RowOf(g, columns, y, out, [&](Real x, Real v) { return NewtonSine(x, v, N); });
  }
}

ColorRef Colouring::Of(std::int32_t k) const {
  if (k <= under) return underColour;
  if (k >= over) return overColour;
  return ApplyScheme(scheme, k, maximum);
}

ColourTable::ColourTable(const Colouring& c) : colouring_(c) {
  const std::int32_t top = std::clamp(c.maximum, 0, 1 << 20);
  table_.resize(static_cast<std::size_t>(top) + 2);
  for (std::int32_t k = -1; k <= top; ++k) table_[static_cast<std::size_t>(k + 1)] = c.Of(k);
}

int CoreCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::string ProgressText(double p) {
  return "[ESC]中断  計算中!(" + plot::RealToText((p + 1) * 50, 0) + "%)";
}

namespace {

// Threads kept for every picture: starting a thread for each core at each
// drawing costs more than a small picture. One job at a time runs on them.
class WorkerPool {
 public:
  static WorkerPool& Instance() {
    static WorkerPool pool;
    return pool;
  }

  // Runs work on `count` threads; Wait returns when all have returned.
  void Start(int count, std::function<void()> work) {
    std::unique_lock lock(m_);
    while (static_cast<int>(threads_.size()) < count) threads_.emplace_back([this] { Loop(); });
    job_ = std::move(work);
    wanted_ = count;
    taken_ = 0;
    running_ = count;
    ++generation_;
    wake_.notify_all();
  }

  void Wait() {
    std::unique_lock lock(m_);
    done_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
  }

  ~WorkerPool() {
    {
      std::lock_guard lock(m_);
      quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

 private:
  void Loop() {
    SetKernelFpuState();
    std::uint64_t seen = 0;
    std::unique_lock lock(m_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || (generation_ != seen && taken_ < wanted_); });
      if (quit_) return;
      ++taken_;
      // Each thread takes one share of a job; a thread that took its share
      // waits for the next job.
      seen = generation_;
      std::function<void()> work = job_;
      lock.unlock();
      work();
      lock.lock();
      if (--running_ == 0) done_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable wake_, done_;
  std::function<void()> job_;
  std::vector<std::thread> threads_;
  std::uint64_t generation_ = 0;
  int wanted_ = 0, taken_ = 0, running_ = 0;
  bool quit_ = false;
};

// Rows computed ahead of the caller into a ring of row buffers: a worker
// takes the next row number, waits while its ring slot still holds a row
// the caller has not taken, computes, and marks the slot with the row.
class RowPipeline {
 public:
  RowPipeline(const Grid& g, const std::vector<Real>& columns, int threads)
      : grid_(g),
        columns_(columns),
        rows_(g.Rows()),
        width_(g.Columns()),
        ring_(std::max(64, 8 * threads)),
        buffer_(static_cast<std::size_t>(ring_) * static_cast<std::size_t>(width_)),
        ready_(std::make_unique<std::atomic<std::int32_t>[]>(static_cast<std::size_t>(ring_))) {
    for (int s = 0; s < ring_; ++s) ready_[static_cast<std::size_t>(s)].store(-1);
    WorkerPool::Instance().Start(threads, [this] { Work(); });
  }

  ~RowPipeline() {
    stop_.store(true);
    // Wake the workers that wait for a free slot.
    consumed_.fetch_add(ring_ + 1);
    consumed_.notify_all();
    WorkerPool::Instance().Wait();
  }

  // The counts of row q, once computed.
  std::span<const std::int32_t> Take(std::int32_t q) {
    std::atomic<std::int32_t>& flag = ready_[static_cast<std::size_t>(q % ring_)];
    for (std::int32_t v = flag.load(std::memory_order_acquire); v != q;
         v = flag.load(std::memory_order_acquire))
      flag.wait(v, std::memory_order_acquire);
    return {buffer_.data() + static_cast<std::size_t>(q % ring_) * static_cast<std::size_t>(width_),
            static_cast<std::size_t>(width_)};
  }

  // Row q has been handed on: its slot may take row q + ring.
  void Release(std::int32_t q) {
    consumed_.store(q + 1, std::memory_order_release);
    consumed_.notify_all();
  }

 private:
  void Work() {
    SetKernelFpuState();
    for (;;) {
      if (stop_.load(std::memory_order_relaxed)) return;
      const std::int32_t q = next_.fetch_add(1, std::memory_order_relaxed);
      if (q >= rows_) return;
      for (std::int32_t c = consumed_.load(std::memory_order_acquire); q >= c + ring_;
           c = consumed_.load(std::memory_order_acquire)) {
        if (stop_.load()) return;
        consumed_.wait(c, std::memory_order_acquire);
      }
      if (stop_.load(std::memory_order_relaxed)) return;
      const std::size_t slot = static_cast<std::size_t>(q % ring_);
      ComputeRow(grid_, columns_.data(), q,
                 buffer_.data() + slot * static_cast<std::size_t>(width_));
      ready_[slot].store(q, std::memory_order_release);
      ready_[slot].notify_all();
    }
  }

  const Grid& grid_;
  const std::vector<Real>& columns_;
  const std::int32_t rows_;
  const std::int32_t width_;
  const int ring_;
  std::vector<std::int32_t> buffer_;
  std::unique_ptr<std::atomic<std::int32_t>[]> ready_;
  std::atomic<std::int32_t> next_{0};
  std::atomic<std::int32_t> consumed_{0};
  std::atomic<bool> stop_{false};
};

// The rows in order on the caller's thread: the progress step when due,
// the row, the stop question.
template <class NextRow>
bool WalkRows(const Grid& g, RowSink& sink, NextRow&& nextRow) {
  double p = -1.0;
  std::int32_t q = 0;
  for (std::int32_t j = -g.hh; j <= g.hh; j += g.dot, ++q) {
    const std::int32_t r = j + g.hh;
    const Real ratio = g.hh != 0 ? static_cast<Real>(j) / g.hh : 0;
    if (ratio >= p) {
      sink.Progress(r, p);
      p = static_cast<double>(p + 0.1L);
    }
    nextRow(q, r);
    if (sink.Stop()) return false;
  }
  return true;
}

}  // namespace

bool RenderRows(const Grid& g, int threads, RowSink& sink) {
  if (threads <= 0) threads = CoreCount();
  const std::vector<Real> columns = ColumnCache(g);
  SetKernelFpuState();
  // A picture begun while another one runs (from an event handled inside
  // it) computes on its own thread: the worker threads serve one at a time.
  static std::atomic<bool> workersBusy{false};
  struct Claim {
    bool held;
    explicit Claim(bool want) : held(want && !workersBusy.exchange(true)) {}
    ~Claim() {
      if (held) workersBusy.store(false);
    }
  } claim(threads > 1);
  if (!claim.held) {
    std::vector<std::int32_t> row(static_cast<std::size_t>(g.Columns()));
    return WalkRows(g, sink, [&](std::int32_t q, std::int32_t r) {
      ComputeRow(g, columns.data(), q, row.data());
      sink.Row(r, row);
    });
  }
  RowPipeline pipeline(g, columns, threads);
  return WalkRows(g, sink, [&](std::int32_t q, std::int32_t r) {
    sink.Row(r, pipeline.Take(q));
    pipeline.Release(q);
  });
}

std::vector<std::int32_t> ComputeCounts(const Grid& g, int threads) {
  struct Collect : RowSink {
    std::vector<std::int32_t> counts;
    void Progress(std::int32_t, double) override {}
    void Row(std::int32_t, std::span<const std::int32_t> c) override {
      counts.insert(counts.end(), c.begin(), c.end());
    }
    bool Stop() override { return false; }
  } sink;
  RenderRows(g, threads, sink);
  return std::move(sink.counts);
}

}  // namespace cplane
