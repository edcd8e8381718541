// The profile editor against a real club server on a loopback port of its own, and, for the
// photo, a real vsftpd storing into the server's photo folder as scripts/club-server sets it up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <vector>

#include "build_folders.h"
#include "club/address_cipher.h"
#include "club/club_addresses.h"
#include "club/club_http.h"
#include "core/cp1251.h"
#include "offscreen_app.h"
#include "online/account_client.h"
#include "online/http_club_transport.h"
#include "online/online_account.h"
#include "online/windows/account_pictures.h"
#include "online/windows/t_f_acc2.h"
#include "platform/file_system_test_support.h"
#include "platform/picture_codecs.h"
#include "server/club_server_process.h"
#include "server/ftp_server_process.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/pictures/picture_image.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteBytes;

// A photo whose top half is red and bottom half blue, so a drawn copy can be told from the
// silhouettes and from another photo.
std::string TwoColourJpeg(int width, int height, QRgb top = qRgb(220, 30, 30),
                          QRgb bottom = qRgb(30, 60, 220)) {
  Picture picture(width, height, 0, ColourType::Rgb);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.At(x, y) = (y < height / 2 ? top : bottom);
  const Bytes bytes = EncodeJpeg(picture);
  return std::string(bytes.begin(), bytes.end());
}

std::string PngBytes(int width, int height) {
  const Bytes bytes = EncodePng(Picture(width, height, Rgb(220, 30, 30), ColourType::Rgb));
  return std::string(bytes.begin(), bytes.end());
}

// Types into an edit as a keyboard does, one key per character, Cyrillic and CJK included.
void Type(QLineEdit* edit, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
}

bool Near(QRgb pixel, QRgb want) {
  return std::abs(qRed(pixel) - qRed(want)) < 40 && std::abs(qGreen(pixel) - qGreen(want)) < 40 &&
         std::abs(qBlue(pixel) - qBlue(want)) < 40;
}

// The photo window's pixels of a framed picture.
QImage PhotoWindow(const QImage& framed) {
  return framed.copy(QRect(kPhotoInset, kPhotoInset, kPhotoWidth, kPhotoHeight))
      .convertToFormat(QImage::Format_RGB32);
}

QImage Silhouette(const char* name) {
  return LoadPngImage(ResourceLocator{build::ProgramFolder()}, name);
}

// How close two pictures of one size are: the share of pixels that match.
double Likeness(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size()) return 0;
  int same = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i)
      same += Near(x.pixel(i, j), y.pixel(i, j));
  return double(same) / (x.width() * x.height());
}

// The widgets Tab reaches from `from`, in order: every visible one that takes focus by Tab.
std::vector<QWidget*> TabStops(QWidget* from, std::size_t count) {
  std::vector<QWidget*> stops;
  for (QWidget* w = from->nextInFocusChain(); w != from && stops.size() < count;
       w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(from->window())) stops.push_back(w);
  return stops;
}

class ProfileEditor : public ::testing::Test {
 protected:
  ProfileEditor() : server(folder / "club"), addresses(ClubAddressesFor(server.Base())) {
    testing::OffscreenApp();
    fs::create_directories(Photos());
    context.Locator = ResourceLocator{build::ProgramFolder()};
    context.Files = &files;
    context.Messages = &messages;
    context.ChoosePhotoFile = [this](QWidget*) { return chosen; };
  }

  // A member created and logged in through the account window's operations.
  void LogInNewMember(char sex = 'M') {
    OnlineAccount created;
    TypeNick(created, "vera");
    TypePassword(created, "secret");
    created.CurrentUser.City = "Oslo";
    created.CurrentUser.EMail = "v@x.no";
    created.CurrentUser.Sex = sex;
    ASSERT_EQ(CreateAccount(created, client, false, "01.02.2024"), CreateResult::Created);
    TypeNick(account, "vera");
    TypePassword(account, "secret");
    ASSERT_TRUE(LogIn(account, client));
    ASSERT_EQ(account.CurrentUser.Sex, sex);
  }

  fs::path Photos() const { return server.Data() / "photos"; }
  void UploadTo(const std::string& ftpAddress) {
    addresses.PhotoUpload = EncipherAddress(ftpAddress, kPhotoAddressKey);
  }
  std::vector<QString> Shown() const {
    std::vector<QString> texts;
    for (const auto& s : messages.shown)
      texts.push_back(s.Text);
    return texts;
  }
  static QString Row(int row) { return QWord(row, kEnglish); }

  TempFolder folder{"tarnel-profile-editor"};
  test::ClubServerProcess server;
  ClubAddresses addresses;
  HttpClubTransport transport;
  AccountClient client{transport, addresses};
  OnlineAccount account;
  PosixFileSystem files;
  RecordedMessages messages;
  AccountWindowContext context;
  QString chosen;
};

TEST_F(ProfileEditor, UpdateInfoSendsTheEditedTextsCleanedAndReadsThemBack) {
  LogInNewMember();
  TInfo14 before;
  before.Name1 = "Vera";
  before.YouTube = "vera-plays";
  ASSERT_TRUE(SaveProfile(account, client, before));

  TFAcc2 editor(account, client, context);
  editor.show();
  EXPECT_EQ(editor.windowTitle(), Row(rows::kMyAccount));
  EXPECT_EQ(editor.Edit(0)->text(), "Vera");
  EXPECT_EQ(editor.Edit(13)->text(), "vera-plays");
  EXPECT_FALSE(editor.UpdateButton()->isEnabled());
  // Texts set by the program do not count as edits.
  editor.Edit(0)->setText("Vera");
  EXPECT_FALSE(editor.UpdateButton()->isEnabled());

  Type(editor.Edit(1), QStringLiteral("Иванова$Петровна"));
  editor.Edit(2)->clear();
  Type(editor.Edit(2), QStringLiteral("cards~chess 中 and $$ more"));
  editor.Edit(3)->clear();
  Type(editor.Edit(3), QStringLiteral("+47 123 456 789 000 111 222"));  // 20 at most
  Type(editor.Edit(10), QString(70, 'f'));                              // 60 at most
  ASSERT_TRUE(editor.UpdateButton()->isEnabled());
  QTest::mouseClick(editor.UpdateButton(), Qt::LeftButton);
  EXPECT_FALSE(editor.UpdateButton()->isEnabled());

  const std::optional<TInfo14> stored = client.ReadProfile("vera");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Name1, "Vera");
  EXPECT_EQ(stored->Name2, Utf8ToCp1251("Иванова Петровна"));
  // A letter Windows-1251 lacks is not taken at all.
  EXPECT_EQ(stored->About, "cards chess  and    more");
  EXPECT_EQ(stored->Telephone, "+47 123 456 789 000 ");
  EXPECT_EQ(stored->FaceBook, std::string(60, 'f'));
  EXPECT_EQ(stored->YouTube, "vera-plays");
  EXPECT_EQ(account.CurrentUser.Info, *stored);
  EXPECT_TRUE(messages.shown.empty());

  // With the server gone the button stays ready for another try and the profile read stays.
  server.Stop(SIGTERM);
  Type(editor.Edit(0), QStringLiteral("!"));
  QTest::mouseClick(editor.UpdateButton(), Qt::LeftButton);
  EXPECT_TRUE(editor.UpdateButton()->isEnabled());
  EXPECT_EQ(account.CurrentUser.Info, *stored);
}

// Keys as a Qt user expects them: Escape closes without saving, Enter in a text presses the
// default "Update info", Enter on "Close" closes; Tab goes down the texts to the buttons.
TEST_F(ProfileEditor, EscapeClosesUnsavedAndEnterPressesTheDefaultOrFocusedButton) {
  LogInNewMember();
  struct Case {
    const char* Typed;
    bool OnClose;  // else in the first text
    Qt::Key Key;
    bool Saved;
    bool Open;
  };
  const Case cases[] = {
      {"Esc", false, Qt::Key_Escape, false, false},
      {"Enter", false, Qt::Key_Return, true, true},
      {"Pad", false, Qt::Key_Enter, true, true},
      {"Close", true, Qt::Key_Return, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    TFAcc2 editor(account, client, context);
    editor.show();
    editor.Edit(0)->clear();
    Type(editor.Edit(0), QString::fromLatin1(c.Typed));
    QWidget* target = c.OnClose ? static_cast<QWidget*>(editor.CloseButton()) : editor.Edit(0);
    target->setFocus();
    QTest::keyClick(target, c.Key);
    EXPECT_EQ(editor.isVisible(), c.Open);
    const std::optional<TInfo14> stored = client.ReadProfile("vera");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name1 == c.Typed, c.Saved);
  }

  TFAcc2 editor(account, client, context);
  editor.show();
  std::vector<QWidget*> expected;
  for (int row = 1; row < kProfileFields; ++row)
    expected.push_back(editor.Edit(row));
  expected.insert(expected.end(),
                  {editor.RefreshPhotoButton(), editor.UpdateButton(), editor.CloseButton()});
  EXPECT_EQ(TabStops(editor.Edit(0), expected.size()), expected);
}

TEST_F(ProfileEditor, APictureThatIsNotAClubPhotoIsRefusedAndTheShownPhotoStays) {
  LogInNewMember('W');
  WriteBytes(folder / "wide.jpg", TwoColourJpeg(250, 250));
  WriteBytes(folder / "turned.jpg", TwoColourJpeg(250, 200));
  WriteBytes(folder / "picture.jpg", PngBytes(200, 250));
  WriteBytes(folder / "text.jpg", "200 x 250");
  WriteBytes(folder / "big.jpg", std::string(2 << 20, '\xFF'));
  TFAcc2 editor(account, client, context);
  editor.show();
  // No photo uploaded yet: the woman's silhouette.
  EXPECT_GT(Likeness(PhotoWindow(editor.Photo()), Silhouette("AccNoF")), 0.98);
  const QImage before = editor.Photo();

  for (const char* name :
       {"wide.jpg", "turned.jpg", "picture.jpg", "text.jpg", "big.jpg", "missing.jpg"}) {
    SCOPED_TRACE(name);
    messages.shown.clear();
    chosen = QString::fromStdString((folder / name).string());
    QTest::mouseClick(editor.PhotoArea(), Qt::LeftButton);
    EXPECT_EQ(Shown(), std::vector<QString>{Row(rows::kPhotoFormat)});
    EXPECT_EQ(editor.Photo(), before);
    EXPECT_FALSE(editor.RefreshPhotoButton()->isEnabled());
  }
  // A cancelled choice says nothing.
  messages.shown.clear();
  chosen.clear();
  QTest::mouseClick(editor.PhotoArea(), Qt::LeftButton);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(editor.Photo(), before);
  EXPECT_FALSE(account.OwnPhoto);
}

TEST_F(ProfileEditor, AClubPhotoIsUploadedFetchedBackFromThePhotoAddressAndShown) {
  if (!test::FtpServerProcess::Available())
    GTEST_SKIP() << "vsftpd is not installed (/usr/sbin/vsftpd): the photo upload needs it";
  test::FtpServerProcess ftp(Photos(), folder / "ftp");
  UploadTo(ftp.UploadAddress());
  LogInNewMember();
  const std::string photo = TwoColourJpeg(200, 250);
  WriteBytes(folder / "me.jpg", photo);

  TFAcc2 editor(account, client, context);
  editor.show();
  EXPECT_FALSE(editor.RefreshPhotoButton()->isEnabled());
  chosen = QString::fromStdString((folder / "me.jpg").string());
  QTest::mouseClick(editor.PhotoArea(), Qt::LeftButton);
  ASSERT_TRUE(messages.shown.empty());
  EXPECT_TRUE(Near(PhotoWindow(editor.Photo()).pixel(100, 20), qRgb(220, 30, 30)));
  ASSERT_TRUE(editor.RefreshPhotoButton()->isEnabled());
  EXPECT_FALSE(account.OwnPhoto);  // chosen, not yet sent

  QTest::mouseClick(editor.RefreshPhotoButton(), Qt::LeftButton);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(editor.RefreshPhotoButton()->isEnabled());
  EXPECT_EQ(testing::ReadBytes(Photos() / "vera.jpg"), photo);
  EXPECT_EQ(ClubGet(client.PhotoAddressOf("vera")), photo);
  EXPECT_EQ(account.OwnPhoto, photo);
  EXPECT_TRUE(Near(PhotoWindow(editor.Photo()).pixel(100, 230), qRgb(30, 60, 220)));

  // A second photo replaces the first, on the server and in the window.
  const std::string green = TwoColourJpeg(200, 250, qRgb(30, 200, 60), qRgb(30, 200, 60));
  WriteBytes(folder / "me.jpg", green);
  QTest::mouseClick(editor.PhotoArea(), Qt::LeftButton);
  QTest::mouseClick(editor.RefreshPhotoButton(), Qt::LeftButton);
  EXPECT_EQ(ClubGet(client.PhotoAddressOf("vera")), green);
  EXPECT_EQ(account.OwnPhoto, green);
  EXPECT_TRUE(Near(PhotoWindow(editor.Photo()).pixel(100, 20), qRgb(30, 200, 60)));
}

TEST_F(ProfileEditor, AFailedUploadSaysSoAndTheEditorGoesOn) {
  LogInNewMember();
  // Nothing listens on the photo server's port: a connection error, reported, not thrown.
  UploadTo("ftp://anonymous:tarnel@127.0.0.1:1/");
  const std::string photo = TwoColourJpeg(200, 250);
  WriteBytes(folder / "me.jpg", photo);
  TFAcc2 editor(account, client, context);
  editor.show();
  chosen = QString::fromStdString((folder / "me.jpg").string());
  QTest::mouseClick(editor.PhotoArea(), Qt::LeftButton);
  ASSERT_TRUE(editor.RefreshPhotoButton()->isEnabled());
  const QImage chosenShown = editor.Photo();

  QTest::mouseClick(editor.RefreshPhotoButton(), Qt::LeftButton);
  EXPECT_EQ(Shown(), std::vector<QString>{Row(rows::kPhotoUploadFailed)});
  EXPECT_FALSE(account.OwnPhoto);
  EXPECT_FALSE(fs::exists(Photos() / "vera.jpg"));
  // The chosen photo stays shown and may be sent again.
  EXPECT_EQ(editor.Photo(), chosenShown);
  EXPECT_TRUE(editor.RefreshPhotoButton()->isEnabled());

  // The file changed into something else before the next try: nothing is sent.
  messages.shown.clear();
  WriteBytes(folder / "me.jpg", PngBytes(200, 250));
  QTest::mouseClick(editor.RefreshPhotoButton(), Qt::LeftButton);
  EXPECT_EQ(Shown(), std::vector<QString>{Row(rows::kPhotoUploadFailed)});

  // The rest of the editor still works.
  Type(editor.Edit(0), QStringLiteral("Vera"));
  QTest::mouseClick(editor.UpdateButton(), Qt::LeftButton);
  EXPECT_FALSE(editor.UpdateButton()->isEnabled());
  EXPECT_EQ(account.CurrentUser.Info.Name1, "Vera");
  QTest::mouseClick(editor.CloseButton(), Qt::LeftButton);
  EXPECT_EQ(editor.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tarnel
