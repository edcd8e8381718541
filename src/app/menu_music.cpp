/*
 * Plays the menu music: the MIDI song from the program's resource library is written to a file in
 * the user's temporary folder, then started and stopped through the audio output as the main
 * window's signals arrive. The constructor connects the window's signals. StartUp, on the window's
 * late start-up, writes the file and only then starts a one-second timer whose ticks bring
 * playback back in line with the screen and the music setting through Timer2Step. fileReady_ gates
 * every Play, so nothing plays if the file could not be written.
 */
#include "app/menu_music.h"

#include <QStandardPaths>

#include "app/t_form1.h"
#include "core/game_number.h"
#include "platform/audio_output.h"
#include "platform/file_system.h"
#include "ui/messages/user_messages.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {

std::string MusicFileName() {
  // The name carries the game number: with kGameNumber 3 it would be "temp3_25.mid".
  return "temp" + std::to_string(kGameNumber) + "_25.mid";
}

// Music off stops a playing song and otherwise does nothing. Music on starts the song only when
// the title or menu shows and nothing plays: (true, true, false) gives Start, while (false, true,
// true) gives Nothing, so a song already playing during a game is left alone.
MusicStep Timer2Step(bool titleOrMenuShowing, bool musicOn, bool musicPlaying) {
  if (!musicOn) return musicPlaying ? MusicStep::Stop : MusicStep::Nothing;
  if (titleOrMenuShowing && !musicPlaying) return MusicStep::Start;
  return MusicStep::Nothing;
}

std::filesystem::path MenuMusic::UserTemporaryFolder() {
  // The runtime folder comes first; when Qt reports an empty location for it, the temporary folder
  // is used instead.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  return folder.toStdString();
}

MenuMusic::MenuMusic(TForm1& form, AudioOutput& output, std::filesystem::path temporaryFolder)
    : form_(form), output_(output), file_(std::move(temporaryFolder) / MusicFileName()) {
  timer2_.setInterval(1000);
  connect(&timer2_, &QTimer::timeout, this, &MenuMusic::Timer2Timer);
  connect(&form_, &TForm1::LateStartUpDone, this, &MenuMusic::StartUp);
  connect(&form_, &TForm1::NewGameRequested, this, &MenuMusic::GameStarts);
  connect(&form_, &TForm1::MenuReturned, this, &MenuMusic::MenuReturns);
  connect(&form_, &TForm1::Closing, this, &MenuMusic::Close);
  connect(&form_, &TForm1::MusicOptionSwitched, this, &MenuMusic::MusicSwitched);
  form_.TemporaryMusicFile = file_;
}

MenuMusic::~MenuMusic() {
  // Stops whatever music the output plays when this object goes, whether or not Close ran.
  output_.StopMusic();
}

bool MenuMusic::WriteSongFile() {
  const ProgramServices& services = form_.Services();
  // The song is read only from the program folder's library, not the data folder; a missing
  // library or "MidiSong" resource makes the write fail.
  const auto archive = ResourceLocator{services.ProgramFolder}.OpenLibrary("");
  const auto song = archive ? archive->Read("MidiSong", ResourceKind::Midi) : std::nullopt;
  if (!song) return false;
  FileSystem& files = *services.Files;
  // A file of that name is kept only when it is this song: one left by an older build, or a
  // damaged one, would otherwise play in its place for good.
  if (files.Exists(file_)) {
    // The limit is one byte past the song's size, so a longer file cannot pass the size check
    // below.
    const FileRead old = files.ReadFile(file_, song->size() + 1, Oversize::kRefuse);
    if (old.Ok() && old.Bytes.size() == song->size() &&
        std::equal(old.Bytes.begin(), old.Bytes.end(), song->begin()))
      return true;
  }
  // Otherwise the file is written anew, and the result is whether that write succeeded.
  return files
      .ReplaceFile(file_,
                   std::string_view(reinterpret_cast<const char*>(song->data()), song->size()))
      .Ok();
}

void MenuMusic::StartUp() {
  // The file is written once per start-up. On failure the user is told and the timer never starts;
  // later calls to Play from MenuReturns or MusicSwitched then do nothing.
  fileReady_ = WriteSongFile();
  if (!fileReady_) {
    form_.Services().Messages->Inform(
        &form_, QWord(rows::kCantCreateMusicFile, form_.Session().settings.LanguageIndex));
    return;
  }
  // Starts at once when the setting is on, without waiting for the first tick.
  if (form_.Session().settings.MusicOn) Play();
  timer2_.start();
}

void MenuMusic::Play() {
  if (fileReady_) output_.PlayMusic(file_);
}

void MenuMusic::Timer2Timer() {
  // Any screen but the game counts as title or menu.
  switch (Timer2Step(!form_.Session().screen.GameActive(), form_.Session().settings.MusicOn,
                     output_.MusicPlaying())) {
    case MusicStep::Start:
      Play();
      break;
    case MusicStep::Stop:
      output_.StopMusic();
      break;
    case MusicStep::Nothing:
      break;
  }
}

void MenuMusic::GameStarts() {
  // The timer does not bring the music back during the game, since Timer2Step only starts it while
  // no game is active.
  output_.StopMusic();
}

void MenuMusic::MenuReturns() {
  // Back at the menu, the music restarts without waiting for the next tick.
  if (form_.Session().settings.MusicOn && !output_.MusicPlaying()) Play();
}

void MenuMusic::MusicSwitched() {
  if (!form_.Session().settings.MusicOn) {
    output_.StopMusic();
  } else if (!form_.Session().screen.GameActive() && !output_.MusicPlaying()) {
    Play();
  }
}

void MenuMusic::Close() {
  // The timer stops first, so no tick can restart the music after it is stopped.
  timer2_.stop();
  output_.StopMusic();
}

}  // namespace tarnel
