#include "ui/recording/round_recording.h"

#include <algorithm>
#include <cstring>

namespace tarnel {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kBlack = 0xFF000000u;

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

FrameAdded RoundRecording::AddFrame(const std::uint32_t* pixels, int width, int height,
                                    std::size_t stride, int delayMs) {
  if (GifFrameCount() >= kMaxGifFrames) return FrameAdded::Full;
  // A window that could not be pictured gives nothing to add.
  if (!pixels || width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width))
    return FrameAdded::Identical;
  if (frames_.empty()) {
    width_ = width;
    height_ = height;
    prevFrame_.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      FitRow(pixels, width, height, stride, y, width, &prevFrame_[std::size_t(y) * width]);
    prevWidth_ = width;
    prevHeight_ = height;
    frames_.push_back({{0, 0, width, height}, prevFrame_, delayMs});
    return FrameAdded::Added;
  }

  // The rows and columns in which the picture differs from PrevFrame.
  const bool sameSize = width == width_ && height == height_;
  const bool sizeChanged = width != prevWidth_ || height != prevHeight_;
  std::vector<std::uint32_t> fitted(sameSize ? 0 : static_cast<std::size_t>(width_));
  int top = height_, bottom = -1, left = width_, right = -1;
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* row;
    if (sameSize) {
      row = pixels + static_cast<std::size_t>(y) * stride;
    } else {
      FitRow(pixels, width, height, stride, y, width_, fitted.data());
      row = fitted.data();
    }
    const std::uint32_t* before = &prevFrame_[std::size_t(y) * width_];
    // Pictures of the window come opaque, so the whole-row comparison settles nearly every row.
    if (std::memcmp(row, before, std::size_t(width_) * sizeof(std::uint32_t)) == 0) continue;
    int first = 0;
    while (first < width_ && (row[first] | kOpaque) == before[first])
      ++first;
    if (first == width_) continue;
    int last = width_ - 1;
    while ((row[last] | kOpaque) == before[last])
      --last;
    top = std::min(top, y);
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (bottom < 0) {
    if (!sizeChanged) return FrameAdded::Identical;
    // Only the size changed: the frame counts, and shows what the canvas shows.
    prevWidth_ = width;
    prevHeight_ = height;
    frames_.push_back({{0, 0, 1, 1}, {prevFrame_[0]}, delayMs});
    return FrameAdded::Added;
  }

  RecordedFrame frame;
  frame.Area = {left, top, right - left + 1, bottom - top + 1};
  frame.DelayMs = delayMs;
  frame.Pixels.resize(static_cast<std::size_t>(frame.Area.Width) * frame.Area.Height);
  for (int y = top; y <= bottom; ++y) {
    std::uint32_t* canvasRow = &prevFrame_[std::size_t(y) * width_];
    FitRow(pixels, width, height, stride, y, width_, canvasRow);
    std::copy(canvasRow + left, canvasRow + right + 1,
              frame.Pixels.begin() + std::ptrdiff_t(y - top) * frame.Area.Width);
  }
  prevWidth_ = width;
  prevHeight_ = height;
  frames_.push_back(std::move(frame));
  return FrameAdded::Added;
}

}  // namespace tarnel
