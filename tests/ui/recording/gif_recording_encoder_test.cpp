// The GIF of a round: decoded by giflib (and by ImageMagick, when installed) it gives back every
// frame as the palette shows it, each later frame stored as the smallest rectangle that changed.
#include "ui/recording/gif_recording_encoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/picture_codecs.h"
#include "temp_folder.h"
#include "ui/recording/recording_palette.h"

namespace tarnel {
namespace {

using Pixels = std::vector<std::uint32_t>;

// Canvas size shared by Scene, Record, Changed and ReadPpm; every frame in these tests has exactly
// these dimensions.
constexpr int kW = 120, kH = 80;

// Packs channels as 0xAARRGGBB with full alpha. The arguments must stay within 0..255 or they
// spill into the next channel; Scene's gradient peaks at 238, 198 and 189.
std::uint32_t Opaque(int r, int g, int b) {
  return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// A background of thousands of colours, or of one, with a card-like block at (x, y).
Pixels Scene(int x, int y, bool gradient) {
  Pixels p(std::size_t(kW) * kH);
  for (int j = 0; j < kH; ++j)
    for (int i = 0; i < kW; ++i)
      p[std::size_t(j) * kW + i] =
          gradient ? Opaque(i * 2, 40 + j * 2, 150 + (i + j) % 40) : Opaque(0, 110, 40);
  // The block is 18 x 24 and clipped by std::min at the right and bottom edges, so a block placed
  // near an edge is only partly drawn.
  for (int j = y; j < std::min(kH, y + 24); ++j)
    for (int i = x; i < std::min(kW, x + 18); ++i) {
      // A one-pixel dark border on all four sides of the block.
      const bool edge = i == x || j == y || i == x + 17 || j == y + 23;
      // The pip is every pixel whose squared distance from (x + 9, y + 12) is under 16, a small
      // disc of radius just under 4.
      const bool pip = (i - x - 9) * (i - x - 9) + (j - y - 12) * (j - y - 12) < 16;
      p[std::size_t(j) * kW + i] = edge  ? Opaque(20, 20, 20)
                                   : pip ? Opaque(200, 0, 0)
                                         : Opaque(250, 250, 245);
    }
  return p;
}

// Each frame must come back Added, so consecutive frames must differ. SetLastDelay then gives the
// final frame kLastFrameDelayMs, which the decoding tests expect in place of delayMs.
RoundRecording Record(const std::vector<Pixels>& frames, int delayMs = 1000) {
  RoundRecording r;
  r.Start();
  for (const Pixels& f : frames)
    EXPECT_EQ(r.AddFrame(f.data(), kW, kH, kW, delayMs), FrameAdded::Added);
  r.SetLastDelay(kLastFrameDelayMs);
  return r;
}

// Read cursor over a byte vector, handed to giflib through UserData.
struct MemoryReader {
  const std::vector<std::uint8_t>* Bytes;
  std::size_t At = 0;
};

// giflib input callback. It copies up to `wanted` bytes starting at At and returns how many it
// copied. The count is clamped to what remains, so At never passes the end and reads near the end
// come back short.
int ReadMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(std::size_t(wanted), r->Bytes->size() - r->At);
  std::memcpy(out, r->Bytes->data() + r->At, n);
  r->At += n;
  return static_cast<int>(n);
}

// What the file stores, record by record: its colour table and each image's rectangle.
struct Stored {
  std::vector<std::uint32_t> Colours;  // the global table, index 0 included
  std::vector<FrameArea> Areas;
};

// Reads the file with giflib as an independent check on the encoder. After an open failure it
// returns the empty Stored, so the caller's size assertions fail cleanly instead of indexing into
// nothing.
Stored ReadStored(const std::vector<std::uint8_t>& bytes) {
  Stored s;
  MemoryReader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadMemory, &error);
  if (!gif) {
    ADD_FAILURE() << "giflib cannot open the file";
    return s;
  }
  // DGifSlurp loads every image record, so ImageCount and SavedImages describe the whole file.
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  if (gif->SColorMap)
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      s.Colours.push_back(Opaque(c.Red, c.Green, c.Blue));
    }
  for (int i = 0; i < gif->ImageCount; ++i) {
    const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
    // A local colour map on any frame would mean the encoder did not use the single global
    // palette.
    EXPECT_EQ(d.ColorMap, nullptr) << "one palette for the whole recording";
    s.Areas.push_back({d.Left, d.Top, d.Width, d.Height});
  }
  DGifCloseFile(gif, &error);
  return s;
}

// Squared RGB distance with alpha ignored. Pure red against black gives 255 * 255 = 65025.
int Distance(std::uint32_t a, std::uint32_t b) {
  const int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
  const int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
  const int db = int(a & 0xFF) - int(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// Each pixel as the palette shows it: a frame of many colours finds its entries by cells.
Pixels Quantized(const Pixels& raw, const std::vector<std::uint32_t>& palette) {
  // Alpha is forced to 0xFF because palette entries hold RGB only; Decoded forces it the same way,
  // so the two sides compare equal.
  PaletteMap map(palette, PaletteLookup::Cells);
  Pixels out(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i)
    out[i] = palette[map.Nearest(raw[i])] | 0xFF000000u;
  return out;
}

// The smallest rectangle in which two pictures differ; nullopt when they are equal.
std::optional<FrameArea> Changed(const Pixels& a, const Pixels& b) {
  // Starts with an empty box. If no pixel differs, bottom stays -1 and the result is nullopt.
  int top = kH, bottom = -1, left = kW, right = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (a[std::size_t(y) * kW + x] != b[std::size_t(y) * kW + x]) {
        // Rows are scanned top to bottom, so the last differing row is the bottom. Left and right
        // need min and max because columns repeat on each row. A single change at (3, 5) gives {3,
        // 5, 1, 1}.
        top = std::min(top, y), bottom = y, left = std::min(left, x), right = std::max(right, x);
      }
  if (bottom < 0) return std::nullopt;
  return FrameArea{left, top, right - left + 1, bottom - top + 1};
}

// Decodes with the program's own DecodeGif and makes every pixel opaque, so frames compare by
// colour alone. When `kept` is given it receives the whole Animation, for the delays and the loop
// count.
std::vector<Pixels> Decoded(const std::vector<std::uint8_t>& bytes, Animation* kept = nullptr) {
  const std::optional<Animation> a = DecodeGif(bytes);
  if (!a) {
    ADD_FAILURE() << "the file does not decode";
    return {};
  }
  std::vector<Pixels> frames;
  for (const AnimationFrame& f : a->Frames) {
    Pixels p = f.Image.Pixels;
    for (auto& v : p)
      v |= 0xFF000000u;
    frames.push_back(std::move(p));
  }
  if (kept) *kept = *a;
  return frames;
}

// A card crossing a many-coloured table, a frame whose one changed pixel the palette cannot tell
// from before, and the card moving on: enough frames to be written in runs on several threads.
std::vector<Pixels> CrossingCard() {
  // Eight frames have the card moving 12 right and 5 down per step. Then comes the nudged frame,
  // then 31 frames at scattered positions: 40 frames in all.
  std::vector<Pixels> frames;
  for (int step = 0; step < 8; ++step)
    frames.push_back(Scene(5 + step * 12, 10 + step * 5, true));
  Pixels nudged = frames.back();
  // The last card sits at (89, 45), so this pixel is its pip centre at column 89 + 9 = 98 and row
  // 45 + 12 = 57. Red moves from 200 to 201, a distance of 1, so the palette maps it to the same
  // entry.
  nudged[std::size_t(10 + 7 * 5 + 12) * kW + 5 + 7 * 12 + 9] = Opaque(201, 0, 0);  // pip's red
  frames.push_back(nudged);
  for (int step = 0; step < 31; ++step)
    frames.push_back(Scene((step * 37) % 100, (step * 11) % 55, true));
  return frames;
}

TEST(GifRecording, DecodesToEveryFrameAsThePaletteShowsIt) {
  const std::vector<Pixels> frames = CrossingCard();
  const RoundRecording r = Record(frames);
  const EncodedRecording gif = EncodeRecordingGif(r.Width(), r.Height(), r.Frames());
  ASSERT_FALSE(gif.Bytes.empty());
  const Stored stored = ReadStored(gif.Bytes);
  // The global table is padded to 256 entries. Index 0 is the transparent slot, so the encoder's
  // palette is read from index 1 onward.
  ASSERT_EQ(stored.Colours.size(), 256u);
  const std::vector<std::uint32_t> palette(stored.Colours.begin() + 1,
                                           stored.Colours.begin() + 1 + gif.Palette.size());

  Animation animation;
  const std::vector<Pixels> decoded = Decoded(gif.Bytes, &animation);
  ASSERT_EQ(decoded.size(), frames.size());
  EXPECT_EQ(animation.Width, kW);
  // A loop count of 0 in the GIF looping extension means repeat without end.
  EXPECT_EQ(animation.LoopCount, 0) << "plays forever";
  ASSERT_EQ(stored.Areas.size(), frames.size());
  // The first frame has no frame before it, so it is stored over the whole canvas.
  EXPECT_EQ(stored.Areas[0], (FrameArea{0, 0, kW, kH}));
  Pixels before;
  long long error = 0;
  for (std::size_t k = 0; k < frames.size(); ++k) {
    const Pixels expected = Quantized(frames[k], palette);
    EXPECT_TRUE(decoded[k] == expected) << "frame " << k;
    for (std::size_t i = 0; i < expected.size(); ++i)
      error += Distance(expected[i], frames[k][i]);
    // Only the last frame carries kLastFrameDelayMs; Record gave every other frame 1000 ms.
    EXPECT_EQ(animation.Frames[k].DelayMs, k + 1 == frames.size() ? kLastFrameDelayMs : 1000);
    if (k > 0) {
      // Only the rectangle that changed is stored; a frame the palette shows unchanged is one
      // transparent pixel and still a frame of its own.
      EXPECT_EQ(stored.Areas[k], Changed(before, expected).value_or(FrameArea{0, 0, 1, 1}))
          << "frame " << k;
    }
    // Changes are judged against the previous frame as quantized, not raw, because the decoder
    // only ever sees palette colours.
    before = expected;
  }
  // Index 8 is the nudged frame from CrossingCard; its one changed pixel quantizes to the same
  // entry, so it is stored as the one-pixel placeholder.
  EXPECT_EQ(stored.Areas[8], (FrameArea{0, 0, 1, 1})) << "the nudged pip";
  // The palette follows the frames' own colours: a fixed 6 x 6 x 6 palette would leave a squared
  // error near 650 per pixel on this table.
  EXPECT_LT(double(error) / (frames.size() * kW * kH), 60.0);
}

// Checks PaletteMap's exact lookup against its own full Search and against repeated calls, and
// checks that the cell lookup stays close to the exact answer.
TEST(PaletteMap, FindsTheNearestEntry) {
  // Random palettes and colours against a look at every entry.
  std::uint32_t seed = 12345;
  // Linear congruential generator modulo 2^32 through unsigned wraparound. The shift drops the low
  // bits, whose periods are short.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 4; ++round) {
    std::vector<std::uint32_t> palette;
    // The palettes have 40, 100, 160 and 220 random colours, plus the duplicate added below.
    for (int i = 0; i < 40 + round * 60; ++i)
      palette.push_back(next() & 0xFFFFFFu);
    palette.push_back(palette[3]);  // a tie: the first of the two is found
    PaletteMap exact(palette), cells(palette, PaletteLookup::Cells);
    for (int i = 0; i < 20000; ++i) {
      const std::uint32_t c = next() & 0xFFFFFFu;
      // Search is the reference scan over every entry; Nearest must agree with it.
      const int best = exact.Search(c);
      ASSERT_EQ(exact.Nearest(c), best) << std::hex << c;
      ASSERT_EQ(exact.Nearest(c), best) << "remembered";
      // A cell's entry is nearest to the cell's middle, at most 2 per channel away.
      const double off = std::sqrt(Distance(c, palette[cells.Nearest(c)]));
      // Let m be the cell middle. By the triangle inequality, the cell's entry is at most 2 *
      // dist(c, m) farther than the best entry. With at most 2 per channel, dist(c, m) <=
      // sqrt(12), about 3.46, so 7 covers the worst case of about 6.93.
      ASSERT_LE(off, std::sqrt(Distance(c, palette[best])) + 7.0) << std::hex << c;
    }
    // The check compares colours, not indices, so a duplicate earlier in a random palette cannot
    // fail it. The appended duplicate is left to the next line.
    for (std::size_t i = 0; i + 1 < palette.size(); ++i)
      EXPECT_EQ(palette[exact.Nearest(palette[i])], palette[i]);
    // The duplicate at the back resolves to index 3, its first occurrence.
    EXPECT_EQ(exact.Nearest(palette.back()), 3);
  }
}

// The last argument sets how many runs are encoded side by side. Encoding with one or two must
// give the same palette, stored pixel count, decoded frames and stored rectangles.
TEST(GifRecording, RunsWrittenSideBySideJoinIntoTheSameFrames) {
  const RoundRecording r = Record(CrossingCard());
  const EncodedRecording one = EncodeRecordingGif(r.Width(), r.Height(), r.Frames(), 1);
  const EncodedRecording two = EncodeRecordingGif(r.Width(), r.Height(), r.Frames(), 2);
  ASSERT_FALSE(one.Bytes.empty());
  EXPECT_EQ(two.Palette, one.Palette);
  EXPECT_EQ(two.StoredPixels, one.StoredPixels);
  EXPECT_EQ(Decoded(two.Bytes), Decoded(one.Bytes));
  EXPECT_EQ(ReadStored(two.Bytes).Areas, ReadStored(one.Bytes).Areas);
}

// The flat background, the border, the pip and the card face make exactly four colours, so each
// frame must come back pixel for pixel.
TEST(GifRecording, KeepsFewColoursExactly) {
  std::vector<Pixels> frames;
  for (int step = 0; step < 5; ++step)
    frames.push_back(Scene(10 + step * 20, 20 + step * 7, false));
  const RoundRecording r = Record(frames, 250);
  const EncodedRecording gif = EncodeRecordingGif(r.Width(), r.Height(), r.Frames());
  EXPECT_EQ(gif.Palette.size(), 4u);
  // Four colours and the transparent index fit three bits.
  EXPECT_EQ(ReadStored(gif.Bytes).Colours.size(), 8u);
  Animation animation;
  const std::vector<Pixels> decoded = Decoded(gif.Bytes, &animation);
  ASSERT_EQ(decoded.size(), frames.size());
  for (std::size_t k = 0; k < frames.size(); ++k) {
    EXPECT_TRUE(decoded[k] == frames[k]) << "frame " << k;
    EXPECT_EQ(animation.Frames[k].DelayMs, k + 1 == frames.size() ? kLastFrameDelayMs : 250);
  }
}

// Each input below must produce no bytes, until the last one, which fits.
TEST(GifRecording, RefusesFramesThatDoNotFitTheCanvas) {
  const RoundRecording r = Record({Scene(0, 0, false)});
  std::vector<RecordedFrame> frames = r.Frames();
  // No frames at all.
  EXPECT_TRUE(EncodeRecordingGif(kW, kH, {}).Bytes.empty());
  // The recorded first frame covers 120 x 80, so a canvas one column narrower or zero wide cannot
  // hold it.
  EXPECT_TRUE(EncodeRecordingGif(kW - 1, kH, frames).Bytes.empty());
  EXPECT_TRUE(EncodeRecordingGif(0, kH, frames).Bytes.empty());
  // This frame starts at column 118 with width 3, reaching one column past the right edge.
  frames.push_back({{kW - 2, 0, 3, 1}, {{kW - 2, 0, 3}}, {1, 2, 3}, 100});
  EXPECT_TRUE(EncodeRecordingGif(kW, kH, frames).Bytes.empty());
  // The top row equals kH, so the frame lies wholly below the canvas.
  frames.back() = {{0, kH, 3, 1}, {{0, kH, 3}}, {1, 2, 3}, 100};
  EXPECT_TRUE(EncodeRecordingGif(kW, kH, frames).Bytes.empty());
  // The span and area cover two pixels but three are given, so the pixel count does not match.
  frames.back() = {{0, 0, 2, 1}, {{0, 0, 2}}, {1, 2, 3}, 100};
  EXPECT_TRUE(EncodeRecordingGif(kW, kH, frames).Bytes.empty());
  // A three-pixel span at the top-left with three pixels fits, so encoding succeeds.
  frames.back() = {{0, 0, 3, 1}, {{0, 0, 3}}, {1, 2, 3}, 100};
  EXPECT_FALSE(EncodeRecordingGif(kW, kH, frames).Bytes.empty());
}

// --- a second decoder -------------------------------------------------------------------------

std::string ConvertProgram() {
  // Walks PATH's colon-separated folders for an executable named convert and returns an empty
  // string when none is found.
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((std::filesystem::path(dir) / "convert").c_str(), X_OK) == 0)
      return (std::filesystem::path(dir) / "convert").string();
  return {};
}

// A binary PPM ("P6 w h 255") as opaque pixels.
std::optional<Pixels> ReadPpm(const std::filesystem::path& path, int w, int h) {
  // The header is read with >>, which skips whitespace between fields.
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  in >> magic >> width >> height >> max;
  // Consumes the single whitespace byte after the maxval, where the raw RGB bytes begin.
  in.get();
  // Only an 8-bit P6 image of exactly the expected size is accepted.
  if (magic != "P6" || width != w || height != h || max != 255) return std::nullopt;
  std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
  if (!in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size())))
    return std::nullopt;
  Pixels p(std::size_t(w) * h);
  for (std::size_t i = 0; i < p.size(); ++i)
    p[i] = Opaque(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return p;
}

// ImageMagick's -coalesce composes each stored rectangle over the frames before it, so each PPM is
// a full picture to compare with DecodeGif's frames.
TEST(GifRecording, ImageMagickSeesTheSameFrames) {
  const std::string convert = ConvertProgram();
  if (convert.empty()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const RoundRecording r = Record(CrossingCard());
  const EncodedRecording gif = EncodeRecordingGif(r.Width(), r.Height(), r.Frames());
  const std::vector<Pixels> ours = Decoded(gif.Bytes);
  testing::TempFolder folder("tarnel-gif");
  {
    // The inner scope closes the stream, so the file is complete before convert reads it.
    std::ofstream out(folder / "round.gif", std::ios::binary);
    out.write(reinterpret_cast<const char*>(gif.Bytes.data()), std::streamsize(gif.Bytes.size()));
  }
  // The paths are quoted so the shell takes each as one word even with spaces.
  const std::string command = "'" + convert + "' '" + (folder / "round.gif").string() +
                              "' -coalesce '" + (folder / "frame-%03d.ppm").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (std::size_t k = 0; k < ours.size(); ++k) {
    char name[32];
    // The same zero-padded numbering convert gives its outputs, starting at 000.
    std::snprintf(name, sizeof name, "frame-%03zu.ppm", k);
    const std::optional<Pixels> theirs = ReadPpm(folder / name, kW, kH);
    ASSERT_TRUE(theirs) << name;
    EXPECT_TRUE(*theirs == ours[k]) << "frame " << k;
  }
  char after[32];
  // A file numbered one past the last frame would mean ImageMagick found an extra frame.
  std::snprintf(after, sizeof after, "frame-%03zu.ppm", ours.size());
  EXPECT_FALSE(std::filesystem::exists(folder / after)) << "no frame more";
}

}  // namespace
}  // namespace tarnel
