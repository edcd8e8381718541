/*
 * Drives the web music player over one AudioOutput stream. StartUp fills pl_ from the playlist and
 * opens a random track. Toggle, Next and VolumeClick answer the buttons, Tick moves on from a
 * finished track, and Close stops everything. stream_ is replaced on each Open, and pl_.N, which
 * is 1-based, selects element N - 1 of the three track vectors.
 */
#include "radio/web_music.h"

#include "core/random_source.h"
#include "platform/audio_output.h"

namespace tarnel {

WebMusic::WebMusic(AudioOutput& output, RandomSource& random) : output_(output), random_(random) {}

WebMusic::~WebMusic() = default;

void WebMusic::StartUp(const std::optional<std::string>& playlist,
                       const std::string& musicAddress) {
  // Clearing first means a second StartUp drops the previous tracks and stream.
  pl_ = TMyMediaPL{};
  stream_.reset();
  if (!playlist) return;
  for (MusicTrack& t : ParsePlaylist(*playlist, musicAddress)) {
    pl_.URL.push_back(std::move(t.Url));
    pl_.Songs.push_back(std::move(t.Song));
    pl_.Artists.push_back(std::move(t.Artist));
  }
  pl_.Max = static_cast<int>(pl_.URL.size());
  // The player is available only with more than kFewestTracksHidden tracks. Otherwise nothing is
  // opened and every button handler returns early.
  pl_.Create = pl_.Max > kFewestTracksHidden;
  if (!pl_.Create) return;
  pl_.N = random_.Uniform(1, pl_.Max);
  Open();
}

void WebMusic::Open() {
  stream_ = output_.OpenStream(pl_.URL[pl_.N - 1]);
  // The volume runs from 0 to 100 and is scaled to 0 to 1: 50 gives 0.5.
  stream_->SetVolume(pl_.Volume / 100.0);
}

void WebMusic::Toggle() {
  if (!pl_.Create || !stream_) return;
  if (pl_.Play) {
    stream_->Stop();
    pl_.Play = false;
  } else if (stream_->Ended()) {
    // Nothing is left of this track to play on from.
    Next();
  } else {
    stream_->Play();
    pl_.Play = true;
  }
}

void WebMusic::Next() {
  if (!pl_.Create) return;
  if (stream_) stream_->Stop();
  pl_.N = random_.Uniform(1, pl_.Max);
  Open();
  stream_->Play();
  pl_.Play = true;
}

void WebMusic::VolumeClick(int x) {
  pl_.Volume = static_cast<std::uint8_t>(MusicVolumeAfterClick(pl_.Volume, x));
  if (stream_) stream_->SetVolume(pl_.Volume / 100.0);
}

void WebMusic::Tick() {
  if (!pl_.Play || !stream_ || !stream_->Ended()) return;
  // A track that ends normally resets the count, so only consecutive failures can reach the limit.
  failedInSuccession_ = stream_->Failed() ? failedInSuccession_ + 1 : 0;
  if (failedInSuccession_ >= kFailedTracksInSuccession) {
    // The club serves no track now: the player pauses until the user asks again.
    failedInSuccession_ = 0;
    stream_->Stop();
    pl_.Play = false;
    return;
  }
  Next();
}

void WebMusic::Close() {
  if (stream_) stream_->Stop();
  stream_.reset();
  pl_.Play = false;
}

std::string WebMusic::TrackCaption() const {
  if (pl_.N < 1 || pl_.N > pl_.Max) return {};
  // N is 1-based, so track N lives at index N - 1.
  return pl_.Artists[pl_.N - 1] + "  :  " + pl_.Songs[pl_.N - 1];
}

}  // namespace tarnel
