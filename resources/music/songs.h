// The club's web music: songs composed by rule as Standard MIDI Files, each in its own style (a
// waltz, a polka, a ballad, a march, an arpeggiated night piece ...), rendered and encoded to MP3
// at build time. No Qt, so tests can check what the composer makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture_codecs.h"

namespace tarnel::music {

enum class Style { Waltz, Polka, Ballad, March, Arpeggio, Bossa };

struct SongPlan {
  const char* Artist;
  const char* Title;
  Style Kind;
  int Tempo;  // beats a minute
  int Tonic;  // MIDI note of the key's tonic, in the middle octave
  bool Minor;
  // Chord of each bar as a scale degree 0..6, one eight-bar phrase.
  std::vector<int> Phrase;
  std::vector<int> Bridge;  // the middle phrase
  int MelodyProgram, ChordProgram, BassProgram;
  std::uint32_t Seed;
};

// The songs of the club, in playlist order.
const std::vector<SongPlan>& ClubSongs();

// Four eight-bar phrases (A A' B A'') and a closing bar, type 1, a track per voice.
Bytes ComposeSong(const SongPlan& plan);
// How long it plays, in seconds.
double SongSeconds(const SongPlan& plan);
int BeatsPerBar(Style style);

// The track's file name on the club: artist "~" title ".mp3", "_" for spaces.
std::string TrackFileName(const SongPlan& plan);

}  // namespace tarnel::music
