// Writes a round recording as an animated GIF that plays forever.
//
// One palette serves the whole file (the global colour table): built once from a sample of the
// frames (the first frame whole, a spread of the later changes), so every frame is mapped with
// the same colour lookup. Index 0 stays free as the transparent colour. The first frame is
// stored whole; every later frame only as the smallest rectangle in which its mapped colours
// differ from the canvas, with the pixels that stay as they were made transparent, and each
// frame left in place for the next (disposal "do not dispose"). A frame that maps to exactly the
// canvas is kept as one transparent pixel, so the file holds every frame with its own delay.
// giflib compresses the pixels (LZW).
#pragma once

#include <cstdint>
#include <vector>

#include "ui/recording/round_recording.h"

namespace tarnel {

struct EncodedRecording {
  std::vector<std::uint8_t> Bytes;  // empty when the frames could not be written
  std::vector<std::uint32_t> Palette;
  long long StoredPixels = 0;   // pixels of all the rectangles stored
  long long ChangedPixels = 0;  // of these, the ones not transparent
};

// `frames` as RoundRecording keeps them on a `width` x `height` canvas; each frame's delay is
// rounded to hundredths of a second (at least one). Runs of frames are written side by side on
// up to `threads` threads (0: as many as the processor has, at most four) and joined.
EncodedRecording EncodeRecordingGif(int width, int height, const std::vector<RecordedFrame>& frames,
                                    unsigned threads = 0);

}  // namespace tarnel
