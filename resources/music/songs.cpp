// The composer: every song is four eight- (or sixteen-) bar phrases over the plan's chords, A A'
// B A'', and one closing bar. The melody walks the scale between chord tones: a strong beat takes
// the chord tone nearest the last note, a weak one steps to a neighbour, and each phrase ends on
// a long chord tone. A' repeats A with a new ending, A'' repeats it closing on the tonic. The
// accompaniment and the drums follow the style. A seeded generator makes every build the same.
#include "songs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/random_source.h"

namespace tarnel::music {
namespace {

// Turns a SongPlan into a five-track MIDI file. Melodist draws each bar's rhythm and scale degrees
// from a SeededRandom, Key turns degrees into pitches, and Accompany adds chords, bass and drums
// for each bar by style. Each TrackWriter collects timed events for one track and serializes them
// as an MTrk chunk. ComposeSong builds the phrases, writes the form bar by bar, and joins a header
// with the five chunks. The melody and the velocities share one generator, so the order of draws
// decides every note.
constexpr int kTicksPerBeat = 480;
// An eighth is 240 ticks; melody rhythms are counted in eighths.
constexpr int kEighth = kTicksPerBeat / 2;
// Channel 9 is the General MIDI percussion channel (channel 10 when counted from one).
constexpr int kMelody = 0, kChords = 1, kBass = 2, kDrums = 9;

// Collects one track's events with absolute ticks, in any order; they are sorted only in Chunk.
class TrackWriter {
 public:
  struct Event {
    int Tick;
    int Order;  // note-offs before note-ons at the same tick
    std::vector<std::uint8_t> Bytes;
  };
  void Add(int tick, std::initializer_list<int> bytes, int order = 1) {
    Event e{tick, order, {}};
    for (int b : bytes)
      e.Bytes.push_back(static_cast<std::uint8_t>(b));
    events_.push_back(std::move(e));
  }
  // Pitch is clamped to 0..127, velocity to 1..127 and length to at least one tick. The note-off
  // gets order 0, so a note ending where the same pitch starts again is released first.
  void Note(int tick, int length, int channel, int pitch, int velocity) {
    pitch = std::clamp(pitch, 0, 127);
    Add(tick, {0x90 | channel, pitch, std::clamp(velocity, 1, 127)}, 1);
    Add(tick + std::max(1, length), {0x80 | channel, pitch, 64}, 0);
  }
  Bytes Chunk(int endTick) {
    // stable_sort keeps insertion order among equal keys, so events added at tick 0 stay in the
    // order they were added.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
      return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
    });
    Bytes data;
    int last = 0;
    for (const Event& e : events_) {
      // The file stores the time since the previous event, not absolute ticks.
      VarLen(data, e.Tick - last);
      last = e.Tick;
      data.insert(data.end(), e.Bytes.begin(), e.Bytes.end());
    }
    // End of track comes at endTick or at the last event, whichever is later.
    VarLen(data, std::max(0, endTick - last));
    data.insert(data.end(), {0xFF, 0x2F, 0x00});
    Bytes out = {'M', 'T', 'r', 'k'};
    const auto n = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<std::uint8_t>(n >> shift));
    out.insert(out.end(), data.begin(), data.end());
    return out;
  }

 private:
  // A MIDI variable-length number: seven bits per byte, most significant first, with the high bit
  // set on all but the last. For example, 200 becomes 0x81 0x48.
  static void VarLen(Bytes& data, int value) {
    auto v = static_cast<std::uint32_t>(value);
    std::uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while (v >>= 7)
      bytes[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
    while (n > 0)
      data.push_back(bytes[--n]);
  }
  std::vector<Event> events_;
};

// Scale degrees (any integer, 7 an octave) as pitches of the plan's key. In minor the leading
// note is raised under the dominant chord.
struct Key {
  int Tonic;
  bool Minor;
  int Pitch(int degree, int chord = 0) const {
    static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int kNatural[] = {0, 2, 3, 5, 7, 8, 10};
    // Floor division, so negative degrees fall into lower octaves: -1 gives octave -1, step 6.
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int step = degree - 7 * octave;
    int pitch = Tonic + 12 * octave + (Minor ? kNatural[step] : kMajor[step]);
    // For example, tonic 57 in minor, degree 6 over chord 4, gives 57 + 10 + 1 = 68.
    if (Minor && step == 6 && (chord % 7 + 7) % 7 == 4) ++pitch;
    return pitch;
  }
};

struct Note {
  int Start;   // eighths from the bar's start
  int Length;  // eighths
  int Degree;
};
using Bar = std::vector<Note>;

// Rhythms of one bar, in eighths.
const std::vector<std::vector<int>>& Rhythms(Style style) {
  // Each rhythm fills its style's bar exactly: 6 eighths for waltz, 4 for polka and 8 for the
  // rest.
  static const std::vector<std::vector<int>> waltz = {{4, 2}, {2, 2, 2}, {2, 1, 1, 2}, {3, 1, 2}};
  static const std::vector<std::vector<int>> polka = {{1, 1, 2}, {2, 2}, {1, 1, 1, 1}, {3, 1}};
  static const std::vector<std::vector<int>> ballad = {{4, 4}, {2, 2, 4}, {3, 1, 4}, {6, 2}};
  static const std::vector<std::vector<int>> march = {
      {2, 2, 2, 2}, {3, 1, 2, 2}, {4, 2, 2}, {2, 1, 1, 4}};
  static const std::vector<std::vector<int>> arpeggio = {
      {2, 2, 4}, {4, 2, 2}, {3, 1, 2, 2}, {2, 2, 2, 2}};
  static const std::vector<std::vector<int>> bossa = {
      {3, 3, 2}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 2}, {3, 1, 4}};
  switch (style) {
    case Style::Waltz:
      return waltz;
    case Style::Polka:
      return polka;
    case Style::Ballad:
      return ballad;
    case Style::March:
      return march;
    case Style::Arpeggio:
      return arpeggio;
    case Style::Bossa:
      return bossa;
  }
  return march;
}

int BarEighths(Style style) {
  return BeatsPerBar(style) * 2;
}

// The chord tone (degree) nearest `from`, the root preferred on a tie.
int NearestChordTone(int chord, int from, int low, int high) {
  // Kept only if no tone lies in [low, high].
  int best = chord + 7;
  int bestDistance = 1000;
  for (int octave = -1; octave <= 3; ++octave)
    for (int tone : {0, 2, 4}) {
      const int d = chord + tone + 7 * octave;
      if (d < low || d > high) continue;
      // The distance is doubled, plus one for tones other than the root, so a root wins a tie.
      // From 12 over chord 4, the root 11 scores 2 and the third, 13, scores 3.
      const int distance = std::abs(d - from) * 2 + (tone == 0 ? 0 : 1);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = d;
      }
    }
  return best;
}

// Makes melody bars in degrees. `current` is the running last degree, passed by reference so that
// each phrase continues from the one before.
class Melodist {
 public:
  Melodist(const SongPlan& plan, RandomSource& random) : plan_(plan), random_(random) {}

  Bar MakeBar(int chord, int& current, bool cadence) {
    const int eighths = BarEighths(plan_.Kind);
    Bar bar;
    if (cadence) {
      current = NearestChordTone(chord, current, kLow, kHigh);
      bar.push_back({0, eighths, current});
      return bar;
    }
    const auto& rhythms = Rhythms(plan_.Kind);
    const std::vector<int>& rhythm = rhythms[random_.Uniform(0, int(rhythms.size()) - 1)];
    int at = 0;
    for (int length : rhythm) {
      // Beat one is always strong, and in 8-eighth bars the middle is too.
      const bool strong = at == 0 || (eighths == 8 && at == 4);
      if (strong || random_.Uniform(0, 3) == 0) {
        // Chord tones aim up to two degrees from the running note, so the melody moves instead of
        // repeating one tone.
        current = NearestChordTone(chord, current + random_.Uniform(-2, 2), kLow, kHigh);
      } else {
        // A step toward the middle more often than away from it.
        const int toward = current < kMiddle ? 1 : -1;
        const int step = random_.Uniform(0, 2) == 0 ? -toward : toward;
        current = std::clamp(current + step * (random_.Uniform(0, 4) == 0 ? 2 : 1), kLow, kHigh);
      }
      bar.push_back({at, length, current});
      at += length;
    }
    return bar;
  }

  std::vector<Bar> MakePhrase(const std::vector<int>& chords, int& current) {
    std::vector<Bar> bars;
    const int n = static_cast<int>(chords.size());
    for (int i = 0; i < n; ++i) {
      // A long note at the half and at the end of the phrase.
      const bool cadence = i == n - 1 || i == n / 2 - 1;
      bars.push_back(MakeBar(chords[i], current, cadence));
    }
    return bars;
  }

  // The melody's range in degrees: 7 is the tonic an octave up, 16 the third two octaves up, and
  // 11, the fifth, is where every song starts.
  static constexpr int kLow = 7, kHigh = 16, kMiddle = 11;

 private:
  // Held by reference, so the plan and the generator must outlive the Melodist.
  const SongPlan& plan_;
  RandomSource& random_;
};

// The notes of a chord degree inside a pitch window [low, low + 12).
std::vector<int> ChordPitches(const Key& key, int chord, int low) {
  std::vector<int> pitches;
  for (int tone : {0, 2, 4}) {
    // For example, tonic 62, chord 0 and low 57 give 57, 62 and 66 once the 69 folds down.
    int p = key.Pitch(chord + tone, chord);
    while (p < low)
      p += 12;
    while (p >= low + 12)
      p -= 12;
    pitches.push_back(p);
  }
  std::sort(pitches.begin(), pitches.end());
  return pitches;
}

// For tonic 62, the fifth of chord 4 is 76 - 24 = 52, which folds down to 40.
int BassPitch(const Key& key, int chord, int tone = 0) {
  int p = key.Pitch(chord + tone, chord) - 24;
  while (p < key.Tonic - 26)
    p += 12;
  while (p > key.Tonic - 12)
    p -= 12;
  return p;
}

// Writes one bar of accompaniment from barStart; `last` holds the chord and the root for the whole
// bar instead.
void Accompany(TrackWriter& chords, TrackWriter& bass, TrackWriter& drums, const SongPlan& plan,
               const Key& key, int chord, int barStart, bool last) {
  const int beat = kTicksPerBeat;
  const int bar = BeatsPerBar(plan.Kind) * beat;
  const std::vector<int> tones = ChordPitches(key, chord, key.Tonic - 5);
  auto strum = [&](int at, int length, int velocity) {
    for (int p : tones)
      chords.Note(barStart + at, length, kChords, p, velocity);
  };
  if (last) {
    strum(0, bar, 70);
    bass.Note(barStart, bar, kBass, BassPitch(key, chord), 90);
    return;
  }
  switch (plan.Kind) {
    case Style::Waltz:
      // Bass on beat one and chords on beats two and three, each shortened so the notes sound
      // apart.
      bass.Note(barStart, beat - 30, kBass, BassPitch(key, chord), 92);
      strum(beat, beat - 80, 56);
      strum(2 * beat, beat - 80, 52);
      break;
    case Style::Polka:
      // Root then fifth in the bass on the beats, chords off the beats, with kick (36) and snare
      // (38).
      bass.Note(barStart, kEighth, kBass, BassPitch(key, chord), 96);
      bass.Note(barStart + beat, kEighth, kBass, BassPitch(key, chord, 4), 90);
      strum(kEighth, kEighth - 40, 60);
      strum(beat + kEighth, kEighth - 40, 58);
      drums.Note(barStart, 60, kDrums, 36, 80);
      drums.Note(barStart + beat, 60, kDrums, 38, 64);
      break;
    case Style::Ballad:
      strum(0, bar - 20, 50);
      bass.Note(barStart, 2 * beat - 20, kBass, BassPitch(key, chord), 80);
      bass.Note(barStart + 2 * beat, 2 * beat - 20, kBass, BassPitch(key, chord, 4), 74);
      break;
    case Style::March: {
      const int walk[] = {0, 2, 4, 2};
      for (int b = 0; b < 4; ++b)
        bass.Note(barStart + b * beat, beat - 40, kBass, BassPitch(key, chord, walk[b]), 88);
      strum(beat, kEighth, 62);
      strum(3 * beat, kEighth, 62);
      // A closed hi-hat (42) on every eighth, louder on the beats, with kick on beats 1 and 3 and
      // snare on 2 and 4.
      for (int e = 0; e < 8; ++e)
        drums.Note(barStart + e * kEighth, 40, kDrums, 42, e % 2 ? 46 : 60);
      drums.Note(barStart, 80, kDrums, 36, 92);
      drums.Note(barStart + 2 * beat, 80, kDrums, 36, 84);
      drums.Note(barStart + beat, 80, kDrums, 38, 80);
      drums.Note(barStart + 3 * beat, 80, kDrums, 38, 84);
      break;
    }
    case Style::Arpeggio: {
      bass.Note(barStart, bar - 20, kBass, BassPitch(key, chord), 76);
      const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
      for (int e = 0; e < 8; ++e) {
        // The arpeggio runs low, middle, high, middle twice, with the top note an octave higher
        // the second time.
        const int p = tones[order[e]] + (e >= 4 && order[e] == 2 ? 12 : 0);
        chords.Note(barStart + e * kEighth, kEighth + 60, kChords, p, e % 4 == 0 ? 64 : 52);
      }
      break;
    }
    case Style::Bossa: {
      // Bass on eighths 0, 3, 4 and 7. Chords and side stick (37) fall on eighths 0, 3 and 6, and
      // maracas (70) on every eighth.
      bass.Note(barStart, 3 * kEighth - 20, kBass, BassPitch(key, chord), 86);
      bass.Note(barStart + 3 * kEighth, kEighth, kBass, BassPitch(key, chord, 4), 76);
      bass.Note(barStart + 2 * beat, 3 * kEighth - 20, kBass, BassPitch(key, chord, 4), 82);
      bass.Note(barStart + 7 * kEighth, kEighth, kBass, BassPitch(key, chord), 74);
      for (int e : {0, 3, 6})
        strum(e * kEighth, kEighth + 40, 54);
      for (int e : {0, 3, 6})
        drums.Note(barStart + e * kEighth, 40, kDrums, 37, 58);
      for (int e = 0; e < 8; ++e)
        drums.Note(barStart + e * kEighth, 30, kDrums, 70, 40);
      break;
    }
  }
}

}  // namespace

int BeatsPerBar(Style style) {
  switch (style) {
    case Style::Waltz:
      return 3;
    case Style::Polka:
      return 2;
    default:
      return 4;
  }
}

// Each bridge has as many chords as its phrase: 16 for the first two songs and 8 for the rest.
const std::vector<SongPlan>& ClubSongs() {
  static const std::vector<SongPlan> songs = {
      {"Qel Ensemble",
       "Trump Waltz",
       Style::Waltz,
       138,
       62,
       false,
       {0, 0, 3, 3, 4, 4, 0, 0, 0, 0, 5, 5, 1, 4, 0, 0},
       {3, 3, 0, 0, 4, 4, 0, 0, 3, 3, 5, 5, 1, 1, 4, 4},
       40,
       0,
       32,
       11},
      {"The Stock Players",
       "Last Trick Polka",
       Style::Polka,
       116,
       55,
       false,
       {0, 0, 4, 4, 4, 4, 0, 0, 0, 0, 3, 3, 0, 4, 0, 0},
       {3, 3, 0, 0, 4, 4, 0, 0, 3, 3, 0, 0, 1, 1, 4, 4},
       21,
       0,
       58,
       23},
      {"Nina Bottom",
       "Night at the Club",
       Style::Ballad,
       76,
       57,
       true,
       {0, 5, 3, 4, 0, 5, 4, 0},
       {3, 3, 0, 0, 5, 3, 4, 4},
       4,
       89,
       33,
       37},
      {"Jack of Trumps Band",
       "March of the Jacks",
       Style::March,
       112,
       58,
       false,
       {0, 3, 4, 0, 0, 3, 4, 0},
       {4, 4, 0, 0, 1, 1, 4, 4},
       56,
       61,
       58,
       41},
      {"Autumn Deal Trio",
       "Autumn Deal",
       Style::Arpeggio,
       92,
       62,
       true,
       {0, 3, 6, 2, 5, 1, 4, 0},
       {3, 3, 0, 0, 5, 5, 4, 4},
       68,
       24,
       32,
       53},
      {"Rio Six",
       "Six to Ace",
       Style::Bossa,
       124,
       53,
       false,
       {0, 1, 4, 0, 5, 1, 4, 0},
       {3, 3, 2, 5, 1, 1, 4, 4},
       73,
       24,
       32,
       67},
  };
  return songs;
}

std::string TrackFileName(const SongPlan& plan) {
  // For example, "Qel Ensemble" with "Menu Waltz" gives Qel_Ensemble~Menu_Waltz.mp3.
  std::string name = std::string(plan.Artist) + "~" + plan.Title + ".mp3";
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

double SongSeconds(const SongPlan& plan) {
  // A, A' and A'' each take the phrase's length, B takes the bridge's, and one closing bar is
  // added. For example, 65 waltz bars at 138 bpm come to 65 * 3 * 60 / 138, about 84.8 seconds.
  const int bars = static_cast<int>(3 * plan.Phrase.size() + plan.Bridge.size()) + 1;
  return bars * BeatsPerBar(plan.Kind) * 60.0 / plan.Tempo;
}

Bytes ComposeSong(const SongPlan& plan) {
  SeededRandom random(plan.Seed);
  const Key key{plan.Tonic, plan.Minor};
  const int barTicks = BeatsPerBar(plan.Kind) * kTicksPerBeat;

  Melodist melodist(plan, random);
  int current = Melodist::kMiddle;
  const std::vector<Bar> a = melodist.MakePhrase(plan.Phrase, current);
  // A': the same opening, a new second half.
  std::vector<Bar> a2 = a;
  const int half = static_cast<int>(plan.Phrase.size()) / 2;
  {
    // The new half starts from the note A holds at its middle cadence. c is a copy, so B still
    // goes on from the end of A.
    int c = a[half - 1].back().Degree;
    std::vector<int> tail(plan.Phrase.begin() + half, plan.Phrase.end());
    std::vector<Bar> ending = melodist.MakePhrase(tail, c);
    std::copy(ending.begin(), ending.end(), a2.begin() + half);
  }
  const std::vector<Bar> b = melodist.MakePhrase(plan.Bridge, current);
  std::vector<Bar> a3 = a;
  // The last phrase lands on the tonic.
  a3.back() = {{0, BarEighths(plan.Kind), 7}};

  // Each phrase is paired with its chords, read bar by bar at the same index.
  std::vector<std::pair<const std::vector<Bar>*, const std::vector<int>*>> form = {
      {&a, &plan.Phrase}, {&a2, &plan.Phrase}, {&b, &plan.Bridge}, {&a3, &plan.Phrase}};

  TrackWriter tempo, melody, chords, bass, drums;
  // Microseconds per beat: 138 bpm gives 434783.
  const int microseconds = static_cast<int>(std::lround(60e6 / plan.Tempo));
  tempo.Add(0, {0xFF, 0x51, 0x03, (microseconds >> 16) & 0xFF, (microseconds >> 8) & 0xFF,
                microseconds & 0xFF});
  // Time signature: beats per bar over a quarter (2 as a power of two), 24 clocks per click, 8
  // thirty-seconds per quarter.
  tempo.Add(0, {0xFF, 0x58, 0x04, BeatsPerBar(plan.Kind), 0x02, 0x18, 0x08});
  // Program and volume (controller 7) are set for the pitched channels only.
  melody.Add(0, {0xC0 | kMelody, plan.MelodyProgram});
  melody.Add(0, {0xB0 | kMelody, 7, 110});
  chords.Add(0, {0xC0 | kChords, plan.ChordProgram});
  chords.Add(0, {0xB0 | kChords, 7, 84});
  bass.Add(0, {0xC0 | kBass, plan.BassProgram});
  bass.Add(0, {0xB0 | kBass, 7, 100});

  int barIndex = 0;
  for (const auto& [bars, harmony] : form) {
    for (std::size_t i = 0; i < bars->size(); ++i, ++barIndex) {
      const int start = barIndex * barTicks;
      for (const Note& n : (*bars)[i]) {
        // Downbeats are louder. The draw comes from the melody's generator, so it too is fixed by
        // the seed.
        const int velocity = (n.Start == 0 ? 98 : 82) + random.Uniform(-6, 6);
        // Cut 30 ticks short so that repeated notes sound apart.
        melody.Note(start + n.Start * kEighth, n.Length * kEighth - 30, kMelody,
                    key.Pitch(n.Degree, (*harmony)[i]), velocity);
      }
      Accompany(chords, bass, drums, plan, key, (*harmony)[i], start, false);
    }
  }
  const int closing = barIndex * barTicks;
  melody.Note(closing, barTicks, kMelody, key.Pitch(7), 90);
  Accompany(chords, bass, drums, plan, key, 0, closing, true);
  // A bar of silence lets the last chord ring out.
  const int end = closing + 2 * barTicks;

  // Length 6, format 1, five tracks, 480 ticks per quarter. The track count must match the writers
  // joined below.
  Bytes out = {'M',
               'T',
               'h',
               'd',
               0,
               0,
               0,
               6,
               0,
               1,
               0,
               5,
               static_cast<std::uint8_t>(kTicksPerBeat >> 8),
               static_cast<std::uint8_t>(kTicksPerBeat & 0xFF)};
  for (TrackWriter* t : {&tempo, &melody, &chords, &bass, &drums}) {
    Bytes chunk = t->Chunk(end);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

}  // namespace tarnel::music
