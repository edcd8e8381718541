/*
 * Tests write small archives with WriteResourceArchive and read them back through ResourceArchive,
 * ReadPng and the ResourceLocator, which looks for named libraries in the program and data folders
 * and their parents. Lookups ignore case and are narrowed by ResourceKind. Archives damaged as a
 * whole, or in one entry, must fail without bringing the reader down. A rewrite replaces the whole
 * file, writes through a symlink, and a failed write leaves the previous archive as it was. Each
 * locator test builds a folder layout inside a TempFolder and checks which copy of a library wins.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_system_test_support.h"
#include "platform/resource_library.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

using testing::TempFolder;

// istreambuf_iterator keeps every byte as it is, zeros and line ends included, which the byte
// comparisons below rely on.
Bytes ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& file, const Bytes& data) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// There is one entry for each kind the tests ask for: a 3 by 2 picture encoded once as PNG and
// once as JPEG, and 300 bytes of value 7 under a .wav name. At(2, 1) below is this picture's
// bottom-right pixel.
std::vector<ArchiveEntry> SampleEntries() {
  Picture p(3, 2, Rgb(10, 20, 30), ColourType::Rgb);
  return {
      {"Pi3QOldB.png", EncodePng(p)}, {"FonG.jpg", EncodeJpeg(p)}, {"WTasoKo.wav", Bytes(300, 7)}};
}

// FindFile matches the stem without regard to case and returns the stored name in its own case.
// Asking for the wrong kind (FonG as Png) gives nullopt, and Any also accepts a name given with
// its extension. ReadPng refuses the JPEG entry.
TEST(ResourceArchive, FindsResourcesByKindWithoutRegardToCase) {
  TempFolder dir;
  ASSERT_TRUE(WriteResourceArchive(dir.path() / "lib.dll", SampleEntries()));
  auto archive = ResourceArchive::Open(dir.path() / "lib.dll");
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->FileNames().size(), 3u);
  EXPECT_EQ(archive->FindFile("pi3qoldb", ResourceKind::Png), "Pi3QOldB.png");
  EXPECT_EQ(archive->FindFile("FONG", ResourceKind::Jpeg), "FonG.jpg");
  EXPECT_EQ(archive->FindFile("FonG", ResourceKind::Png), std::nullopt);
  EXPECT_EQ(archive->FindFile("wtasoko.WAV", ResourceKind::Any), "WTasoKo.wav");
  auto wave = archive->Read("WTASOKO", ResourceKind::Wave);
  ASSERT_TRUE(wave);
  EXPECT_EQ(*wave, Bytes(300, 7));
  auto png = ReadPng(*archive, "PI3QOLDB");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->At(2, 1), Rgb(10, 20, 30));
  EXPECT_FALSE(ReadPng(*archive, "FonG"));
}

// There are three levels of damage. A missing file, a bare header and a half-length archive do not
// open. One flipped bit fails only the entry it lies in. Then single bytes are flipped across the
// whole file.
TEST(ResourceArchive, DamagedArchivesAndEntriesFailCleanly) {
  TempFolder dir;
  ASSERT_TRUE(WriteResourceArchive(dir.path() / "lib.dll", SampleEntries()));
  Bytes good = ReadAll(dir.path() / "lib.dll");
  EXPECT_FALSE(ResourceArchive::Open(dir.path() / "missing.dll"));
  EXPECT_FALSE(ResourceArchive::OpenMemory(Bytes{'P', 'K', 3, 4, 0, 0}));
  EXPECT_FALSE(ResourceArchive::OpenMemory(Bytes(good.begin(), good.begin() + good.size() / 2)));

  // A changed byte inside the stored PNG: the archive's checksum refuses it.
  Bytes bad = good;
  // The PNG signature locates the stored picture inside the archive. A bit 20 bytes past it falls
  // inside the PNG's first chunk, so the archive still opens but that one entry no longer reads.
  const Bytes signature{0x89, 'P', 'N', 'G'};
  auto at = std::search(bad.begin(), bad.end(), signature.begin(), signature.end());
  ASSERT_NE(at, bad.end());
  *(at + 20) ^= 0x01;
  auto archive = ResourceArchive::OpenMemory(bad);
  ASSERT_TRUE(archive);
  EXPECT_FALSE(archive->Read("Pi3QOldB", ResourceKind::Png));
  EXPECT_TRUE(archive->Read("WTasoKo", ResourceKind::Wave));

  // Every third byte is flipped in turn, reaching headers, directory and data alike. Results are
  // discarded: the loop only asserts that any archive that still opens can have all its entries
  // read without crashing.
  for (std::size_t i = 0; i < good.size(); i += 3) {
    Bytes damaged = good;
    damaged[i] ^= 0xA5;
    if (auto a = ResourceArchive::OpenMemory(damaged)) {
      for (const auto& name : a->FileNames())
        (void)a->ReadFile(name);
    }
  }
}

// The one-entry write replaces all three entries. A write into a missing folder fails, and so does
// a write with no entries. With FailWrites set, exactly one ReplaceFile is tried, and the file
// keeps its one entry. A directory count of 1 shows nothing else was left beside it.
TEST(ResourceArchive, RewriteReplacesWholeFileAndAFailedWriteLeavesNothing) {
  TempFolder dir;
  fs::path file = dir.path() / "lib.dll";
  ASSERT_TRUE(WriteResourceArchive(file, SampleEntries()));
  ASSERT_TRUE(WriteResourceArchive(file, {{"Only.png", Bytes(10, 1)}}));
  auto archive = ResourceArchive::Open(file);
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->FileNames(), std::vector<std::string>{"Only.png"});
  EXPECT_FALSE(WriteResourceArchive(dir.path() / "no-such-folder" / "lib.dll", SampleEntries()));
  EXPECT_FALSE(WriteResourceArchive(file, {}));
  testing::FaultyFileSystem failing;
  failing.FailWrites = true;
  EXPECT_FALSE(WriteResourceArchive(failing, file, SampleEntries()));
  EXPECT_EQ(failing.WriteAttempts, 1);
  archive = ResourceArchive::Open(file);
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->FileNames(), std::vector<std::string>{"Only.png"});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The library is reached through a relative symlink. After the rewrite the link is still a link,
// and the new contents sit in its target, so the write goes through the link rather than replacing
// it.
TEST(ResourceArchive, RewriteKeepsALinkedLibraryLinked) {
  TempFolder dir;
  fs::create_directory(dir.path() / "shared");
  ASSERT_TRUE(WriteResourceArchive(dir.path() / "shared" / "lib.dll", SampleEntries()));
  fs::create_symlink("shared/lib.dll", dir.path() / "lib.dll");
  ASSERT_TRUE(WriteResourceArchive(dir.path() / "lib.dll", {{"Only.png", Bytes(10, 1)}}));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "lib.dll"));
  auto archive = ResourceArchive::Open(dir.path() / "shared" / "lib.dll");
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->FileNames(), std::vector<std::string>{"Only.png"});
}

// An empty library name reads kBuiltinLibrary from the program folder. A named library is looked
// for in the program folder first, then in its parent, with the name matched in any case
// (qelcards06a.DLL answers QelCards06A.dll). Once a copy is written into the program folder, it
// wins over the parent's.
TEST(ResourceLocator, ProgramFolderFirstThenItsParentAnyCase) {
  TempFolder dir;
  fs::path program = dir.path() / "Tarnel";
  fs::create_directory(program);
  ResourceLocator locator{program};
  Picture own(2, 2, Rgb(1, 1, 1), ColourType::Rgb), parent(2, 2, Rgb(2, 2, 2), ColourType::Rgb),
      local(2, 2, Rgb(3, 3, 3), ColourType::Rgb);
  ASSERT_TRUE(WriteResourceArchive(program / kBuiltinLibrary, {{"X.png", EncodePng(own)}}));
  ASSERT_TRUE(WriteResourceArchive(dir.path() / "qelcards06a.DLL", {{"X.png", EncodePng(parent)}}));

  Picture got(1, 1, Rgb(9, 9, 9));
  EXPECT_TRUE(LoadPngResource(locator, "x", "", got));
  EXPECT_EQ(got.At(0, 0), Rgb(1, 1, 1));
  EXPECT_TRUE(LoadPngResource(locator, "X", "QelCards06A.dll", got));
  EXPECT_EQ(got.At(0, 0), Rgb(2, 2, 2));
  ASSERT_TRUE(WriteResourceArchive(program / "QelCards06A.dll", {{"X.png", EncodePng(local)}}));
  EXPECT_TRUE(LoadPngResource(locator, "X", "QelCards06A.dll", got));
  EXPECT_EQ(got.At(0, 0), Rgb(3, 3, 3));

  // Failures leave the target untouched.
  Picture before = got;
  // A missing library, a missing entry, a name reaching out through "..", and a GIF request for a
  // PNG entry all fail and leave got unchanged.
  EXPECT_FALSE(LoadPngResource(locator, "X", "QelCards06C.dll", got));
  EXPECT_FALSE(LoadPngResource(locator, "Y", "QelCards06A.dll", got));
  EXPECT_FALSE(LoadPngResource(locator, "X", "../Tarnel/Tarnel.res", got));
  Animation anim;
  EXPECT_FALSE(LoadGifResource(locator, "X", "", anim));
  EXPECT_EQ(got, before);
  // A file that merely starts with MZ counts as present by its name but does not open as an
  // archive, so LibraryPresent and OpenLibrary can disagree.
  WriteAll(program / "QelCards06B.dll", Bytes{'M', 'Z', 0, 0});
  EXPECT_TRUE(locator.LibraryPresent("QelCards06B.dll"));
  EXPECT_FALSE(locator.OpenLibrary("QelCards06B.dll"));
}

// Each case writes one copy and removes it again, so only one is present at a time. It is found in
// the program folder, its parent, the data folder and the data folder's parent, but not in share,
// two levels above the data folder.
TEST(ResourceLocator, AnInstalledProgramAlsoFindsWhatWasDownloadedBesideItsDataFolder) {
  TempFolder dir;
  const fs::path program = dir.path() / "lib" / "tarnel" / "Tarnel";
  const fs::path data = dir.path() / "share" / "tarnel" / "Tarnel";
  fs::create_directories(program);
  fs::create_directories(data);
  const ResourceLocator locator{program, data};
  struct Case {
    fs::path Folder;  // where the library lies
    bool Found;
  };
  for (const Case& c : {Case{program, true}, Case{program.parent_path(), true}, Case{data, true},
                        Case{data.parent_path(), true}, Case{dir.path() / "share", false}}) {
    ASSERT_TRUE(WriteResourceArchive(c.Folder / "QelRadio02.dll", SampleEntries()));
    EXPECT_EQ(locator.FindLibrary("qelradio02.DLL").has_value(), c.Found) << c.Folder;
    fs::remove(c.Folder / "QelRadio02.dll");
  }
  // The installation's own copy comes before a downloaded one.
  ASSERT_TRUE(WriteResourceArchive(program / "QelRadio02.dll", SampleEntries()));
  // With copies in both the program folder and the data folder's parent, FindLibrary returns the
  // program folder's copy.
  ASSERT_TRUE(WriteResourceArchive(data.parent_path() / "QelRadio02.dll", SampleEntries()));
  EXPECT_EQ(locator.FindLibrary("QelRadio02.dll"), program / "QelRadio02.dll");
}

}  // namespace
}  // namespace tarnel
