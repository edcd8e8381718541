/*
 * Holds the radio's logic. StartUp decides availability from the picture library and the station
 * list, then loads the saved state. FillStations and PlayStation turn the list file into entries
 * and a current station. Toggle, the volume methods and StartSavedStation open, adjust or end the
 * single AudioStream. The lists and the state file live in the folder above the data folder, and
 * Close writes the state back only if it was read during this run.
 */
#include "radio/internet_radio.h"

#include "platform/audio_output.h"
#include "platform/file_system.h"

namespace tarnel {
namespace {

// The state file is seven short lines; anything longer is not ours.
constexpr std::size_t kStateFileLimit = 64 * 1024;

}  // namespace

InternetRadio::InternetRadio(FileSystem& files, AudioOutput& output,
                             std::filesystem::path dataFolder, std::filesystem::path currentFolder)
    : files_(files),
      output_(output),
      sharedFolder_(dataFolder.parent_path()),
      currentFolder_(std::move(currentFolder)),
      state_(DefaultRadioState()) {}

InternetRadio::~InternetRadio() = default;

std::filesystem::path InternetRadio::ListFile() const {
  return sharedFolder_ / (fromServer_ ? kServerStationList : kLocalStationList);
}

bool InternetRadio::ListPresent(bool fromServer, const std::string& listAddress,
                                const Download& download) {
  if (fromServer) {
    // Only a list that arrived whole and was stored counts; an older copy on disk does not.
    std::optional<std::string> list = download ? download(listAddress) : std::nullopt;
    return list && files_.ReplaceFile(sharedFolder_ / kServerStationList, *list).Ok();
  }
  return files_.Exists(currentFolder_ / kLocalStationList) ||
         files_.Exists(sharedFolder_ / kLocalStationList);
}

void InternetRadio::StartUp(bool libraryLoads, bool fromServer, const std::string& listAddress,
                            const Download& download) {
  libraryLoads_ = libraryLoads;
  fromServer_ = fromServer;
  // Short-circuit: when the library does not load, ListPresent is never called, so no download is
  // attempted.
  available_ = libraryLoads && ListPresent(fromServer, listAddress, download);
  state_ = DefaultRadioState();
  if (!available_) {
    state_.On = false;
    return;
  }
  const FileRead saved =
      files_.ReadFile(sharedFolder_ / kRadioStateFile, kStateFileLimit, Oversize::kRefuse);
  // A missing or unreadable state file keeps the default that was set just above.
  if (saved.Ok()) state_ = ReadRadioState(saved.Bytes);
  stateRead_ = true;
}

void InternetRadio::ListSourceChanged(bool fromServer, const std::string& listAddress,
                                      const Download& download) {
  const bool wasAvailable = available_;
  fromServer_ = fromServer;
  available_ = libraryLoads_ && ListPresent(fromServer, listAddress, download);
  if (!available_) {
    StopStream();
    state_.On = false;
    entries_.clear();
    selected_ = -1;
  } else if (!wasAvailable && !stateRead_) {
    const FileRead saved =
        files_.ReadFile(sharedFolder_ / kRadioStateFile, kStateFileLimit, Oversize::kRefuse);
    state_ = saved.Ok() ? ReadRadioState(saved.Bytes) : DefaultRadioState();
    state_.On = false;
    stateRead_ = true;
  }
}

std::vector<StationLine> InternetRadio::ReadList() {
  const FileRead list = files_.ReadFile(ListFile(), kStationListLimit, Oversize::kKeepStart);
  if (!list.Ok()) return {};
  return ParseStationList(list.Bytes);
}

void InternetRadio::FillStations(int filter) {
  entries_ = FilterStations(ReadList(), filter);
  selected_ = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Name == state_.Name) {
      selected_ = static_cast<int>(i);
      return;
    }
  // No entry carries the current station's name, so the first one is played. With an empty list,
  // PlayStation(0) finds index 0 out of range and sets selected_ back to -1.
  selected_ = 0;
  PlayStation(0);
}

void InternetRadio::ChooseFilter(int filter) {
  if (filter < 0 || filter > kRadioFilters) return;
  state_.Filter = filter;
  FillStations(filter);
}

void InternetRadio::PlayStation(int entry) {
  StopStream();
  if (entry < 0 || entry >= static_cast<int>(entries_.size())) {
    // Nothing to choose from: nothing plays.
    state_.Logo = kNoLogo;
    selected_ = -1;
    return;
  }
  selected_ = entry;
  state_.Logo = kNoLogo;
  // The list is read again to find the full line by identifier. If none matches, the previous
  // name, country and address stay, but the logo is left cleared.
  const std::vector<StationLine> stations = ReadList();
  if (const StationLine* s = FindStation(stations, entries_[entry].Identifier)) {
    state_.Name = s->Name;
    state_.Country = s->Country;
    state_.Address = s->Address;
    state_.Logo = s->Logo;
  }
  if (state_.On) Start();
}

void InternetRadio::Start() {
  stream_ = output_.OpenStream(state_.Address);
  // Volume is kept as 0 to 100 and the stream takes a fraction, so 70 becomes 0.7.
  stream_->SetVolume(state_.Volume / 100.0);
  stream_->Play();
}

void InternetRadio::StopStream() {
  if (!stream_) return;
  stream_->Stop();
  stream_.reset();
}

void InternetRadio::Toggle() {
  if (!available_) return;
  state_.On = !state_.On;
  if (state_.On)
    Start();
  else
    StopStream();
}

bool InternetRadio::StartSavedStation() {
  // An open stream means the station is already playing; refusing here keeps it to a single
  // stream.
  if (!available_ || !state_.On || stream_) return false;
  Start();
  return true;
}

void InternetRadio::VolumeUp() {
  // Qualified so that the free step function is called and not this member again.
  state_.Volume = tarnel::VolumeUp(state_.Volume);
  if (stream_) stream_->SetVolume(state_.Volume / 100.0);
}

void InternetRadio::VolumeDown() {
  state_.Volume = tarnel::VolumeDown(state_.Volume);
  if (stream_) stream_->SetVolume(state_.Volume / 100.0);
}

bool InternetRadio::Close() {
  StopStream();
  // Without the radio this run had only the default in mind: the saved station stays.
  if (!stateRead_) return true;
  return files_.ReplaceFile(sharedFolder_ / kRadioStateFile, RadioStateText(state_)).Ok();
}

}  // namespace tarnel
