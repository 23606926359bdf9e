// Where the progress bar's filled part ends inside its panel; free of any toolkit.
#pragma once

namespace pomvale {

// The first column after the filled part of a bar that spans [left, right) at `progress`:
// left + round(float(right - left) * progress), the product taken in single precision and a tie
// going to the even integer. A fraction outside 0..1 (or not a number) is taken as the nearest
// end, so that the bar never reaches outside its panel.
int ProgressSplit(int left, int right, float progress);

}  // namespace pomvale
