/*
 * Looks up and thins the table of known line starts.
 */
#include "view/line_index.h"

#include <algorithm>

namespace ra {

LineIndex::Place LineIndex::Find(int64_t line) const {
  const int64_t wanted = std::max<int64_t>(line, 1) - 1;  // lines before it
  if (starts_.empty()) return {0, wanted};
  const int64_t known = std::min<int64_t>(wanted / stride_, static_cast<int64_t>(starts_.size()) - 1);
  return {starts_[known], wanted - known * stride_};
}

void LineIndex::Thin() {
  std::size_t kept = 0;
  // Even positions survive, so entry k still starts line k * stride_ + 1 once the stride doubles.
  for (std::size_t k = 0; k < starts_.size(); k += 2) starts_[kept++] = starts_[k];
  starts_.resize(kept);
  stride_ *= 2;
}

}  // namespace ra
