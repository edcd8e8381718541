/*
 * Tests how PictureLoader picks card faces, backs, suit symbols and table backgrounds from
 * resource libraries, how it falls back to built-in pictures, and how it rewrites the caller's
 * PictureChoice. A Fixture collects synthetic pictures per library and writes each library as an
 * archive into the program folder or its parent. Every picture is one flat colour derived from its
 * library and name, so a pixel read back from the loader tells which resource it came from.
 * RecordingHost keeps each attention message and counts purple switches. Each test follows the
 * same order: fill the fixture, write it, build a loader over the choice and host, set the
 * geometry, then load.
 */
#include "ui/pictures/picture_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/picture_codecs.h"
#include "temp_folder.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// Every fixture picture is one flat colour derived from its name and library, so a test can
// tell which resource of which library ended up where.
std::uint32_t ColourOf(const std::string& library, const std::string& name) {
  // Hashes library + "/" + name byte by byte (xor, then multiply) and takes the low three bytes of
  // the hash as red, green and blue, so the same picture name in two libraries normally gets two
  // different colours.
  std::uint32_t h = 2166136261u;
  for (char c : library + "/" + name)
    h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return Rgb(h & 0xFF, (h >> 8) & 0xFF, (h >> 16) & 0xFF);
}

class Fixture {
 public:
  // root_ is declared before program_, so the temporary folder exists when program_ is built from
  // it and the Tarnel folder is created inside it.
  Fixture() : program_(root_ / "Tarnel") { fs::create_directory(program_); }
  const fs::path& Program() const { return program_; }
  const fs::path& Root() const { return root_.path(); }

  // A name already present in that library is ignored, so the size given first wins.
  void Png(const std::string& library, const std::string& name, int w, int h) {
    for (const auto& e : entries_[library])
      if (e.FileName == name + ".png") return;  // suit symbols serve both size classes
    Picture p(w, h, ColourOf(library, name), ColourType::Rgb);
    entries_[library].push_back({name + ".png", EncodePng(p)});
  }
  // Changes only an entry already added; an unknown name adds nothing.
  void Replace(const std::string& library, const std::string& name, const Picture& p) {
    for (auto& e : entries_[library])
      if (e.FileName == name + ".png") e.Data = EncodePng(p);
  }
  void Jpeg(const std::string& library, const std::string& name, int w, int h) {
    Picture p(w, h, ColourOf(library, name), ColourType::Rgb);
    // Even at quality 100, JPEG leaves rounding in the colours, which is why the background tests
    // compare with a tolerance.
    entries_[library].push_back({name + ".jpg", EncodeJpeg(p, 100)});
  }
  // Faces, suit symbols of one design in one size class.
  void Design(const std::string& library, int design, int sizeClass) {
    bool small = sizeClass == kSmallPictures;
    // Large faces are full width or narrow depending on the design, while small faces have one
    // size.
    int w = small ? kSmallFaceWidth : FullWidthFaces(design) ? kLargeFaceWidth : kNarrowFaceWidth;
    int h = small ? kSmallFaceHeight : kLargeFaceHeight;
    for (int i = 0; i < 36; ++i)
      Png(library, FaceName(i, design, sizeClass), w, h);
    for (int s = 0; s < 4; ++s) {
      Png(library, SuitSymbolName(s, design, false), 20, 20);
      Png(library, SuitSymbolName(s, design, true), 40, 40);
    }
  }
  void Backs(const std::string& library, int set, int sizeClass, bool fullWidth) {
    bool small = sizeClass == kSmallPictures;
    int w = small ? kSmallFaceWidth : fullWidth ? kLargeFaceWidth : kNarrowFaceWidth;
    int h = small ? kSmallFaceHeight : kLargeFaceHeight;
    // Each back is stored upright at w x h and sideways at h x w.
    for (int b = 1; b <= BacksInSet(set); ++b) {
      Png(library, BackName(b, set, sizeClass, fullWidth, false), w, h);
      Png(library, BackName(b, set, sizeClass, fullWidth, true), h, w);
    }
  }
  // The program's own pictures: design 0, back set 0 in both sizes, the built-in background.
  void Builtin() {
    Design("", 0, kSmallPictures);
    Design("", 0, kLargePictures);
    Backs("", 0, kSmallPictures, true);
    Backs("", 0, kLargePictures, true);
    Backs("", 0, kLargePictures, false);
    Jpeg("", "FonG", 76, 50);
    Jpeg("", "FonGB", 152, 100);
  }
  // Writes each collected library into folder, with an empty name meaning the built-in library,
  // and then forgets them all. A later Write to another folder therefore holds only the pictures
  // added since.
  void Write(const fs::path& folder) {
    for (auto& [library, entries] : entries_) {
      std::string file = library.empty() ? kBuiltinLibrary : library;
      ASSERT_TRUE(WriteResourceArchive(folder / file, entries));
    }
    entries_.clear();
  }

 private:
  testing::TempFolder root_{"tarnel-pictures"};
  fs::path program_;
  std::map<std::string, std::vector<ArchiveEntry>> entries_;
};

class RecordingHost : public PictureHost {
 public:
  void ShowAttention(const std::string& line1, const std::string& line2,
                     const std::string& link) override {
    // Joined as line1|line2|link so that a whole message compares as one string.
    Shown.push_back(line1 + "|" + line2 + "|" + link);
  }
  void SwitchOffPurpleDesigns() override { ++PurpleOff; }
  std::vector<std::string> Shown;
  int PurpleOff = 0;
};

TableGeometry Small() {
  return {1.0, true, 760, 500};
}
TableGeometry Large() {
  return {2.0, false, 1520, 1000};
}

std::uint32_t Centre(const Picture& p) {
  return p.At(p.Width / 2, p.Height / 2);
}
std::uint32_t Corner(const Picture& p) {
  return p.At(1, 1);
}

// Faces are indexed as rank * 4 + suit over 36 cards: 6*4+3 = 27, 0, and 8*4+2 = 34.
constexpr int kQueenOfSpades = 6 * 4 + 3, kSixOfHearts = 0, kAceOfClubs = 8 * 4 + 2;

TEST(LoadCardFaces, BuiltInDesignInTheSmallWindowIsDrawnAsStored) {
  Fixture f;
  f.Builtin();
  f.Write(f.Program());
  PictureChoice choice;
  RecordingHost host;
  PictureLoader loader({f.Program()}, choice, host);
  loader.SetGeometry(Small());
  ASSERT_TRUE(loader.LoadCardFaces());
  const Picture& queen = loader.Face(kQueenOfSpades);
  ASSERT_EQ(queen.Width, kSmallFaceWidth);
  ASSERT_EQ(queen.Height, kSmallFaceHeight);
  // Centre and corner both carry the stored colour: the built-in design in the small window is
  // used unaltered.
  EXPECT_EQ(Centre(queen), ColourOf("", "Pi3Q"));
  EXPECT_EQ(Corner(queen), ColourOf("", "Pi3Q"));
  EXPECT_EQ(loader.Pictures().SmallSuits[3].At(5, 5), ColourOf("", "Piki"));
  EXPECT_EQ(loader.Pictures().LargeSuits[0].At(5, 5), ColourOf("", "CherB"));
  // Back set 0 holds seven backs, and the sideways ones have width and height swapped.
  ASSERT_EQ(loader.Pictures().SmallBacks.size(), 7u);
  EXPECT_EQ(loader.Pictures().SmallBacksSideways[0].Width, kSmallFaceHeight);
  EXPECT_EQ(Corner(loader.Pictures().SmallBacksSideways[6]), ColourOf("", "Ob07SuR"));
  EXPECT_TRUE(host.Shown.empty());
}

TEST(LoadCardFaces, LibraryDesignsGetTheirEllipseRestoredAndMixTheirCodes) {
  Fixture f;
  f.Builtin();
  f.Design("QelCards06A.dll", 6, kLargePictures);
  // Design 6's number cards come from the "Mod" pictures of design 2.
  f.Write(f.Program());
  // After a successful load the loader must leave CardDesign at 6.
  PictureChoice choice{.CardDesign = 6};
  RecordingHost host;
  PictureLoader loader({f.Program()}, choice, host);
  loader.SetGeometry(Large());
  ASSERT_TRUE(loader.LoadCardFaces());
  EXPECT_EQ(choice.CardDesign, 6);
  const Picture& six = loader.Face(kSixOfHearts);
  const Picture& ace = loader.Face(kAceOfClubs);
  ASSERT_EQ(six.Width, kLargeFaceWidth);
  EXPECT_EQ(Corner(six), ColourOf("QelCards06A.dll", "Ch06ModB"));
  // The corner keeps the stored colour while the centre comes back with its RGB inverted; the
  // expectations use this to tell which pixels lie inside the ellipse.
  EXPECT_EQ(Centre(six), ColourOf("QelCards06A.dll", "Ch06ModB") ^ 0xFFFFFF);
  EXPECT_EQ(Corner(ace), ColourOf("QelCards06A.dll", "Kr5ACorB"));
  EXPECT_EQ(Centre(ace), ColourOf("QelCards06A.dll", "Kr5ACorB") ^ 0xFFFFFF);
  // The edge of the ellipse box: 10 pixels in, a pixel just inside the top is inverted only
  // in the middle of the width.
  EXPECT_EQ(six.At(73, 10), ColourOf("QelCards06A.dll", "Ch06ModB") ^ 0xFFFFFF);
  EXPECT_EQ(six.At(12, 10), ColourOf("QelCards06A.dll", "Ch06ModB"));
  EXPECT_EQ(six.At(73, 9), ColourOf("QelCards06A.dll", "Ch06ModB"));
  // Full-width faces keep the built-in backs.
  EXPECT_EQ(Corner(loader.Pictures().LargeBacks[0]), ColourOf("", "Ob01MoB"));
}

TEST(LoadCardFaces, DesignsNineAndFortyShareNamesButNotLibraries) {
  Fixture f;
  f.Builtin();
  f.Design("QelCards06A.dll", 9, kSmallPictures);
  f.Design("QelCards06C.dll", 40, kSmallPictures);
  f.Write(f.Program());
  RecordingHost host;
  // The same face name must resolve to each design's own library, so the corner colour differs by
  // library.
  for (auto [design, library] : {std::pair{9, "QelCards06A.dll"}, {40, "QelCards06C.dll"}}) {
    PictureChoice choice{.CardDesign = design};
    PictureLoader loader({f.Program()}, choice, host);
    loader.SetGeometry(Small());
    ASSERT_TRUE(loader.LoadCardFaces());
    EXPECT_EQ(Corner(loader.Face(kQueenOfSpades)), ColourOf(library, "Pi3QFra")) << design;
  }
}

TEST(LoadCardFaces, NarrowDesignsTakeTheNarrowBacks) {
  Fixture f;
  f.Builtin();
  f.Design("QelCards06A.dll", 29, kLargePictures);
  f.Backs("QelCards06B.dll", 0, kLargePictures, false);
  f.Write(f.Program());
  PictureChoice choice{.CardDesign = 29};
  RecordingHost host;
  PictureLoader loader({f.Program()}, choice, host);
  loader.SetGeometry(Large());
  ASSERT_TRUE(loader.LoadCardFaces());
  // Design 29 has narrow faces, so the card size becomes 126x198 and the backs come from the
  // narrow set in QelCards06B.dll.
  EXPECT_FALSE(loader.FullWidth());
  EXPECT_EQ(loader.Size(), (CardSize{126, 198, kLargePictures}));
  EXPECT_EQ(loader.Face(kSixOfHearts).Width, kNarrowFaceWidth);
  EXPECT_EQ(Corner(loader.Pictures().LargeBacks[2]), ColourOf("QelCards06B.dll", "Ob03WeU"));
  EXPECT_EQ(Corner(loader.Pictures().LargeBacksSideways[2]),
            ColourOf("QelCards06B.dll", "Ob03WeRU"));
}

TEST(Fallbacks, EveryMissingOrDamagedLibraryFallsBackToTheBuiltInChoice) {
  Fixture f;
  f.Builtin();
  f.Design("QelCards06A.dll", 29, kLargePictures);  // narrow; its backs need 06B
  f.Write(f.Program());
  // A damaged library counts as missing.
  std::ofstream(f.Program() / "QelCards06C.dll") << "MZ this is no archive";

  struct Case {
    const char* What;
    PictureChoice Choice;
    TableGeometry Geometry;
    PictureChoice Expected;
    const char* Shown;
  };
  // Each case asks for something that cannot be met because its library is missing or damaged. The
  // loader must return false, reset the choice to design 0 and back set 0, report exactly one
  // missing file, and still fill in the built-in faces and back for the window's size class.
  const Case cases[] = {
      {"faces, library missing",
       {.CardDesign = 33, .BackSet = 0},
       Small(),
       {.CardDesign = 0, .BackSet = 0},
       "Can`t find the file QelCards06B.dll||"},
      {"faces, library damaged",
       {.CardDesign = 44, .BackSet = 0},
       Large(),
       {.CardDesign = 0, .BackSet = 0},
       "Can`t find the file QelCards06C.dll||"},
      {"backs of a set",
       {.CardDesign = 0, .BackSet = 5},
       Small(),
       {.CardDesign = 0, .BackSet = 0},
       "Can`t find the file QelCards06B.dll||"},
      {"narrow design needs 06B for set 0",
       {.CardDesign = 29, .BackSet = 0},
       Large(),
       {.CardDesign = 0, .BackSet = 0},
       "Can`t find the file QelCards06B.dll||"},
  };
  // A fresh host for each case keeps the message count per loader.
  for (const auto& c : cases) {
    PictureChoice choice = c.Choice;
    RecordingHost host;
    PictureLoader loader({f.Program()}, choice, host);
    loader.SetGeometry(c.Geometry);
    EXPECT_FALSE(loader.LoadCardFaces()) << c.What;
    EXPECT_EQ(choice.CardDesign, c.Expected.CardDesign) << c.What;
    EXPECT_EQ(choice.BackSet, c.Expected.BackSet) << c.What;
    ASSERT_EQ(host.Shown.size(), 1u) << c.What;
    EXPECT_EQ(host.Shown[0], c.Shown) << c.What;
    // The built-in pictures are in place.
    bool small = c.Geometry.SmallWindow;
    EXPECT_EQ(Corner(loader.Face(kQueenOfSpades)), ColourOf("", small ? "Pi3Q" : "Pi3QB"))
        << c.What;
    EXPECT_EQ(Corner(loader.Back(false)), ColourOf("", small ? "Ob01Mo" : "Ob01MoB")) << c.What;
  }
}

TEST(Fallbacks, ANarrowDesignWithAMissingBackSetKeepsItsFacesOnBuiltInNarrowBacks) {
  Fixture f;
  f.Builtin();
  f.Design("QelCards06A.dll", 30, kLargePictures);
  f.Write(f.Program());
  PictureChoice choice{.CardDesign = 30, .BackSet = 9};
  RecordingHost host;
  PictureLoader loader({f.Program()}, choice, host);
  loader.SetGeometry(Large());
  // The missing back set resets only BackSet. The narrow design keeps its faces, and the first
  // large back comes from the built-in narrow backs.
  EXPECT_FALSE(loader.LoadCardFaces());
  EXPECT_EQ(choice.CardDesign, 30);
  EXPECT_EQ(choice.BackSet, 0);
  EXPECT_EQ(Corner(loader.Pictures().LargeBacks[0]), ColourOf("", "Ob01MoU"));
}

TEST(Fallbacks, LibrariesInTheParentFolderServe) {
  Fixture f;
  f.Builtin();
  f.Write(f.Program());
  // Written to Root, the parent of the program folder, after the program's own pictures were
  // written and cleared.
  f.Backs("QelCards06B.dll", 8, kSmallPictures, true);
  f.Write(f.Root());
  PictureChoice choice{.BackSet = 8};
  RecordingHost host;
  PictureLoader loader({f.Program()}, choice, host);
  loader.SetGeometry(Small());
  ASSERT_TRUE(loader.LoadCardFaces());
  // Set 8 holds ten backs, so the tenth one proves the parent folder's library was read.
  ASSERT_EQ(loader.Pictures().SmallBacks.size(), 10u);
  EXPECT_EQ(Corner(loader.Pictures().SmallBacks[9]), ColourOf("QelCards06B.dll", "Ob10XXAni"));
  EXPECT_TRUE(host.Shown.empty());
}

TEST(LoadBackground, NamesSizesAndFallbacks) {
  Fixture f;
  f.Builtin();
  f.Jpeg("QelBackG03.dll", "Fon05Re", 76, 50);
  f.Jpeg("QelBackG03.dll", "Fon05ReB", 152, 100);
  f.Jpeg("QelCGraph1.dll", "BGLilu", 152, 100);
  f.Write(f.Program());
  // JPEG decoding shifts colours slightly, so backgrounds match within 5 per channel.
  auto near = [](std::uint32_t a, std::uint32_t b) {
    return std::abs(RedOf(a) - RedOf(b)) < 6 && std::abs(GreenOf(a) - GreenOf(b)) < 6 &&
           std::abs(BlueOf(a) - BlueOf(b)) < 6;
  };
  {
    PictureChoice choice{.BackgroundIndex = 5, .BackgroundColour = 1};
    RecordingHost host;
    PictureLoader loader({f.Program()}, choice, host);
    loader.SetGeometry(Small());
    // With false, the background comes from the chosen library and keeps its stored size in the
    // small window. With true, it comes from QelCGraph1.dll and, in the large window, is stretched
    // to 1520x1000.
    ASSERT_TRUE(loader.LoadBackground(false));
    const Picture& bg = loader.Pictures().Background;
    EXPECT_EQ(bg.Width, 76);  // the small window shows it as stored
    EXPECT_TRUE(near(Centre(bg), ColourOf("QelBackG03.dll", "Fon05Re")));
    loader.SetGeometry(Large());
    ASSERT_TRUE(loader.LoadBackground(true));
    EXPECT_EQ(loader.Pictures().Background.Width, 1520);  // stretched to the window
    EXPECT_EQ(loader.Pictures().Background.Height, 1000);
    EXPECT_TRUE(near(Centre(loader.Pictures().Background), ColourOf("QelCGraph1.dll", "BGLilu")));
  }
  // Removing both libraries forces the whole fallback chain.
  fs::remove(f.Program() / "QelBackG03.dll");
  fs::remove(f.Program() / "QelCGraph1.dll");
  {
    PictureChoice choice{.BackgroundIndex = 5, .BackgroundColour = 1};
    RecordingHost host;
    PictureLoader loader({f.Program()}, choice, host);
    loader.SetGeometry(Large());
    // With both libraries gone, purple designs are switched off once and both missing files are
    // reported in that order. The choice is reset to index 2 and colour 0, and the built-in large
    // background is stretched to the window.
    EXPECT_FALSE(loader.LoadBackground(true));
    EXPECT_EQ(host.PurpleOff, 1);
    EXPECT_EQ(host.Shown, (std::vector<std::string>{"Can`t find the file QelCGraph1.dll||",
                                                    "Can`t find the file QelBackG03.dll||"}));
    EXPECT_EQ(choice.BackgroundIndex, 2);
    EXPECT_EQ(choice.BackgroundColour, 0);
    EXPECT_TRUE(near(Centre(loader.Pictures().Background), ColourOf("", "FonGB")));
    EXPECT_EQ(loader.Pictures().Background.Width, 1520);
  }
  {
    // Index 0 keeps whatever is shown.
    PictureChoice choice{.BackgroundIndex = 0};
    RecordingHost host;
    PictureLoader loader({f.Program()}, choice, host);
    // No geometry is set here. With index 0 the call succeeds without loading anything, which
    // leaves Background empty.
    EXPECT_TRUE(loader.LoadBackground(false));
    EXPECT_TRUE(loader.Pictures().Background.Empty());
  }
}

TEST(ChooseCurrentBack, WeekdayAlwaysOneAndRandomSets) {
  Fixture f;
  PictureChoice choice;
  RecordingHost host;
  PictureLoader loader({f.Program()}, choice, host);
  // A fixed seed makes the random draws repeatable. ChooseCurrentBack needs no written library.
  SeededRandom random(7);
  // Without BackAlwaysOne the default set shows the day's back: day d gives back d.
  for (int day = 1; day <= 7; ++day) {
    loader.ChooseCurrentBack(day, random);
    EXPECT_EQ(loader.CurrentBack(), day);
  }
  choice.BackAlwaysOne = true;
  // With BackAlwaysOne the day is ignored and back 7 is chosen.
  loader.ChooseCurrentBack(2, random);
  EXPECT_EQ(loader.CurrentBack(), 7);
  for (int set : {8, 9, 10, 11}) {
    choice.BackSet = set;
    // Index 0 is unused. Across 200 draws, sets 8 to 11 must each produce every back from 1 to 10.
    std::vector<bool> seen(11, false);
    for (int i = 0; i < 200; ++i) {
      loader.ChooseCurrentBack(3, random);
      ASSERT_GE(loader.CurrentBack(), 1);
      ASSERT_LE(loader.CurrentBack(), 10);
      seen[loader.CurrentBack()] = true;
    }
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), 10) << set;
  }
  // Set 12 is not one of the random sets and gives back 7 on day 3.
  choice.BackSet = 12;
  loader.ChooseCurrentBack(3, random);
  EXPECT_EQ(loader.CurrentBack(), 7);
}

TEST(SuitSymbols, DesignTwentySixDiamondLosesItsOpaqueSurroundOnly) {
  Fixture f;
  f.Builtin();
  f.Design("QelCards06A.dll", 26, kSmallPictures);
  // A white square with a red diamond holding a white centre that the fill must not reach.
  Picture diamond(20, 20, Rgb(255, 255, 255), ColourType::Rgb);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (std::abs(x - 10) + std::abs(y - 10) <= 7) diamond.At(x, y) = Rgb(220, 0, 0);
  diamond.At(10, 10) = Rgb(255, 255, 255);
  // Overwrites the entry that Design already added, before Write, so the library holds this
  // picture under the same name.
  f.Replace("QelCards06A.dll", "BubiEpi", diamond);
  f.Write(f.Program());
  PictureChoice choice{.CardDesign = 26};
  RecordingHost host;
  PictureLoader loader({f.Program()}, choice, host);
  loader.SetGeometry(Small());
  ASSERT_TRUE(loader.LoadCardFaces());
  // Index 1 holds the replaced picture. The white outside the diamond becomes transparent, while
  // the white centre enclosed by red keeps its colour.
  const Picture& symbol = loader.Pictures().SmallSuits[1];
  EXPECT_EQ(AlphaOf(symbol.At(0, 0)), 0);
  EXPECT_EQ(AlphaOf(symbol.At(19, 19)), 0);
  EXPECT_EQ(symbol.At(10, 5), Rgb(220, 0, 0));
  EXPECT_EQ(symbol.At(10, 10), Rgb(255, 255, 255));
  // Other designs keep an opaque surround.
  EXPECT_EQ(AlphaOf(loader.Pictures().SmallSuits[0].At(0, 0)), 255);
}

}  // namespace
}  // namespace tarnel
