// A throw-away program folder with the program's own pictures and two club files, and the
// application object the window tests need.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_table.h"
#include "app/t_form1.h"
#include "build_folders.h"
#include "offscreen_app.h"
#include "records/club_file.h"
#include "ui/painting/picture_box.h"
#include "temp_folder.h"

namespace tarnel::testing {

inline QApplication& App() { return OffscreenApp(); }

class ProgramFolder {
 public:
  // `inner`: the program folder is a folder of that name inside the throw-away one, so that its
  // parent (where the online user file lies) belongs to this test alone.
  explicit ProgramFolder(const std::string& inner = {}) {
    root_ = MakeTempFolder("tarnel-app");
    path_ = inner.empty() ? root_ : root_ / inner;
    std::filesystem::create_directories(path_);
    std::filesystem::copy_file(build::ProgramFolder() / "Tarnel.res",
                               path_ / "Tarnel.res");
    Write("Tarnel.clb", NewClubFile("001"));
    Write("Tarnel.net", NewClubFile("001"));
  }
  ~ProgramFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

  // A club file with these members in slots 1.. (name, password, games, score), sorted as
  // stored, with its checksum.
  struct Member {
    std::string Name;
    std::string Password;
    long long Games = 0;
    long long Score = 0;
    double Rating = 0;
  };
  void WriteClub(const std::string& name, const std::vector<Member>& members) const {
    ClubLines lines = ParseClubFile(NewClubFile("001")).Lines;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const Member& m = members[i];
      std::string padded = m.Name;
      padded.resize(kNameLength, ' ');
      lines[i] = BuildMemberLine(padded, m.Rating, m.Games, m.Score, EncodePassword(m.Password));
    }
    UpdateClubChecksum(lines);
    Write(name, SerializeClubFile(lines));
  }

 private:
  std::filesystem::path root_, path_;
};

// What a window test starts TForm1 with: this folder, the recording message box and cues, the
// files and a full-HD screen. Each test adds the hooks it watches.
inline ProgramServices TestServices(const ProgramFolder& folder, UserMessages& messages,
                                    SoundCues& cues, FileSystem& files) {
  ProgramServices services;
  services.ProgramFolder = folder.path();
  services.Messages = &messages;
  services.Cues = &cues;
  services.Files = &files;
  services.Screen = QRect(0, 0, 1920, 1080);
  return services;
}

// Runs what is already queued (posted events, timers that are due) without waiting for time to
// pass: a test that needs a later step waits for its condition instead.
inline void Spin() { QCoreApplication::processEvents(); }

// Plays the running game as a user would (legal cards by clicks, the round button, the computer
// on the main tick) until `stop` holds before a step or the game is over; the number of clicks
// on cards. `seat1Waits` counts seat 1's turns whose first tick brought no card.
inline int PlayUntil(TForm1& form, const std::function<bool()>& stop, int* seat1Waits = nullptr) {
  GameTable& table = form.Table();
  const TTableState& state = table.State();
  int clicks = 0;
  for (int guard = 0; guard < 5000 && !state.GameOver && !stop(); ++guard) {
    if (table.Button7()->isEnabled()) {
      QTest::mouseClick(table.Button7(), Qt::LeftButton);
    } else if (state.TurnState == kTurnSeat1) {
      form.Timer1Timer();  // the computer moves on the main tick
      // The expert thinks off the UI thread: a later tick of the running timer plays its card.
      if (state.TurnState == kTurnSeat1) {
        if (seat1Waits) ++*seat1Waits;
        if (!QTest::qWaitFor([&] { return state.TurnState != kTurnSeat1; }, 120000)) {
          ADD_FAILURE() << "seat 1 never moved";
          return clicks;
        }
      }
    } else if (state.TurnState == kTurnSeat2) {
      PictureBox* hand = table.HandBox(kSeatMe);
      const std::vector<int> xs = HandPositions(hand->width(), state.CardCount[kSeatMe],
                                                form.Pictures().Size().CardWidth);
      int p = 1;
      while (p <= state.CardCount[kSeatMe] && !table.Driver().CanPlayAt(p)) ++p;
      EXPECT_LE(p, state.CardCount[kSeatMe]) << "no legal card";
      if (p > state.CardCount[kSeatMe]) return clicks;
      const int x = xs[p - 1] + (p < state.CardCount[kSeatMe] ? 2 : 30);
      QTest::mouseClick(hand, Qt::LeftButton, {}, QPoint(x, 20));
      ++clicks;
    } else {
      ADD_FAILURE() << "stuck in TurnState " << int(state.TurnState);
      return clicks;
    }
  }
  return clicks;
}

}  // namespace tarnel::testing
