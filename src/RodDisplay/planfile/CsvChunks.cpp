#include <RodDisplay/planfile/CsvChunks.h>

#include <RodDisplay/platform/runtime/InParallel.h>

#include <algorithm>

namespace RodDisplay {

std::vector<size_t> CsvCuts(std::string_view text, size_t chunkBytes) {
  const size_t stretches = chunkBytes == 0 ? 1 : (text.size() + chunkBytes - 1) / chunkBytes;
  if (stretches <= 1) return {};
  // Whether each stretch holds an odd number of quotes.
  std::vector<char> odd(stretches, 0);
  InParallel(stretches, [&](size_t k) {
    const std::string_view stretch = text.substr(k * chunkBytes, chunkBytes);
    odd[k] = char(std::count(stretch.begin(), stretch.end(), '"') % 2);
  });
  std::vector<size_t> cuts;
  // Whether the text before the stretch's start is within a quoted cell.
  bool quoted = false;
  for (size_t k = 1; k < stretches; ++k) {
    quoted = quoted != bool(odd[k - 1]);
    // From the stretch's start to the first line start outside quotes.
    size_t at = k * chunkBytes;
    bool inside = quoted;
    size_t cut = at;
    if (text[at - 1] != '\n' || inside) {
      for (; at < text.size(); ++at) {
        if (text[at] == '"') inside = !inside;
        if (text[at] == '\n' && !inside) break;
      }
      cut = at + 1;
    }
    if (cut >= text.size()) break;
    if (cuts.empty() || cuts.back() < cut) cuts.push_back(cut);
  }
  return cuts;
}

} // namespace RodDisplay
