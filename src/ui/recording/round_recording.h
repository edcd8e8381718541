// A round being recorded as an animation: the frames taken while it runs, each kept as the runs
// of pixels that changed since the frame before, so a long round costs little memory and the
// encoder never has to look for the changes again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarnel {

// At most this many frames go into one recording; later ones are not taken.
inline constexpr int kMaxGifFrames = 250;
// TimerGIF's interval while a recording runs.
inline constexpr int kGifTickMs = 100;
// How long the last frame of a round shows.
inline constexpr int kLastFrameDelayMs = 5000;

struct FrameArea {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  bool operator==(const FrameArea&) const = default;
};

// Pixels [X, X + Length) of row Y.
struct FrameSpan {
  int X = 0;
  int Y = 0;
  int Length = 0;

  bool operator==(const FrameSpan&) const = default;
};

// A frame is the frame before with its spans laid over it; the first lies on black.
struct RecordedFrame {
  // The smallest rectangle around the spans; the whole canvas for the first frame.
  FrameArea Area;
  // Runs of changed pixels, row by row from the top, left to right; runs a few pixels apart are
  // one run. The first frame has one run per row.
  std::vector<FrameSpan> Spans;
  // The spans' pixels one after another, 0xFFRRGGBB.
  std::vector<std::uint32_t> Pixels;
  int DelayMs = 0;
};

// What AddFrame did with a picture.
enum class FrameAdded { Added, Identical, Full };

class RoundRecording {
 public:
  // Empties the animation. The next frame fixes the canvas size.
  void Start();
  // Takes a picture (0xAARRGGBB rows `stride` pixels apart; alpha is ignored) as the next frame,
  // shown for `delayMs`. A picture equal to the last frame taken, size and pixels, is dropped;
  // once kMaxGifFrames frames are in, nothing more is taken. A picture of another size than the
  // first is laid on the canvas from its top left corner, cut or filled with black.
  FrameAdded AddFrame(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                      int delayMs);
  // Frames added so far.
  int GifFrameCount() const { return static_cast<int>(frames_.size()); }
  void SetLastDelay(int delayMs);
  // Frees the frames and the copy of the last picture.
  void Clear();

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<RecordedFrame>& Frames() const { return frames_; }

 private:
  // Adds row y of the canvas (`row`, fitted) to the frame where it differs from PrevFrame.
  void TakeRow(int y, const std::uint32_t* row, RecordedFrame& frame);

  int width_ = 0, height_ = 0;
  // PrevFrame: the canvas as the last frame left it, and the size that picture came in.
  std::vector<std::uint32_t> prevFrame_;
  int prevWidth_ = 0, prevHeight_ = 0;
  std::vector<RecordedFrame> frames_;
};

}  // namespace tarnel
