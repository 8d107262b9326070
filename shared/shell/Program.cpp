#include "shared/shell/Program.h"

#include "platform/CursorGuard.h"
#include "platform/InputGate.h"
#include "shared/plot/ViewParams.h"

namespace shell {

void DrawWindowGraphFrame(int n, const std::function<void()>& figure) {
  plot::CopyViewParams(n);
  // No other handler may run inside a drawing.
  platform::InputGate::BusyScope busy;
  platform::CursorGuard hourglass;
  if (figure) figure();
}

std::string DefaultPointHint(int i) {
  if (i == 0) return "始点を移動";
  return "点(" + std::to_string(i) + ")を移動";
}

}  // namespace shell
