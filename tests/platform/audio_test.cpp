// The audio output: WAV images, the null output without a device, the GStreamer pipelines
// rendered to files, the cues from the archive and the spoken card names.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "core/cards.h"
#include "platform/audio_output.h"
#include "platform/card_voice.h"
#include "platform/file_system_test_support.h"
#include "platform/wave_format.h"

namespace tarnel {
namespace {

using testing::TempFolder;

// Copies each character of the text as one byte, so embedded NULs count when the string was built
// with an explicit length.
Bytes ToBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// Builds a mono tone of amplitude 0.5 with seconds × rate samples, truncated; for example, 0.5 s
// at 22050 gives 11025 samples. Its RMS is 0.5/√2, about 0.354, which the checks below compare
// against.
std::vector<float> Sine(double seconds, double freq, int rate = 22050) {
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(0.5 * std::sin(2 * 3.14159265 * freq * i / rate));
  return s;
}

// Root mean square of the samples; an empty vector gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s)
    sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

TEST(WaveFormat, RoundTripAndDamagedHeaders) {
  const Bytes wav = EncodeWave(Sine(0.5, 440), 22050);
  auto info = ReadWaveInfo(wav);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Channels, 1);
  EXPECT_EQ(info->SampleRate, 22050);
  EXPECT_NEAR(info->Seconds(), 0.5, 1e-3);
  // Decoding back from 16 bits keeps the RMS within 1e-3 of 0.5/√2, so the samples survive the
  // round trip in scale as well as in count.
  EXPECT_NEAR(Rms(DecodeWave16(wav)), 0.5 / std::sqrt(2.0), 1e-3);

  // A data chunk that claims more than is there counts only what is there.
  Bytes cut(wav.begin(), wav.begin() + 44 + 2000);
  // The image is cut to the 44-byte header plus 2000 data bytes, so DataBytes must report 2000 and
  // not the full length the header still declares.
  ASSERT_TRUE(ReadWaveInfo(cut));
  EXPECT_EQ(ReadWaveInfo(cut)->DataBytes, 2000u);

  Bytes notPcm = wav;
  notPcm[20] = 3;  // IEEE float
  Bytes hugeChunk = wav;
  // Offset 16 holds the fmt chunk's length in the standard header; 0x7FFFFFFF claims a chunk far
  // longer than the image.
  hugeChunk[16] = 0xFF, hugeChunk[17] = 0xFF, hugeChunk[18] = 0xFF, hugeChunk[19] = 0x7F;
  Bytes noRate = wav;
  // Offsets 24 to 27 hold the sample rate, so zeroing them leaves a format with no rate.
  for (int i = 24; i < 28; ++i)
    noRate[i] = 0;
  // An odd chunk at the very end: its padding byte lies one past the image.
  const Bytes oddLast = ToBytes(std::string("RIFF....WAVELIST\x01\0\0\0x", 21));
  // Both readers must refuse each damaged image: ReadWaveInfo gives no value and DecodeWave16
  // gives no samples. The cases are empty input, a bare tag, a data chunk with no length, a header
  // cut at 30 bytes, the odd last chunk and the three patched copies.
  for (const Bytes& bad : {Bytes{}, ToBytes("RIFF"), ToBytes("RIFF....WAVEdata"), oddLast,
                           Bytes(wav.begin(), wav.begin() + 30), notPcm, hugeChunk, noRate}) {
    EXPECT_FALSE(ReadWaveInfo(bad));
    EXPECT_TRUE(DecodeWave16(bad).empty());
  }
}

// A machine without a sound device: the output stays silent, says nothing and never waits.
TEST(AudioOutput, ASinkThatNeverPlaysGivesTheNullOutput) {
  AudioOutputOptions options;
  // A sink naming a device that does not exist cannot play, so OpenAudioOutput must fall back to
  // the null output instead of failing.
  options.SinkDescription = "alsasink device=tarnel-no-such-device";
  auto output = OpenAudioOutput(options);
  ASSERT_TRUE(output->Silent());
  output->PlayWave(EncodeWave(Sine(0.2, 440), 22050), true);
  // The null output accepts music even for a missing file and reports it playing until StopMusic,
  // so callers see the same state changes without a device.
  EXPECT_TRUE(output->PlayMusic("/nowhere/song.mid"));
  EXPECT_TRUE(output->MusicPlaying());
  output->StopMusic();
  EXPECT_FALSE(output->MusicPlaying());
  auto* null = dynamic_cast<NullAudioOutput*>(output.get());
  ASSERT_NE(null, nullptr);
  // 8864 is the image's byte count: 0.2 s at 22050 gives 4410 samples of two bytes, which is 8820
  // bytes after a 44-byte header. "wait" records the true second argument.
  const std::vector<std::string> expected = {"wave 8864 wait", "music /nowhere/song.mid",
                                             "stop music"};
  EXPECT_EQ(null->Calls, expected);
}

// The pipeline ends in wavenc and filesink, so everything played lands in a WAV file the test can
// decode afterwards.
std::unique_ptr<AudioOutput> FileOutput(const std::filesystem::path& file) {
  AudioOutputOptions options;
  options.SinkDescription =
      "audioconvert ! audio/x-raw,format=S16LE ! wavenc ! filesink location=" + file.string();
  return OpenAudioOutput(options);
}

Bytes ReadFileBytes(const std::filesystem::path& file) {
  return ToBytes(testing::ReadBytes(file));
}

TEST(AudioOutput, AWaitingCuePlaysAllOfItsImageBeforeReturning) {
  TempFolder folder;
  auto output = FileOutput(folder / "cue.wav");
  ASSERT_FALSE(output->Silent());
  const std::vector<float> tone = Sine(0.3, 660);
  // With the wait flag the call must return only after the whole image has reached the file, so
  // the file can be read straight away.
  output->PlayWave(EncodeWave(tone, 22050), true);
  const std::vector<float> played = DecodeWave16(ReadFileBytes(folder / "cue.wav"));
  // Comparing every 997th sample keeps the check short while still spreading over the whole tone;
  // 1e-4 allows for 16-bit rounding.
  ASSERT_EQ(played.size(), tone.size());
  for (std::size_t i = 0; i < tone.size(); i += 997)
    EXPECT_NEAR(played[i], tone[i], 1e-4);

  // A damaged image plays nothing and does not hang.
  output->PlayWave(ToBytes("RIFF....WAVEjunk"), true);
}

// Polls every 20 ms for up to 1500 tries, about 30 seconds, and gives false if the music still
// plays then, so a song that never ends fails the test instead of hanging it.
bool WaitForMusicEnd(AudioOutput& output) {
  for (int i = 0; i < 1500; ++i) {
    if (!output.MusicPlaying()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Two bars of C major on a piano at 120 beats a minute: four seconds.
Bytes TinySong() {
  Bytes track = {0x00, 0xC0, 0x00};
  // Each note is switched on and switched off 960 ticks later before the next one begins, so the
  // four notes play one after another and not as a chord.
  for (int note : {60, 64, 67, 72}) {
    const Bytes on = {0x00, 0x90, static_cast<std::uint8_t>(note), 100};
    const Bytes off = {0x87, 0x40, 0x80, static_cast<std::uint8_t>(note), 64};  // 960 ticks
    track.insert(track.end(), on.begin(), on.end());
    track.insert(track.end(), off.begin(), off.end());
  }
  // FF 2F 00 is the standard end-of-track meta event, which closes the track.
  const Bytes end = {0x00, 0xFF, 0x2F, 0x00};
  track.insert(track.end(), end.begin(), end.end());
  // The track length is written only into its lowest byte, so the track must stay under 256 bytes.
  // Here it is 3 + 4 × (4 + 5) + 4 = 43.
  Bytes smf = {
      'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
      1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())};
  for (std::uint8_t b : track)
    smf.push_back(b);
  return smf;
}

TEST(AudioOutput, MusicIsSynthesisedFromTheMidiFileAndEnds) {
  TempFolder folder;
  const Bytes song = TinySong();
  testing::WriteBytes(folder / "song.mid", std::string(song.begin(), song.end()));
  auto output = FileOutput(folder / "music.wav");
  ASSERT_TRUE(output->PlayMusic(folder / "song.mid"));
  ASSERT_TRUE(WaitForMusicEnd(*output));
  const Bytes rendered = ReadFileBytes(folder / "music.wav");
  auto info = ReadWaveInfo(rendered);
  ASSERT_TRUE(info);
  // Allows half a second either way around the four seconds of notes; an RMS above 0.01 shows that
  // sound was rendered and not silence.
  EXPECT_NEAR(info->Seconds(), 4.0, 0.5);
  EXPECT_GT(Rms(DecodeWave16(rendered)), 0.01);

  // A file that is no song ends at once instead of playing forever.
  testing::WriteBytes(folder / "bad.mid", "not a song");
  // The same output that just finished a song must take a new one, and it must end quickly even
  // though nothing plays.
  output->PlayMusic(folder / "bad.mid");
  EXPECT_TRUE(WaitForMusicEnd(*output));
}

// Polls every 10 ms for up to 1000 tries, about ten seconds, then gives up with false.
bool WaitForStreamEnd(AudioStream& stream) {
  for (int i = 0; i < 1000; ++i) {
    if (stream.Ended()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A stream from an address plays at its volume to its end and says what it played; one that
// cannot be opened ends as failed, having played nothing.
TEST(AudioStream, PlaysAnAddressAtItsVolumeToItsEndAndFailsOnADeadOne) {
  TempFolder folder;
  const std::string tone = [] {
    const Bytes wav = EncodeWave(Sine(1.0, 440), 22050);
    return std::string(wav.begin(), wav.end());
  }();
  testing::WriteBytes(folder / "tone.wav", tone);
  AudioOutputOptions options;
  // fakesink with sync=false consumes the sound as fast as it arrives, so the one-second tone
  // finishes without real-time waiting while the stream still measures it.
  options.SinkDescription = "fakesink sync=false";
  auto output = OpenAudioOutput(options);
  ASSERT_FALSE(output->Silent());

  auto stream = output->OpenStream("file://" + (folder / "tone.wav").string());
  stream->SetVolume(0.5);
  EXPECT_FALSE(stream->Ended());
  stream->Play();
  ASSERT_TRUE(WaitForStreamEnd(*stream));
  EXPECT_FALSE(stream->Failed());
  // Half volume on a tone of amplitude 0.5 gives 0.25/√2, about 0.177, so the volume must be
  // applied before the RMS is measured.
  EXPECT_NEAR(stream->PlayedRms(), 0.5 * 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_NEAR(stream->PlayedSeconds(), 1.0, 0.05);

  // Neither a network address with nothing behind it nor text that is no address at all may hang:
  // each must end, report failure and have played nothing.
  for (const char* dead : {"http://127.0.0.1:9/nothing.mp3", "no address at all"}) {
    auto broken = output->OpenStream(dead);
    broken->Play();
    ASSERT_TRUE(WaitForStreamEnd(*broken)) << dead;
    EXPECT_TRUE(broken->Failed()) << dead;
    EXPECT_EQ(broken->PlayedRms(), 0.0) << dead;
  }
}

TEST(AudioStream, TheNullOutputRecordsStreamsAndEndsThemWhenTold) {
  NullAudioOutput output;
  // Addresses in Unreachable open already ended and failed, without any play call.
  output.Unreachable.insert("http://gone/");
  {
    auto stream = output.OpenStream("http://radio/");
    stream->SetVolume(0.3);
    stream->Play();
    EXPECT_EQ(output.OpenStreams(), 1);
    EXPECT_FALSE(stream->Ended());
    // Adding the address after Play still ends the stream, so Finished is checked when Ended is
    // asked and not only at opening.
    output.Finished.insert("http://radio/");
    EXPECT_TRUE(stream->Ended());
    EXPECT_FALSE(stream->Failed());
    stream->Stop();
    auto gone = output.OpenStream("http://gone/");
    EXPECT_TRUE(gone->Ended());
    EXPECT_TRUE(gone->Failed());
  }
  // Leaving the scope destroys gone first and then stream, which the last two entries of Calls
  // record as closes in that order. OpenStreams counts only streams still alive.
  EXPECT_EQ(output.OpenStreams(), 0);
  const std::vector<std::string> expected = {
      "open http://radio/", "volume 0.30 http://radio/", "play http://radio/", "stop http://radio/",
      "open http://gone/",  "close http://gone/",        "close http://radio/"};
  EXPECT_EQ(output.Calls, expected);
}

TEST(ArchiveSoundCues, PlaysTheNamedWaveWithItsWaitAndIgnoresUnknownNames) {
  TempFolder folder;
  const Bytes cue = EncodeWave(Sine(0.1, 880), 22050);
  ASSERT_TRUE(WriteResourceArchive(folder / "Tarnel.res", {{"WHodsDo.wav", cue}}));
  NullAudioOutput output;
  ArchiveSoundCues cues(ResourceArchive::Open(folder / "Tarnel.res"), output);
  // Names match without regard to case and gain the .wav ending, so "whodsdo" finds WHodsDo.wav;
  // the unknown name adds nothing to Calls.
  cues.PlaySoundCue("whodsdo", true);
  cues.PlaySoundCue("WHodsDo", false);
  cues.PlaySoundCue("WNoSuch", true);
  const std::string size = std::to_string(cue.size());
  EXPECT_EQ(output.Calls, (std::vector<std::string>{"wave " + size + " wait", "wave " + size}));

  // Without an archive, cues are ignored instead of failing, so Calls keeps its two entries.
  ArchiveSoundCues none(nullptr, output);
  none.PlaySoundCue("WHodsDo", true);
  EXPECT_EQ(output.Calls.size(), 2u);
}

TEST(CardVoice, ResourceNamesOfCardsAndLanguages) {
  struct Case {
    const char* Card;
    int Language;
    const char* Name;
  } cases[] = {
      {"6б", 0, "Bu06VoiceEng"}, {"Вч", 1, "Ch2JVoiceRus"}, {"Кк", 2, "Kr4KVoiceDeu"},
      {"Тп", 0, "Pi5AVoiceEng"}, {"1п", 5, "Pi10VoiceChi"}, {"Дч", 8, "Ch3QVoiceJap"},
      {"9к", 9, "Kr09VoiceKor"}, {"7б", 7, "Bu07VoiceCze"}, {"8п", 6, "Pi08VoiceIta"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VoiceResourceName(*ParseCardUtf8(c.Card), c.Language), c.Name) << c.Card;
  }
  // Each of these must give no name at all rather than one built from bad input.
  EXPECT_FALSE(VoiceResourceName(EmptyCard, 0));
  EXPECT_FALSE(VoiceResourceName(*ParseCardUtf8("Тп"), 10));  // a language past the table
  EXPECT_FALSE(VoiceResourceName(*ParseCardUtf8("Тп"), -1));
  EXPECT_FALSE(VoiceResourceName(CardCode{'5', cp::kSpades}, 0));  // no fives in this game
}

TEST(CardVoice, LooksInTheProgramFolderThenAboveAndIsFalseWithoutTheLibrary) {
  TempFolder root;
  const auto program = root / "Tarnel";
  std::filesystem::create_directory(program);
  NullAudioOutput output;
  // The locator starts at the program folder; the library is also looked for in root, the folder
  // above it.
  CardVoice voice(ResourceLocator{program}, output);
  const CardCode aceOfSpades = *ParseCardUtf8("Тп");

  // With no library in either folder, the card is not spoken and nothing reaches the output.
  EXPECT_FALSE(voice.SpeakCard(aceOfSpades, 0));
  EXPECT_TRUE(output.Calls.empty());

  const Bytes name = EncodeWave(Sine(0.4, 300), 22050);
  ASSERT_TRUE(WriteResourceArchive(root / "QelCVoice3.dll", {{"Pi5AVoiceEng.wav", name}}));
  // The third argument asks the call to wait, which the output records as "wait"; the two-argument
  // calls below do not wait.
  EXPECT_TRUE(voice.SpeakCard(aceOfSpades, 0, true));
  EXPECT_EQ(output.Calls,
            std::vector<std::string>{"wave " + std::to_string(name.size()) + " wait"});
  EXPECT_FALSE(voice.SpeakCard(aceOfSpades, 1));  // no Russian recording

  // The program folder's own library comes first.
  const Bytes own = EncodeWave(Sine(0.2, 300), 22050);
  ASSERT_TRUE(WriteResourceArchive(program / "QelCVoice3.dll", {{"Pi5AVoiceEng.wav", own}}));
  EXPECT_TRUE(voice.SpeakCard(aceOfSpades, 0));
  // The newest entry has the size of own, not of name, so the program folder's library was used
  // although the parent's copy still exists.
  EXPECT_EQ(output.Calls.back(), "wave " + std::to_string(own.size()));

  // A damaged library is as good as none.
  testing::WriteBytes(program / "QelCVoice3.dll", "PK\x03\x04 damaged");
  // With the parent's copy removed, a damaged library in the program folder leaves nothing to fall
  // back on, so SpeakCard must give false.
  std::filesystem::remove(root / "QelCVoice3.dll");
  EXPECT_FALSE(voice.SpeakCard(aceOfSpades, 0));
}

}  // namespace
}  // namespace tarnel
