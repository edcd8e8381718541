// The internet radio without its windows: whether it is available, the station list a filter
// shows, the station playing, on or off, the volume, and the state kept in "QelRadio.ini". One
// stream at a time; switching stations ends the old stream and opens a new one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "radio/radio_state.h"
#include "radio/station_list.h"

namespace tarnel {

class AudioOutput;
class AudioStream;
class FileSystem;

// The radio's pictures: on/off, the eleven volume pictures, the frame and the station logos.
inline constexpr const char* kRadioLibrary = "QelRadio02.dll";

class InternetRadio {
 public:
  // A download of the station list: its bytes, or nothing on any failure.
  using Download = std::function<std::optional<std::string>(const std::string& address)>;

  // `dataFolder` is where the program writes (the program folder when it may be written); the
  // station lists and the state file lie in the folder above it. `currentFolder` is where a
  // local list is also looked for.
  InternetRadio(FileSystem& files, AudioOutput& output, std::filesystem::path dataFolder,
                std::filesystem::path currentFolder);
  ~InternetRadio();
  InternetRadio(const InternetRadio&) = delete;
  InternetRadio& operator=(const InternetRadio&) = delete;

  // RadioStartUp, once: available when the picture library loads and the list is there (the
  // local one) or was downloaded now into "QelRadio.ser" (the server's). Then the state is the
  // default read over by "QelRadio.ini"; unavailable, the radio is off.
  void StartUp(bool libraryLoads, bool fromServer, const std::string& listAddress,
               const Download& download);
  // The list's source was switched in the options: the list is fetched or looked for again.
  // The station and volume stay; a radio that is no longer available stops.
  void ListSourceChanged(bool fromServer, const std::string& listAddress, const Download& download);

  bool Available() const { return available_; }
  const RadioState& State() const { return state_; }
  // The list in use now: "QelRadio.ser" or "QelRadio.rad" in the folder above the program's.
  std::filesystem::path ListFile() const;

  // FillStations: the entries of the filter, the current station's entry selected; when no entry
  // bears its name the first is selected and played (PlayStation).
  void FillStations(int filter);
  const std::vector<StationEntry>& Entries() const { return entries_; }
  // -1 when the list is empty.
  int Selected() const { return selected_; }
  // The filter list's choice: kept and the stations filled for it.
  void ChooseFilter(int filter);
  // PlayStation: the entry's station (the last line of its identifier) becomes the current one
  // and plays if the radio is on. An entry out of range stops the radio and plays nothing.
  void PlayStation(int entry);
  // RadioToggle.
  void Toggle();
  // Leaving the title: a radio saved as on starts playing. True when it does.
  bool StartSavedStation();
  void VolumeUp();
  void VolumeDown();
  // True while the radio is on and a stream is open.
  bool Playing() const { return stream_ != nullptr; }
  // The open stream (nullptr when off).
  AudioStream* Stream() { return stream_.get(); }

  // The end of the run: the stream ends and the state is written to "QelRadio.ini" (whole, or not
  // at all). A run without the radio leaves the file as it was. False when the write failed.
  bool Close();

 private:
  void Start();
  void StopStream();
  bool ListPresent(bool fromServer, const std::string& listAddress, const Download& download);
  std::vector<StationLine> ReadList();

  FileSystem& files_;
  AudioOutput& output_;
  std::filesystem::path sharedFolder_;
  std::filesystem::path currentFolder_;
  bool libraryLoads_ = false;
  bool fromServer_ = true;
  bool available_ = false;
  bool stateRead_ = false;
  RadioState state_;
  std::vector<StationEntry> entries_;
  int selected_ = -1;
  std::unique_ptr<AudioStream> stream_;
};

}  // namespace tarnel
