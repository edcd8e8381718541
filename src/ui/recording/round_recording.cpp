#include "ui/recording/round_recording.h"

#include <algorithm>
#include <cstring>

namespace tarnel {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kBlack = 0xFF000000u;
// Changed runs closer than this are kept as one: a run costs more than a few pixels.
constexpr int kJoinGap = 8;

// Row y of the picture as it lies on a canvas `width` wide: opaque, cut or filled with black.
void FitRow(const std::uint32_t* pixels, int pictureWidth, int pictureHeight, std::size_t stride,
            int y, int width, std::uint32_t* out) {
  if (y >= pictureHeight) {
    std::fill(out, out + width, kBlack);
    return;
  }
  const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
  const int shared = std::min(width, pictureWidth);
  for (int x = 0; x < shared; ++x)
    out[x] = row[x] | kOpaque;
  std::fill(out + shared, out + width, kBlack);
}

}  // namespace

void RoundRecording::Start() {
  Clear();
}

void RoundRecording::Clear() {
  frames_ = {};
  prevFrame_ = {};
  width_ = height_ = prevWidth_ = prevHeight_ = 0;
}

void RoundRecording::SetLastDelay(int delayMs) {
  if (!frames_.empty()) frames_.back().DelayMs = delayMs;
}

void RoundRecording::TakeRow(int y, const std::uint32_t* row, RecordedFrame& frame) {
  std::uint32_t* before = &prevFrame_[std::size_t(y) * width_];
  for (int x = 0; x < width_;) {
    // The next run: from the first changed pixel to the last one before a long unchanged gap.
    while (x < width_ && row[x] == before[x])
      ++x;
    if (x == width_) break;
    const int start = x;
    int end = x + 1;
    for (int gap = 0; x < width_ && gap < kJoinGap; ++x) {
      if (row[x] == before[x]) {
        ++gap;
      } else {
        gap = 0;
        end = x + 1;
      }
    }
    x = end;
    frame.Spans.push_back({start, y, end - start});
    frame.Pixels.insert(frame.Pixels.end(), row + start, row + end);
    std::copy(row + start, row + end, before + start);
    FrameArea& a = frame.Area;
    if (a.Width == 0) {
      a = {start, y, end - start, 1};
    } else {
      const int left = std::min(a.Left, start), right = std::max(a.Left + a.Width, end);
      a = {left, a.Top, right - left, y - a.Top + 1};
    }
  }
}

FrameAdded RoundRecording::AddFrame(const std::uint32_t* pixels, int width, int height,
                                    std::size_t stride, int delayMs) {
  if (GifFrameCount() >= kMaxGifFrames) return FrameAdded::Full;
  // A window that could not be pictured gives nothing to add.
  if (!pixels || width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width))
    return FrameAdded::Identical;
  RecordedFrame frame;
  frame.DelayMs = delayMs;
  if (frames_.empty()) {
    width_ = width;
    height_ = height;
    prevFrame_.resize(static_cast<std::size_t>(width) * height);
    frame.Area = {0, 0, width, height};
    for (int y = 0; y < height; ++y) {
      FitRow(pixels, width, height, stride, y, width, &prevFrame_[std::size_t(y) * width]);
      frame.Spans.push_back({0, y, width});
    }
    frame.Pixels = prevFrame_;
    prevWidth_ = width;
    prevHeight_ = height;
    frames_.push_back(std::move(frame));
    return FrameAdded::Added;
  }

  // Rows that differ from PrevFrame give their changed runs.
  const bool sameSize = width == width_ && height == height_;
  std::vector<std::uint32_t> fitted(static_cast<std::size_t>(width_));
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    // Pictures of the window come opaque, so the whole-row comparison settles nearly every row.
    if (sameSize && std::memcmp(row, &prevFrame_[std::size_t(y) * width_],
                                std::size_t(width_) * sizeof(std::uint32_t)) == 0)
      continue;
    FitRow(pixels, width, height, stride, y, width_, fitted.data());
    TakeRow(y, fitted.data(), frame);
  }
  const bool sizeChanged = width != prevWidth_ || height != prevHeight_;
  prevWidth_ = width;
  prevHeight_ = height;
  if (frame.Spans.empty()) {
    if (!sizeChanged) return FrameAdded::Identical;
    // Only the size changed: the frame counts, and shows what the canvas shows.
    frame.Area = {0, 0, 1, 1};
    frame.Spans.push_back({0, 0, 1});
    frame.Pixels.push_back(prevFrame_[0]);
  }
  frames_.push_back(std::move(frame));
  return FrameAdded::Added;
}

}  // namespace tarnel
