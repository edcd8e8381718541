#include "ui/recording/gif_recording_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

#include "ui/recording/recording_palette.h"

namespace tarnel {
namespace {

constexpr int kTransparent = 0;
// Pixels the palette is built from: the first frame and an even spread over the later changes.
constexpr std::size_t kSampleBudget = std::size_t(1) << 18;
// Frames are written in runs, one thread each; a run shorter than this is not worth a thread.
constexpr std::size_t kMinFramesPerRun = 16;
constexpr unsigned kMaxThreads = 4;

int WriteToBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};

bool FitsCanvas(const RecordedFrame& f, int width, int height) {
  std::size_t pixels = 0;
  for (const FrameSpan& s : f.Spans) {
    if (s.Length <= 0 || s.X < 0 || s.Y < 0 || s.Y >= height || s.X > width - s.Length)
      return false;
    pixels += static_cast<std::size_t>(s.Length);
  }
  return !f.Spans.empty() && pixels == f.Pixels.size();
}

std::vector<std::uint32_t> ChoosePalette(const std::vector<RecordedFrame>& frames,
                                         PaletteLookup& lookup) {
  PaletteSampler sampler;
  const std::vector<std::uint32_t>& first = frames.front().Pixels;
  std::size_t later = 0;
  for (std::size_t i = 1; i < frames.size(); ++i)
    later += frames[i].Pixels.size();
  // Odd steps, so the sample does not keep falling on the same columns.
  auto stepFor = [](std::size_t pixels) {
    const std::size_t step = pixels / (kSampleBudget / 2) + 1;
    return step | 1;
  };
  sampler.Add(first.data(), first.size(), stepFor(first.size()));
  // The later frames are sampled as one run, so small changes are sampled too.
  const std::size_t step = stepFor(later);
  std::size_t skip = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const std::vector<std::uint32_t>& p = frames[i].Pixels;
    if (skip >= p.size()) {
      skip -= p.size();
      continue;
    }
    sampler.Add(p.data() + skip, p.size() - skip, step);
    const std::size_t taken = (p.size() - skip + step - 1) / step;
    skip = skip + taken * step - p.size();
  }
  lookup = sampler.KeepsColours() ? PaletteLookup::Exact : PaletteLookup::Cells;
  return sampler.Build(kMaxRecordingColours);
}

bool PutFrameControl(GifFileType* gif, int delayMs, bool transparent) {
  GraphicsControlBlock gcb;
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = std::clamp((delayMs + 5) / 10, 1, 65535);
  gcb.TransparentColor = transparent ? kTransparent : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&gcb, extension);
  return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) !=
         GIF_ERROR;
}

bool PutLoopForever(GifFileType* gif) {
  static const GifByteType loop[3] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_ERROR &&
         EGifPutExtensionBlock(gif, 3, loop) != GIF_ERROR &&
         EGifPutExtensionTrailer(gif) != GIF_ERROR;
}

// Turns frames into what the file stores: the canvas as the frames so far left it, in its raw
// colours and in palette indices, and each new frame coded against it.
class FrameCoder {
 public:
  FrameCoder(int width, int height, const std::vector<std::uint32_t>& palette, PaletteLookup lookup)
      : width_(width),
        height_(height),
        map_(palette, lookup),
        raw_(std::size_t(width) * height, 0xFF000000u),
        canvas_(std::size_t(width) * height) {}

  // The canvas as frames [0, count) leave it, without coding them.
  void LayDown(const std::vector<RecordedFrame>& frames, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k)
      Overlay(frames[k]);
    MapAll();
  }

  // The first frame, whole.
  FrameArea CodeFirst(const RecordedFrame& f, std::vector<GifPixelType>& rows) {
    Overlay(f);
    MapAll();
    rows = canvas_;
    return {0, 0, width_, height_};
  }

  // A later frame: the smallest rectangle in which its indices differ from the canvas; in it
  // the unchanged pixels are transparent, or, where that makes a longer run for the LZW coder,
  // their own colour again (which changes nothing either). One transparent pixel when nothing
  // changed.
  FrameArea CodeNext(const RecordedFrame& f, std::vector<GifPixelType>& rows, long long& changed) {
    changes_.clear();
    int top = height_, bottom = -1, left = width_, right = -1;
    const std::uint32_t* next = f.Pixels.data();
    for (const FrameSpan& s : f.Spans) {
      const std::size_t at = std::size_t(s.Y) * width_ + s.X;
      std::uint32_t* raw = &raw_[at];
      GifPixelType* index = &canvas_[at];
      const std::uint32_t* now = next;
      next += s.Length;
      for (int x = 0; x < s.Length; ++x) {
        if (now[x] == raw[x]) continue;
        raw[x] = now[x];
        const auto i = static_cast<GifPixelType>(map_.Nearest(now[x]) + 1);
        if (i == index[x]) continue;
        index[x] = i;
        changes_.push_back({static_cast<std::uint16_t>(s.X + x), static_cast<std::uint16_t>(s.Y), i});
        top = std::min(top, s.Y);
        bottom = s.Y;
        left = std::min(left, s.X + x);
        right = std::max(right, s.X + x);
      }
    }
    changed += static_cast<long long>(changes_.size());
    if (bottom < 0) {
      rows.assign(1, kTransparent);
      return {0, 0, 1, 1};
    }
    const FrameArea stored{left, top, right - left + 1, bottom - top + 1};
    rows.assign(std::size_t(stored.Width) * stored.Height, kTransparent);
    for (const Change& c : changes_)
      rows[std::size_t(c.Y - top) * stored.Width + (c.X - left)] = c.Index;
    for (int y = 0; y < stored.Height; ++y) {
      GifPixelType* out = &rows[std::size_t(y) * stored.Width];
      const GifPixelType* index = &canvas_[std::size_t(top + y) * width_ + left];
      GifPixelType before = kTransparent;
      for (int x = 0; x < stored.Width; ++x) {
        if (out[x] == kTransparent && index[x] == before) out[x] = before;
        before = out[x];
      }
    }
    return stored;
  }

 private:
  struct Change {
    std::uint16_t X, Y;  // the canvas is at most 65535 a side
    GifPixelType Index;
  };

  void Overlay(const RecordedFrame& f) {
    const std::uint32_t* next = f.Pixels.data();
    for (const FrameSpan& s : f.Spans) {
      std::memcpy(&raw_[std::size_t(s.Y) * width_ + s.X], next, std::size_t(s.Length) * 4);
      next += s.Length;
    }
  }
  void MapAll() {
    std::uint32_t last = ~raw_[0];
    GifPixelType index = 0;
    for (std::size_t i = 0; i < raw_.size(); ++i) {
      if (raw_[i] != last) {
        last = raw_[i];
        index = static_cast<GifPixelType>(map_.Nearest(last) + 1);
      }
      canvas_[i] = index;
    }
  }

  int width_, height_;
  PaletteMap map_;
  std::vector<std::uint32_t> raw_;
  std::vector<GifPixelType> canvas_;
  std::vector<Change> changes_;
};

// The GIF blocks of frames [begin, end): written by an encoder of its own, with the same screen
// and colour table as the file, so they can be laid into it as they are.
struct Run {
  std::size_t Begin = 0, End = 0;
  std::vector<std::uint8_t> Bytes;
  std::size_t Head = 0;  // bytes before the first frame's blocks
  long long StoredPixels = 0, ChangedPixels = 0;
  bool Ok = false;
};

void WriteRun(int width, int height, const std::vector<RecordedFrame>& frames,
              const std::vector<std::uint32_t>& palette, PaletteLookup lookup,
              const std::vector<GifColorType>& table, int bits, Run& run) {
  int error = 0;
  run.Bytes.reserve(std::size_t(1) << 18);
  std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&run.Bytes, WriteToBytes, &error));
  if (!gif) return;
  EGifSetGifVersion(gif.get(), true);
  ColorMapObject* colourMap = GifMakeMapObject(static_cast<int>(table.size()), table.data());
  if (!colourMap) return;
  const bool screen =
      EGifPutScreenDesc(gif.get(), width, height, bits, kTransparent, colourMap) != GIF_ERROR;
  GifFreeMapObject(colourMap);
  if (!screen || (run.Begin == 0 && !PutLoopForever(gif.get()))) return;
  run.Head = run.Bytes.size();

  FrameCoder coder(width, height, palette, lookup);
  if (run.Begin > 0) coder.LayDown(frames, run.Begin);
  std::vector<GifPixelType> rows;
  for (std::size_t k = run.Begin; k < run.End; ++k) {
    const FrameArea stored = k == 0 ? coder.CodeFirst(frames[k], rows)
                                    : coder.CodeNext(frames[k], rows, run.ChangedPixels);
    if (!PutFrameControl(gif.get(), frames[k].DelayMs, k > 0) ||
        EGifPutImageDesc(gif.get(), stored.Left, stored.Top, stored.Width, stored.Height, false,
                         nullptr) == GIF_ERROR)
      return;
    run.StoredPixels += static_cast<long long>(stored.Width) * stored.Height;
    for (int y = 0; y < stored.Height; ++y)
      if (EGifPutLine(gif.get(), &rows[std::size_t(y) * stored.Width], stored.Width) == GIF_ERROR)
        return;
  }
  if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) return;
  run.Ok = !run.Bytes.empty();
}

// WriteRun, with what it could not allocate counted as a failed run.
void TryWriteRun(int width, int height, const std::vector<RecordedFrame>& frames,
                 const std::vector<std::uint32_t>& palette, PaletteLookup lookup,
                 const std::vector<GifColorType>& table, int bits, Run& run) {
  try {
    WriteRun(width, height, frames, palette, lookup, table, bits, run);
  } catch (const std::exception&) {
    run.Ok = false;
  }
}

EncodedRecording Encode(int width, int height, const std::vector<RecordedFrame>& frames,
                        unsigned threads) {
  EncodedRecording result;
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || frames.empty()) return result;
  for (const RecordedFrame& f : frames)
    if (!FitsCanvas(f, width, height)) return result;

  PaletteLookup lookup = PaletteLookup::Exact;
  const std::vector<std::uint32_t> palette = ChoosePalette(frames, lookup);
  result.Palette = palette;
  const int colours = static_cast<int>(palette.size()) + 1;
  int bits = 1;
  while ((1 << bits) < colours)
    ++bits;
  std::vector<GifColorType> table(std::size_t(1) << bits, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint32_t c = palette[i];
    table[i + 1] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
  }

  // Runs of frames, each on its own thread; a run starts from the canvas as the frames before
  // it leave it, which costs one pass over their changes.
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  const std::size_t runCount =
      std::clamp<std::size_t>(frames.size() / kMinFramesPerRun, 1, threads);
  std::vector<Run> runs(runCount);
  for (std::size_t r = 0; r < runCount; ++r) {
    runs[r].Begin = frames.size() * r / runCount;
    runs[r].End = frames.size() * (r + 1) / runCount;
  }
  {
    std::vector<std::jthread> workers;
    for (std::size_t r = 1; r < runCount; ++r)
      workers.emplace_back(
          [&, r] { TryWriteRun(width, height, frames, palette, lookup, table, bits, runs[r]); });
    TryWriteRun(width, height, frames, palette, lookup, table, bits, runs[0]);
  }

  // The first run's header and frames, every other run's frames, and the one trailer.
  std::vector<std::uint8_t>& bytes = result.Bytes;
  for (std::size_t r = 0; r < runCount; ++r) {
    const Run& run = runs[r];
    if (!run.Ok || run.Bytes.size() < run.Head + 1) {
      bytes.clear();
      return result;
    }
    const std::size_t from = r == 0 ? 0 : run.Head;
    bytes.insert(bytes.end(), run.Bytes.begin() + std::ptrdiff_t(from), run.Bytes.end() - 1);
    result.StoredPixels += run.StoredPixels;
    result.ChangedPixels += run.ChangedPixels;
  }
  bytes.push_back(runs.back().Bytes.back());
  return result;
}

}  // namespace

EncodedRecording EncodeRecordingGif(int width, int height, const std::vector<RecordedFrame>& frames,
                                    unsigned threads) {
  try {
    return Encode(width, height, frames, threads);
  } catch (const std::exception&) {
    return {};  // out of memory: no file rather than no program
  }
}

}  // namespace tarnel
