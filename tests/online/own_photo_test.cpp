// The member's photo without the window: which files count as a club photo, and what "Refresh
// photo" leaves in the own-photo slot when the upload or the fetch-back fails.
#include <gtest/gtest.h>

#include "club/club_addresses.h"
#include "online/account_client.h"
#include "online/online_account.h"
#include "platform/file_system_test_support.h"
#include "platform/picture_codecs.h"

namespace tarnel {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

std::string Jpeg(int width, int height) {
  // Encodes a plain picture of the given size and returns its bytes as a string for comparison and
  // writing.
  const Bytes bytes = EncodeJpeg(Picture(width, height, Rgb(200, 120, 40), ColourType::Rgb));
  return std::string(bytes.begin(), bytes.end());
}

std::string Png(int width, int height) {
  const Bytes bytes = EncodePng(Picture(width, height, Rgb(200, 120, 40), ColourType::Rgb));
  return std::string(bytes.begin(), bytes.end());
}

TEST(OwnPhoto, OnlyAJpegOfTheClubSizeIsAPhoto) {
  const std::string good = Jpeg(200, 250);
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Photo;
  };
  // Only the exact 200 x 250 JPEG passes. A single extra column, swapped sides, double size, a
  // PNG, input cut to 2 or 20 bytes, empty input or plain text are each refused.
  const Case cases[] = {
      {"200 x 250 JPEG", good, true},
      {"one column more", Jpeg(201, 250), false},
      {"turned sideways", Jpeg(250, 200), false},
      {"twice the size", Jpeg(400, 500), false},
      {"PNG of the right size", Png(200, 250), false},
      {"JPEG start only", good.substr(0, 2), false},
      {"header cut before the frame", good.substr(0, 20), false},
      {"nothing", "", false},
      {"text", "not a picture at all", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsClubPhoto(c.Bytes), c.Photo) << c.Name;
}

// Records the upload and answers the fetch with what the test says.
class PhotoTransport : public ClubTransport {
 public:
  bool UploadWorks = true;
  std::optional<std::string> Served;
  std::vector<std::string> Uploaded;
  int Fetches = 0;

  // Text and field posts always fail, so only the upload and the fetch take part.
  std::optional<std::string> PostText(const std::string&, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> PostFields(const std::string&, std::string_view) override {
    return std::nullopt;
  }
  // Counts fetches, checks the address ends in the member's photo path, and returns Served, which
  // is nullopt unless a case set it.
  std::optional<std::string> Get(const std::string& address) override {
    ++Fetches;
    EXPECT_TRUE(address.ends_with("/photos/vera.jpg")) << address;
    return Served;
  }
  bool UploadPhoto(const std::string&, const std::string& nick, std::string_view jpeg) override {
    EXPECT_EQ(nick, "vera");
    Uploaded.emplace_back(jpeg);
    return UploadWorks;
  }
};

TEST(OwnPhoto, RefreshUploadsTheFileAndKeepsTheOldSlotWhenAStepFails) {
  const TempFolder folder("tarnel-own-photo");
  const std::string photo = Jpeg(200, 250);
  WriteBytes(folder / "me.jpg", photo);
  WriteBytes(folder / "me-wide.jpg", Jpeg(300, 250));
  WriteBytes(folder / "me-png.jpg", Png(200, 250));
  // The address only shapes the URLs. Every request is answered by PhotoTransport and never goes
  // to the network.
  const ClubAddresses addresses = ClubAddressesFor("http://127.0.0.1:9");
  PosixFileSystem files;

  struct Case {
    const char* Name;
    const char* File;
    bool UploadWorks;
    bool Served;
    PhotoRefresh Result;
    int Uploads;
    bool SlotIsNew;
  };
  const Case cases[] = {
      {"uploaded and shown", "me.jpg", true, true, PhotoRefresh::kFetchedBack, 1, true},
      {"uploaded, not shown", "me.jpg", true, false, PhotoRefresh::kUploadedNotFetched, 1, false},
      {"no connection", "me.jpg", false, true, PhotoRefresh::kUploadFailed, 1, false},
      {"file gone", "gone.jpg", true, true, PhotoRefresh::kUnreadable, 0, false},
      {"file changed to another size", "me-wide.jpg", true, true, PhotoRefresh::kUnreadable, 0,
       false},
      {"PNG named .jpg", "me-png.jpg", true, true, PhotoRefresh::kUnreadable, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PhotoTransport transport;
    transport.UploadWorks = c.UploadWorks;
    if (c.Served) transport.Served = photo;
    AccountClient client(transport, addresses);
    OnlineAccount a;
    a.CurrentUser.Nick = "vera";
    // "old" makes any change to the slot visible.
    a.OwnPhoto = "old";
    EXPECT_EQ(RefreshOwnPhoto(a, client, files, folder / c.File), c.Result);
    // Unreadable files, whether missing, of the wrong size or PNG inside, are refused before any
    // upload.
    ASSERT_EQ(transport.Uploaded.size(), static_cast<std::size_t>(c.Uploads));
    if (c.Uploads) {
      EXPECT_EQ(transport.Uploaded[0], photo);
    }
    // The fetch follows only a finished upload.
    EXPECT_EQ(transport.Fetches, c.UploadWorks && c.Uploads ? 1 : 0);
    // Only a successful fetch-back replaces the slot. In every other case "old" stays.
    EXPECT_EQ(a.OwnPhoto, c.SlotIsNew ? photo : "old");
  }
}

}  // namespace
}  // namespace tarnel
