// tarnel-artwork OUTPUT [--flags TABLE [FLAG-PICTURE-FOLDER]]: draws the program's own pictures,
// cues and menu song into one resource library, with the country flags the table names.
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <string_view>

#include "art.h"

int main(int argc, char** argv) {
  const bool flags = argc >= 4 && std::string_view(argv[2]) == "--flags";
  if (argc != 2 && !(flags && argc <= 5)) {
    std::fprintf(stderr, "usage: tarnel-artwork OUTPUT-ARCHIVE [--flags TABLE [FOLDER]]\n");
    return 2;
  }
  // Pictures are drawn without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  tarnel::art::Sink sink;
  tarnel::art::AddCards(sink);
  tarnel::art::AddTable(sink);
  tarnel::art::AddDialogs(sink);
  tarnel::art::AddAnimations(sink);
  tarnel::art::AddPeriphery(sink);
  tarnel::art::AddSounds(sink);
  tarnel::art::AddAccount(sink);
  tarnel::art::AddProfile(sink);
  tarnel::art::AddMusicPlayer(sink);
  tarnel::art::AddWorld(sink);
  std::string error;
  if (flags && !tarnel::art::AddCountryFlags(sink, argv[3], argc == 5 ? argv[4] : "", error)) {
    std::fprintf(stderr, "artwork: %s\n", error.c_str());
    return 1;
  }
  if (!tarnel::WriteResourceArchive(argv[1], sink.Entries())) {
    std::fprintf(stderr, "artwork: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
