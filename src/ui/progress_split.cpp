// The progress bar's split column.
#include "ui/progress_split.h"

#include <cmath>

namespace pomvale {

int ProgressSplit(int left, int right, float progress) {
  // The comparisons are written so that NaN falls to the empty bar.
  if (!(progress > 0.0f)) return left;
  if (progress > 1.0f) progress = 1.0f;
  const float width = static_cast<float>(right - left);
  const float product = width * progress;
  return left + static_cast<int>(std::nearbyint(product));
}

}  // namespace pomvale
