/*
 * Builds the recording's palette from sampled pixels and maps colours to palette entries.
 * PaletteSampler::Add tallies pixels into a histogram of 6-bit cells and keeps exact colours until
 * there are more than kMaxRecordingColours. Build then returns those exact colours sorted, or
 * turns each occupied cell into a bin of weight one for MedianCut. MedianCut splits boxes with
 * PlanCut and then refines the colours with a PaletteMap in Cells mode. PaletteMap searches for
 * each colour or cell once and keeps position + 1 in a table.
 */
#include "ui/recording/recording_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <numeric>

namespace tarnel {
namespace {

constexpr int kCellBits = 6;
// 2^18 = 262144 cells.
constexpr std::size_t kCellCount = std::size_t(1) << (3 * kCellBits);
// Above this many pixels the sampler thins its input, so no cell sum can overflow.
constexpr std::size_t kMaxCounted = std::size_t(8) << 20;
constexpr int kKMeansRounds = 2;

inline int Red(std::uint32_t p) {
  return int((p >> 16) & 0xFF);
}
inline int Green(std::uint32_t p) {
  return int((p >> 8) & 0xFF);
}
inline int Blue(std::uint32_t p) {
  return int(p & 0xFF);
}

// Red in bits 12-17, green 6-11, blue 0-5; e.g. 0xFF8004 gives (63 << 12) | (32 << 6) | 1 =
// 260097.
inline std::size_t CellOf(std::uint32_t p) {
  constexpr int drop = 8 - kCellBits;
  return (std::size_t(Red(p) >> drop) << (2 * kCellBits)) |
         (std::size_t(Green(p) >> drop) << kCellBits) | std::size_t(Blue(p) >> drop);
}

// One occupied cell: its mean colour and its weight in the cut.
struct Bin {
  std::array<double, 3> Mean;
  double Weight;
};

// Weighted sums over a run of bins, enough to know their mean and squared error.
struct Moments {
  double W = 0;
  std::array<double, 3> S{}, Q{};

  void Add(const Bin& b) {
    W += b.Weight;
    for (int c = 0; c < 3; ++c) {
      S[c] += b.Weight * b.Mean[c];
      Q[c] += b.Weight * b.Mean[c] * b.Mean[c];
    }
  }
  // W times the weighted variance of channel c; 0 for an empty run.
  double Error(int c) const { return W > 0 ? Q[c] - S[c] * S[c] / W : 0; }
  double Error() const { return Error(0) + Error(1) + Error(2); }
  // The moments of the bins a box holds beyond `m`, the upper part of a cut.
  Moments Minus(const Moments& m) const {
    Moments d;
    d.W = W - m.W;
    for (int c = 0; c < 3; ++c) {
      d.S[c] = S[c] - m.S[c];
      d.Q[c] = Q[c] - m.Q[c];
    }
    return d;
  }
};

struct Box {
  std::size_t Begin = 0, End = 0;
  Moments Sums;
  // The best cut found for it: the axis, the first bin of the upper part, the error it removes.
  int Axis = 0;
  std::size_t Cut = 0;
  // -1 marks no cut; a box of one bin keeps it, so MedianCut never picks it.
  double Gain = -1;
};

// Sorts the box's bins along its widest channel and finds the cut that leaves the least error.
void PlanCut(std::vector<Bin>& bins, Box& box) {
  box.Gain = -1;
  if (box.End - box.Begin < 2) return;
  // The widest channel is the one with the largest squared error, not the largest range.
  int axis = 0;
  for (int c = 1; c < 3; ++c)
    if (box.Sums.Error(c) > box.Sums.Error(axis)) axis = c;
  std::sort(bins.begin() + std::ptrdiff_t(box.Begin), bins.begin() + std::ptrdiff_t(box.End),
            [axis](const Bin& a, const Bin& b) { return a.Mean[axis] < b.Mean[axis]; });
  const double whole = box.Sums.Error();
  Moments lower;
  // Stopping one short keeps the upper part non-empty: Cut lies in [Begin + 1, End - 1].
  for (std::size_t i = box.Begin; i + 1 < box.End; ++i) {
    lower.Add(bins[i]);
    const double left = lower.Error();
    const double right = box.Sums.Minus(lower).Error();
    const double gain = whole - left - right;
    if (gain > box.Gain) {
      box.Gain = gain;
      box.Cut = i + 1;
      box.Axis = axis;
    }
  }
}

std::uint32_t ColourOf(const std::array<double, 3>& mean) {
  auto channel = [](double v) {
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
  };
  return (channel(mean[0]) << 16) | (channel(mean[1]) << 8) | channel(mean[2]);
}

std::vector<std::uint32_t> MedianCut(std::vector<Bin> bins, int maxColours) {
  std::vector<Box> boxes(1);
  boxes[0].End = bins.size();
  for (const Bin& b : bins)
    boxes[0].Sums.Add(b);
  PlanCut(bins, boxes[0]);
  while (static_cast<int>(boxes.size()) < maxColours) {
    auto best = std::max_element(boxes.begin(), boxes.end(),
                                 [](const Box& a, const Box& b) { return a.Gain < b.Gain; });
    // Stops when no box can be split with a gain, e.g. every box holds a single bin.
    if (best->Gain <= 0) break;
    Box upper;
    upper.Begin = best->Cut;
    upper.End = best->End;
    // The cut index is valid because only this box's own PlanCut sorted this range.
    best->End = best->Cut;
    best->Sums = {};
    for (std::size_t i = best->Begin; i < best->End; ++i)
      best->Sums.Add(bins[i]);
    for (std::size_t i = upper.Begin; i < upper.End; ++i)
      upper.Sums.Add(bins[i]);
    // Both halves are planned before push_back, which may move `best`.
    PlanCut(bins, *best);
    PlanCut(bins, upper);
    boxes.push_back(upper);
  }
  std::vector<std::uint32_t> palette;
  // Every box holds at least one bin of weight 1, so W is positive.
  for (const Box& box : boxes) {
    std::array<double, 3> mean{};
    for (int c = 0; c < 3; ++c)
      mean[c] = box.Sums.S[c] / box.Sums.W;
    palette.push_back(ColourOf(mean));
  }

  // Each colour moves to the mean of the cells that lie nearest to it (a cell of the histogram
  // is a cell of the lookup).
  for (int round = 0; round < kKMeansRounds; ++round) {
    // Rebuilt each round for the moved palette; a bin's mean lies inside its own cell, so the
    // lookup goes by that cell.
    PaletteMap map(palette, PaletteLookup::Cells);
    std::vector<Moments> members(palette.size());
    for (const Bin& b : bins)
      members[map.Nearest(ColourOf(b.Mean))].Add(b);
    for (std::size_t i = 0; i < palette.size(); ++i) {
      // A colour no cell chose keeps its value.
      if (members[i].W <= 0) continue;
      std::array<double, 3> mean{};
      for (int c = 0; c < 3; ++c)
        mean[c] = members[i].S[c] / members[i].W;
      palette[i] = ColourOf(mean);
    }
  }
  // k-means can move two colours onto one value, so the result may hold fewer than maxColours.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

}  // namespace

struct PaletteSampler::Cells {
  // About 4 MB per sampler (1 MB of counts, 3 MB of sums), allocated once.
  std::vector<std::uint32_t> Count = std::vector<std::uint32_t>(kCellCount);
  std::vector<std::array<std::uint32_t, 3>> Sum =
      std::vector<std::array<std::uint32_t, 3>>(kCellCount);
};

PaletteSampler::PaletteSampler() : cells_(std::make_unique<Cells>()) {}
PaletteSampler::~PaletteSampler() = default;

void PaletteSampler::Add(const std::uint32_t* pixels, std::size_t count, std::size_t step) {
  if (!pixels || step == 0) return;
  std::uint32_t last = 0;
  bool lastKnown = false;
  for (std::size_t i = 0; i < count; i += step) {
    // Stops mid-call once the limit is reached, so later frames add nothing.
    if (counted_ >= kMaxCounted) return;
    const std::uint32_t p = pixels[i] & 0xFFFFFFu;
    const std::size_t cell = CellOf(p);
    ++cells_->Count[cell];
    cells_->Sum[cell][0] += std::uint32_t(Red(p));
    cells_->Sum[cell][1] += std::uint32_t(Green(p));
    cells_->Sum[cell][2] += std::uint32_t(Blue(p));
    ++counted_;
    // A run of one colour costs a single search of the exact list.
    if (manyColours_ || (lastKnown && p == last)) continue;
    last = p;
    lastKnown = true;
    if (std::find(exact_.begin(), exact_.end(), p) != exact_.end()) continue;
    exact_.push_back(p);
    // Past 255 colours, Build needs median cut, so the exact list is freed.
    if (exact_.size() > std::size_t(kMaxRecordingColours)) {
      manyColours_ = true;
      exact_ = {};
    }
  }
}

std::vector<std::uint32_t> PaletteSampler::Build(int maxColours) const {
  maxColours = std::clamp(maxColours, 1, kMaxRecordingColours);
  if (KeepsColours(maxColours)) {
    std::vector<std::uint32_t> palette = exact_;
    std::sort(palette.begin(), palette.end());
    // An empty sample gives one entry, black.
    if (palette.empty()) palette.push_back(0);
    return palette;
  }
  std::vector<Bin> bins;
  for (std::size_t cell = 0; cell < kCellCount; ++cell) {
    const std::uint32_t n = cells_->Count[cell];
    if (n == 0) continue;
    const auto& sum = cells_->Sum[cell];
    // Mean from the cell's sums: pixels of red 100 and 103 give 101.5.
    bins.push_back({{double(sum[0]) / n, double(sum[1]) / n, double(sum[2]) / n}, 1.0});
  }
  return MedianCut(std::move(bins), maxColours);
}

void PaletteMap::FreeTable::operator()(std::uint8_t* p) const {
  std::free(p);
}

PaletteMap::PaletteMap(std::vector<std::uint32_t> palette, PaletteLookup lookup)
    : palette_(std::move(palette)),
      cells_(lookup == PaletteLookup::Cells),
      // calloc leaves the pages untouched until a colour is met, so a map costs what it uses.
      table_(static_cast<std::uint8_t*>(std::calloc(std::size_t(1) << (cells_ ? 18 : 24), 1))) {
  if (!table_) throw std::bad_alloc();
  if (palette_.empty()) palette_.push_back(0);
  // Caps the positions at 254, so position + 1 fits the byte table.
  if (palette_.size() > std::size_t(kMaxRecordingColours)) palette_.resize(kMaxRecordingColours);
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const std::uint32_t c = palette_[i];
    byGreen_.push_back({Green(c), Red(c), Blue(c), static_cast<int>(i)});
  }
  std::sort(byGreen_.begin(), byGreen_.end(), [](const Entry& a, const Entry& b) {
    return a.G != b.G ? a.G < b.G : a.Position < b.Position;
  });
}

PaletteMap::~PaletteMap() = default;

// A plain scan; a tie keeps the first, the lowest position.
int PaletteMap::Search(std::uint32_t pixel) const {
  const int r = Red(pixel), g = Green(pixel), b = Blue(pixel);
  int best = std::numeric_limits<int>::max(), position = 0;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const int dr = Red(palette_[i]) - r, dg = Green(palette_[i]) - g, db = Blue(palette_[i]) - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < best) {
      best = d;
      position = static_cast<int>(i);
    }
  }
  return position;
}

int PaletteMap::Remember(std::uint32_t key) {
  // A cell stands for the colour in its middle.
  const int r = cells_ ? int((key >> 12) << 2) + 2 : Red(key);
  const int g = cells_ ? int(((key >> 6) & 0x3F) << 2) + 2 : Green(key);
  const int b = cells_ ? int((key & 0x3F) << 2) + 2 : Blue(key);
  // Outwards from the entries of the same green; an entry whose green alone is farther than the
  // best distance cannot be nearer, nor can any beyond it.
  const auto start = std::lower_bound(byGreen_.begin(), byGreen_.end(), g,
                                      [](const Entry& e, int green) { return e.G < green; });
  int best = std::numeric_limits<int>::max(), position = 0;
  auto consider = [&](const Entry& e) {
    const int dg = e.G - g;
    // Entries are sorted by green, so once the green gap alone exceeds the best distance, none
    // further that way can be nearer; equal is still tried for ties.
    if (dg * dg > best) return false;
    const int dr = e.R - r, db = e.B - b;
    const int d = dr * dr + dg * dg + db * db;
    // The search runs in green order, so ties are settled by position explicitly.
    if (d < best || (d == best && e.Position < position)) {
      best = d;
      position = e.Position;
    }
    return true;
  };
  for (auto it = start; it != byGreen_.end() && consider(*it); ++it) {
  }
  // Downwards starts at the entry before `start`, which the upward pass did not see.
  for (auto it = start; it != byGreen_.begin() && consider(*std::prev(it)); --it) {
  }
  // Stored as position + 1 so that 0 means not yet met.
  table_[key] = static_cast<std::uint8_t>(position + 1);
  return position;
}

}  // namespace tarnel
