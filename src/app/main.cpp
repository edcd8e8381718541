// Program entry: the application, the fonts it was designed with, the sound and the one window.
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "app/menu_music.h"
#include "app/radio_seat.h"
#include "app/t_form1.h"
#include "club/club_addresses.h"
#include "platform/audio_output.h"
#include "platform/card_voice.h"
#include "platform/file_system.h"
#include "platform/program_folders.h"
#include "platform/resource_library.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/program_fonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarnel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tarnel"));
  tarnel::MapProgramFonts();

  tarnel::PosixFileSystem files;
  tarnel::MessageBoxes messages;
  tarnel::ProgramServices services;
  // An installed program folder is read-only: what the program writes then goes to the user's
  // data folder, decided once here.
  const char* home = std::getenv("HOME");
  if (!home)
    if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
  const tarnel::ProgramFolders folders =
      tarnel::FindProgramFolders(tarnel::ExecutableFolder(), std::getenv("XDG_DATA_HOME"), home);
  services.ProgramFolder = folders.Program;
  services.DataFolder = folders.Data;
  // The null output when no sound device plays: the program runs the same, silently. OpenAL,
  // which GStreamer probes among its sinks, would otherwise complain on stderr about the missing
  // device.
  if (!qEnvironmentVariableIsSet("ALSOFT_LOGLEVEL")) qputenv("ALSOFT_LOGLEVEL", "0");
  const auto audio = tarnel::OpenAudioOutput();
  tarnel::ArchiveSoundCues cues(
      tarnel::ResourceLocator{folders.Program, folders.Data}.OpenLibrary(""), *audio);
  tarnel::CardVoice voice(tarnel::ResourceLocator{folders.Program, folders.Data}, *audio);
  services.Voice = &voice;
  services.Messages = &messages;
  services.Cues = &cues;
  services.Files = &files;
  services.RunDialog = tarnel::ExecDialog;
  services.ClubServer = tarnel::BuiltInClubServer();

  tarnel::TForm1 form1(services);
  tarnel::MenuMusic music(form1, *audio, tarnel::MenuMusic::UserTemporaryFolder());
  tarnel::RadioSeat radio(form1, *audio);
  form1.show();
  // TARNEL_QUIT_AFTER_START: the package's test starts the installed program and needs it to
  // end by itself, closing the window the way the user does once start-up is over.
  if (qEnvironmentVariableIsSet("TARNEL_QUIT_AFTER_START"))
    QTimer::singleShot(0, &form1, [&form1] { form1.close(); });
  const int status = application.exec();
  return form1.ExitStatus() != 0 ? form1.ExitStatus() : status;
}
