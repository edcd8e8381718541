// tarnel-radio-art library OUTPUT [FLAG-PICTURE-FOLDER]: draws the radio picture library.
// tarnel-radio-art stations STATION-BASE OUTPUT: writes the club's station list.
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "radio_art.h"

int main(int argc, char** argv) {
  // The first argument picks the mode; with no argument it is empty and falls through to the usage
  // message.
  const std::string_view what = argc > 1 ? argv[1] : "";
  // The station list needs no painting, so it is written before any Qt application exists; it
  // takes exactly two operands, the base and then the output.
  if (what == "stations" && argc == 4) {
    const std::string text = tarnel::radio_art::StationListText(argv[2]);
    if (!tarnel::RealFileSystem().ReplaceFile(argv[3], text).Ok()) {
      std::fprintf(stderr, "radio-art: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  // Library mode takes an output and an optional flag folder; anything else prints usage and exits
  // with 2, while a failed write exits with 1.
  if (what != "library" || argc < 3 || argc > 4) {
    std::fprintf(stderr,
                 "usage: tarnel-radio-art library OUTPUT [FLAG-FOLDER]\n"
                 "       tarnel-radio-art stations STATION-BASE OUTPUT\n");
    return 2;
  }
  // Set before QGuiApplication is constructed, so painting and fonts work without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  tarnel::art::Sink sink;
  // Without a folder an empty path is passed, and every flag becomes the drawn neutral flag.
  tarnel::radio_art::AddRadioPictures(sink, argc == 4 ? argv[3] : "");
  if (!tarnel::WriteResourceArchive(argv[2], sink.Entries())) {
    std::fprintf(stderr, "radio-art: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
