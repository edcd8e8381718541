// The one palette of a round recording, chosen from the colours the round's frames show, and the
// map from any colour to its nearest palette entry.
//
// The palette comes from a sample of the frames: every pixel of the sample counts in a histogram
// of 6-bit-per-channel cells that keeps the true mean colour of each cell. A sample with few
// colours keeps them exactly. Otherwise median cut splits the occupied cells, always the box
// whose split removes the most squared error, along its widest channel at the point that leaves
// the least error on both sides; two rounds of k-means then move each colour to the mean of the
// cells nearest to it. Each cell counts once, however many pixels show it: the wide table cloth
// does not take the colours the cards need, and its fine grain, drawn with fewer shades, costs
// the LZW coder less.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarnel {

// 0x00RRGGBB; the palette of a recording holds at most this many (one GIF index stays free for
// the pixels a frame leaves unchanged).
inline constexpr int kMaxRecordingColours = 255;

class PaletteSampler {
 public:
  PaletteSampler();
  ~PaletteSampler();
  // Counts every `step`-th of `count` pixels (0xAARRGGBB, alpha ignored).
  void Add(const std::uint32_t* pixels, std::size_t count, std::size_t step = 1);
  std::size_t Counted() const { return counted_; }
  // At most `maxColours` colours; the sample's own when it has no more than that.
  std::vector<std::uint32_t> Build(int maxColours = kMaxRecordingColours) const;
  // Whether Build keeps the sample's colours as they are (then the exact lookup shows them).
  bool KeepsColours(int maxColours = kMaxRecordingColours) const {
    return !manyColours_ && static_cast<int>(exact_.size()) <= maxColours;
  }

 private:
  struct Cells;
  std::unique_ptr<Cells> cells_;
  std::size_t counted_ = 0;
  // The sample's exact colours while there are few of them.
  std::vector<std::uint32_t> exact_;
  bool manyColours_ = false;
};

// How a colour finds its palette entry.
enum class PaletteLookup {
  // The nearest entry to the colour itself: a palette that holds every colour of the frames
  // shows them exactly.
  Exact,
  // The nearest entry to the middle of the colour's 6-bit-per-channel cell: within 7 (in RGB
  // distance) of the nearest to the colour, and the table of answers (256 KB) stays in the
  // processor's cache however many colours the frames show.
  Cells,
};

// The nearest palette entry by squared RGB distance, the lowest position on a tie. Answers are
// remembered, so a colour (or cell) costs a search only the first time it is met.
class PaletteMap {
 public:
  explicit PaletteMap(std::vector<std::uint32_t> palette,
                      PaletteLookup lookup = PaletteLookup::Exact);
  ~PaletteMap();
  PaletteMap(const PaletteMap&) = delete;
  PaletteMap& operator=(const PaletteMap&) = delete;

  // The position in the palette (0-based) of `pixel`'s entry.
  int Nearest(std::uint32_t pixel) {
    const std::uint32_t key = cells_ ? CellKey(pixel) : pixel & 0xFFFFFFu;
    const std::uint8_t known = table_[key];
    if (known != 0) return known - 1;
    return Remember(key);
  }
  // The entry nearest to the colour itself, found by looking at every entry.
  int Search(std::uint32_t pixel) const;
  const std::vector<std::uint32_t>& Palette() const { return palette_; }

 private:
  static std::uint32_t CellKey(std::uint32_t p) {
    return ((p >> 6) & 0x3F000u) | ((p >> 4) & 0xFC0u) | ((p >> 2) & 0x3Fu);
  }
  int Remember(std::uint32_t key);

  struct Entry {
    int G, R, B, Position;
  };
  std::vector<std::uint32_t> palette_;
  bool cells_ = false;
  std::vector<Entry> byGreen_;  // sorted by green, then position
  struct FreeTable {
    void operator()(std::uint8_t* p) const;
  };
  // Position + 1 for every colour (or cell) met so far, 0 for the others.
  std::unique_ptr<std::uint8_t[], FreeTable> table_;
};

}  // namespace tarnel
