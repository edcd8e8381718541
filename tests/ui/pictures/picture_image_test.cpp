/*
 * Tests the bridge between the program's Picture and Qt's QImage, and the contact-sheet writer.
 * PictureImage views a Picture's pixel buffer as ARGB32 without copying it, and PictureFromImage
 * turns a premultiplied image back into a Picture. LoadPngImage decodes a named PNG from a located
 * resource library into an image that owns its pixels. WriteContactSheet draws every picture of a
 * library into one PNG, but only once the caller has created a QGuiApplication; the first
 * ContactSheet test relies on none existing yet.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <fstream>

#include "platform/picture_codecs.h"
#include "ui/pictures/contact_sheet.h"
#include "ui/pictures/picture_image.h"

namespace tarnel {
namespace {

TEST(PictureImage, QtSeesTheSamePixelsWithoutACopy) {
  Picture p(3, 2, Argb(255, 10, 20, 30));
  p.At(2, 1) = Argb(128, 200, 100, 50);
  QImage view = PictureImage(p);
  ASSERT_EQ(view.format(), QImage::Format_ARGB32);
  // The same address means Qt reads the Picture's own buffer, so p must outlive view.
  EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(p.Pixels.data()));
  EXPECT_EQ(view.pixel(0, 0), qRgba(10, 20, 30, 255));
  EXPECT_EQ(view.pixel(2, 1), qRgba(200, 100, 50, 128));

  QImage premultiplied = view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Premultiplying rounds the colour channels of half-transparent pixels, so the red of the
  // alpha-128 pixel is checked only within 2, while the opaque pixel comes back exactly.
  Picture back = PictureFromImage(premultiplied);
  EXPECT_EQ(back.At(0, 0), p.At(0, 0));
  EXPECT_EQ(AlphaOf(back.At(2, 1)), 128);
  EXPECT_NEAR(RedOf(back.At(2, 1)), 200, 2);
  EXPECT_TRUE(PictureImage(Picture()).isNull());
}

// The program's own resources unless a library is named; the image stays valid after the
// decoded picture is gone.
TEST(PictureImage, PngResourcesLoadIntoImagesOfTheirOwn) {
  // mkdtemp replaces the X's in place, so the template must be a writable array, not a string
  // literal.
  char pattern[] = "/tmp/tarnel-png-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  Picture own(2, 1, Rgb(10, 20, 30));
  own.At(1, 0) = Rgb(200, 100, 50);
  ASSERT_TRUE(WriteResourceArchive(dir / kBuiltinLibrary, {{"Own.png", EncodePng(own)}}));
  ASSERT_TRUE(WriteResourceArchive(dir / "Extra.dll",
                                   {{"Other.png", EncodePng(Picture(3, 3, Rgb(1, 2, 3)))}}));
  const ResourceLocator locator{dir};
  // With no library named, the built-in library in the folder is searched. A name that lives only
  // in another library gives a null image, and so does a library that is absent from the folder.
  const QImage image = LoadPngImage(locator, "Own");
  ASSERT_EQ(image.size(), QSize(2, 1));
  EXPECT_EQ(image.pixel(1, 0), qRgb(200, 100, 50));
  EXPECT_EQ(LoadPngImage(locator, "Other", "Extra.dll").pixel(2, 2), qRgb(1, 2, 3));
  EXPECT_TRUE(LoadPngImage(locator, "Other").isNull());
  EXPECT_TRUE(LoadPngImage(locator, "Own", "Missing.dll").isNull());
  std::filesystem::remove_all(dir);
}

// The library only draws: without the caller's application it writes nothing and starts none.
TEST(ContactSheet, NeedsTheCallersApplication) {
  // Passes only if no earlier test in this process has left an application alive; the application
  // in the next test is destroyed at the end of its scope.
  ASSERT_EQ(QGuiApplication::instance(), nullptr);
  char pattern[] = "/tmp/tarnel-sheet-XXXXXX";
  std::filesystem::path dir = mkdtemp(pattern);
  ASSERT_TRUE(WriteResourceArchive(dir / "lib.dll", {{"Big.png", EncodePng(Picture(5, 4))}}));
  auto library = ResourceArchive::Open(dir / "lib.dll");
  ASSERT_TRUE(library);
  std::string error;
  EXPECT_FALSE(WriteContactSheet(*library, dir / "sheet.png", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "sheet.png"));
  EXPECT_EQ(QGuiApplication::instance(), nullptr);
  std::filesystem::remove_all(dir);
}

TEST(ContactSheet, DrawsEveryPictureOfALibrary) {
  // The offscreen platform lets the application start without a display. argc and argv must stay
  // valid as long as app lives, which is why they are locals in the same scope.
  int argc = 3;
  char name[] = "test", platform[] = "-platform", offscreen[] = "offscreen";
  char* argv[] = {name, platform, offscreen, nullptr};
  QGuiApplication app(argc, argv);
  char pattern[] = "/tmp/tarnel-sheet-XXXXXX";
  std::filesystem::path dir = mkdtemp(pattern);
  Animation a;
  a.Width = 30;
  a.Height = 20;
  a.Frames = {{Picture(30, 20, Rgb(200, 0, 0)), 100}, {Picture(30, 20, Rgb(0, 200, 0)), 100}};
  // Besides PNG, JPEG and GIF pictures, the library holds undecodable bytes and a non-picture
  // entry, and neither may stop the sheet from being written.
  ASSERT_TRUE(WriteResourceArchive(dir / "lib.dll",
                                   {{"Big.png", EncodePng(Picture(500, 400, Rgb(0, 0, 200)))},
                                    {"Photo.jpg", EncodeJpeg(Picture(40, 30, Rgb(9, 9, 9)))},
                                    {"Moving.gif", EncodeGif(a)},
                                    {"Broken.png", Bytes(20, 3)},
                                    {"Sound.wav", Bytes(20, 3)}}));
  auto library = ResourceArchive::Open(dir / "lib.dll");
  ASSERT_TRUE(library);
  std::string error;
  ASSERT_TRUE(WriteContactSheet(*library, dir / "sheet.png", error)) << error;
  std::ifstream in(dir / "sheet.png", std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), {});
  auto sheet = DecodePng(bytes);
  ASSERT_TRUE(sheet);
  EXPECT_GT(sheet->Width, 300);
  // The large picture is shown reduced, in its own colour.
  bool sawBlue = false;
  // The 500x400 picture is one flat colour, so even when reduced, some sheet pixel keeps exactly
  // Rgb(0, 0, 200).
  for (auto px : sheet->Pixels)
    sawBlue = sawBlue || px == Rgb(0, 0, 200);
  EXPECT_TRUE(sawBlue);

  // A library with no pictures at all makes the writer fail and leave no file.
  ASSERT_TRUE(WriteResourceArchive(dir / "sounds.dll", {{"Sound.wav", Bytes(20, 3)}}));
  auto sounds = ResourceArchive::Open(dir / "sounds.dll");
  EXPECT_FALSE(WriteContactSheet(*sounds, dir / "none.png", error));
  EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tarnel
