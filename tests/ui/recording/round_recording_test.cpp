// The frames a round recording keeps: each picture that differs from the last, as the runs of
// pixels that changed, and no more than 250 of them.
#include "ui/recording/round_recording.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnel {
namespace {

struct Canvas {
  int Width, Height;
  std::vector<std::uint32_t> Pixels;

  Canvas(int w, int h, std::uint32_t fill = 0xFF204060u)
      : Width(w), Height(h), Pixels(std::size_t(w) * h, fill) {}
  std::uint32_t& At(int x, int y) { return Pixels[std::size_t(y) * Width + x]; }
  FrameAdded AddTo(RoundRecording& r, int delay = 1000) const {
    return r.AddFrame(Pixels.data(), Width, Height, std::size_t(Width), delay);
  }
};

TEST(RoundRecording, KeepsEachChangeAsTheRunsThatChanged) {
  RoundRecording r;
  r.Start();
  Canvas c(40, 30);
  ASSERT_EQ(c.AddTo(r, 700), FrameAdded::Added);
  EXPECT_EQ(r.Frames()[0].Area, (FrameArea{0, 0, 40, 30}));
  ASSERT_EQ(r.Frames()[0].Spans.size(), 30u);
  EXPECT_EQ(r.Frames()[0].Spans[29], (FrameSpan{0, 29, 40}));
  EXPECT_EQ(r.Frames()[0].Pixels, c.Pixels);
  EXPECT_EQ(r.Frames()[0].DelayMs, 700);

  // The same picture again, also with another alpha, is dropped: a pause gives one frame.
  EXPECT_EQ(c.AddTo(r), FrameAdded::Identical);
  Canvas clear = c;
  for (auto& p : clear.Pixels)
    p &= 0x00FFFFFFu;
  EXPECT_EQ(clear.AddTo(r), FrameAdded::Identical);
  EXPECT_EQ(r.GifFrameCount(), 1);

  // Changed pixels give their runs and the rectangle around them; runs a few pixels apart are
  // kept as one, unchanged pixels between them included.
  c.At(5, 7) = 0xFFFF0000u;
  c.At(12, 9) = 0xFF00FF00u;
  c.At(20, 9) = 0xFF0000FFu;
  c.At(3, 9) = 0xFFFFFFFFu;
  ASSERT_EQ(c.AddTo(r, 300), FrameAdded::Added);
  const RecordedFrame& f = r.Frames()[1];
  EXPECT_EQ(f.Area, (FrameArea{3, 7, 18, 3}));
  EXPECT_EQ(f.Spans, (std::vector<FrameSpan>{{5, 7, 1}, {3, 9, 1}, {12, 9, 9}}));
  ASSERT_EQ(f.Pixels.size(), 11u);
  EXPECT_EQ(f.Pixels[0], 0xFFFF0000u);
  EXPECT_EQ(f.Pixels[1], 0xFFFFFFFFu);
  EXPECT_EQ(f.Pixels[2], 0xFF00FF00u);
  EXPECT_EQ(f.Pixels[3], 0xFF204060u);
  EXPECT_EQ(f.Pixels[10], 0xFF0000FFu);
  EXPECT_EQ(f.DelayMs, 300);

  // Compared with the last frame, not the first: undoing one pixel is a change of one pixel.
  c.At(5, 7) = 0xFF204060u;
  ASSERT_EQ(c.AddTo(r), FrameAdded::Added);
  EXPECT_EQ(r.Frames()[2].Area, (FrameArea{5, 7, 1, 1}));

  r.SetLastDelay(5000);
  EXPECT_EQ(r.Frames().back().DelayMs, 5000);
  EXPECT_EQ(r.Frames()[1].DelayMs, 300);
}

TEST(RoundRecording, ReadsRowsAStrideApart) {
  // A window's picture may have rows longer than its width.
  RoundRecording r;
  r.Start();
  std::vector<std::uint32_t> rows(6 * 2, 0xFF000000u);
  rows[4] = rows[5] = 0xFFFFFFFFu;  // padding of row 0: never read
  ASSERT_EQ(r.AddFrame(rows.data(), 4, 2, 6, 100), FrameAdded::Added);
  EXPECT_EQ(r.Frames()[0].Pixels, std::vector<std::uint32_t>(8, 0xFF000000u));
  rows[6 + 3] = 0xFF0000FFu;
  ASSERT_EQ(r.AddFrame(rows.data(), 4, 2, 6, 100), FrameAdded::Added);
  EXPECT_EQ(r.Frames()[1].Area, (FrameArea{3, 1, 1, 1}));
}

TEST(RoundRecording, TakesTheFirst250DifferentPictures) {
  RoundRecording r;
  r.Start();
  Canvas c(16, 16);
  for (int i = 0; i < 300; ++i) {
    c.At(i % 16, (i / 16) % 16) = 0xFF000000u + std::uint32_t(i);
    EXPECT_EQ(c.AddTo(r), i < kMaxGifFrames ? FrameAdded::Added : FrameAdded::Full) << i;
  }
  EXPECT_EQ(r.GifFrameCount(), kMaxGifFrames);
  EXPECT_EQ(r.Frames().back().Pixels, std::vector<std::uint32_t>{0xFF000000u + 249});

  // A new recording starts empty.
  r.Start();
  EXPECT_EQ(r.GifFrameCount(), 0);
  EXPECT_EQ(c.AddTo(r), FrameAdded::Added);
  EXPECT_EQ(r.Frames()[0].Area, (FrameArea{0, 0, 16, 16}));
}

TEST(RoundRecording, LaysAPictureOfAnotherSizeOnTheCanvas) {
  RoundRecording r;
  r.Start();
  Canvas first(8, 6, 0xFF000000u);
  first.At(7, 5) = 0xFF112233u;
  ASSERT_EQ(first.AddTo(r), FrameAdded::Added);

  // Smaller: cut to its own area, the rest black, so only the lost corner pixel changes.
  Canvas smaller(7, 6, 0xFF000000u);
  ASSERT_EQ(smaller.AddTo(r), FrameAdded::Added);
  EXPECT_EQ(r.Frames()[1].Area, (FrameArea{7, 5, 1, 1}));
  EXPECT_EQ(r.Frames()[1].Pixels[0], 0xFF000000u);

  // The same picture in yet another size is still a new frame; its pixels change nothing.
  Canvas larger(9, 6, 0xFF000000u);
  ASSERT_EQ(larger.AddTo(r), FrameAdded::Added);
  EXPECT_EQ(r.Frames()[2].Area, (FrameArea{0, 0, 1, 1}));
  EXPECT_EQ(larger.AddTo(r), FrameAdded::Identical);
  EXPECT_EQ(r.Width(), 8);
  EXPECT_EQ(r.Height(), 6);

  // Nothing to take from a picture that is not there.
  EXPECT_EQ(r.AddFrame(nullptr, 8, 6, 8, 100), FrameAdded::Identical);
  EXPECT_EQ(r.GifFrameCount(), 3);
}

}  // namespace
}  // namespace tarnel
