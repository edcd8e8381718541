/*
 * Paints the radio's pictures with QPainter into images sized by the header's constants, hands
 * each to a Sink under its library name, and builds the club's station list as text.
 * AddRadioPictures adds, in order, the two power keys, eleven volume levels, the frame, one logo
 * per kLogos entry and one flag per radio country. The logo pictures are named from kLogos words,
 * and each kStations entry refers to one of those words, so the station list and the library have
 * to agree on them. StationListText converts names and places to Windows-1251 and ends each line
 * with CRLF.
 */
#include "radio_art.h"

#include <QFontMetricsF>
#include <cmath>

#include "core/cp1251.h"
#include "radio/station_list.h"
#include "ui/pictures/country_flags.h"

namespace tarnel::radio_art {
namespace {

// The power button: a round key in a steel ring, its glyph and glow lit in the state's colour.
QImage OnOff(QColor light, bool lit) {
  // Layers go from the outside in: a translucent halo over the whole 64-pixel square, the steel
  // ring of radius 25, then the dark key of radius 20, all centred at (32, 32).
  QImage img = art::NewImage(kOnOffSize, kOnOffSize);
  QPainter p(&img);
  art::SetupPainter(p);
  const QPointF c(32, 32);
  QRadialGradient glow(c, 32);
  QColor halo = light;
  // The lit state gets the stronger halo, alpha 150 against 60 for the unlit one.
  halo.setAlpha(lit ? 150 : 60);
  glow.setColorAt(0.6, halo);
  glow.setColorAt(1, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(c, 32, 32);
  QLinearGradient ring(0, 6, 0, 58);
  ring.setColorAt(0, QColor(235, 235, 240));
  ring.setColorAt(1, QColor(90, 90, 100));
  p.setPen(QPen(QColor(40, 40, 45), 1.2));
  p.setBrush(ring);
  p.drawEllipse(c, 25, 25);
  // The gradient's light centre sits up and left of the key's centre, so the key is shaded lighter
  // towards its upper left.
  QRadialGradient key(QPointF(27, 25), 26);
  key.setColorAt(0, QColor(80, 80, 90));
  key.setColorAt(1, QColor(20, 20, 26));
  p.setBrush(key);
  p.drawEllipse(c, 20, 20);
  QPen glyph(lit ? light.lighter(140) : light.darker(110), 4.2, Qt::SolidLine, Qt::RoundCap);
  p.setPen(glyph);
  p.setBrush(Qt::NoBrush);
  // Qt angles are in sixteenths of a degree: the arc starts at 125° and runs 290°, leaving a 70°
  // gap centred on the top (55° to 125°), where the stem drawn next stands.
  p.drawArc(QRectF(20, 20, 24, 24), 125 * 16, 290 * 16);
  p.drawLine(QPointF(32, 15), QPointF(32, 31));
  return img;
}

// Ten bars rising to the right, the first `lit` of them from green through yellow to red.
QImage Volume(int lit) {
  QImage img = art::NewImage(kVolumeWidth, kVolumeHeight);
  QPainter p(&img);
  art::SetupPainter(p);
  p.setPen(QPen(QColor(30, 30, 35), 1));
  p.setBrush(QColor(20, 22, 26));
  p.drawRoundedRect(QRectF(0.5, 0.5, kVolumeWidth - 1, kVolumeHeight - 1), 4, 4);
  for (int i = 0; i < 10; ++i) {
    // Bar i is 5 + 1.5·i pixels tall, so heights go from 5 to 18.5, all standing on y =
    // kVolumeHeight − 3; at 10.2-pixel steps the last bar ends near x 105 of the 110.
    const double h = 5 + i * 1.5;
    const QRectF bar(6 + i * 10.2, kVolumeHeight - 3 - h, 7.5, h);
    // The hue falls 12° a bar, from 120° (green) at the first to 12° (red) at the tenth; bars at
    // or past `lit` are grey, so lit 0 draws all grey and lit 10 all coloured.
    QColor colour = QColor::fromHsvF((120 - i * 12) / 360.0, 0.85, 0.95);
    if (i >= lit) colour = QColor(62, 66, 74);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(bar, 1.5, 1.5);
  }
  return img;
}

// A gilded frame round the logo, open in the middle.
QImage Frame() {
  QImage img = art::NewImage(kFrameWidth, kFrameHeight);
  QPainter p(&img);
  art::SetupPainter(p);
  QPainterPath outer, inner;
  outer.addRoundedRect(QRectF(0.5, 0.5, kFrameWidth - 1, kFrameHeight - 1), 8, 8);
  // The hole is the logo's size centred in the frame: 140×80 around 120×60 leaves a 10-pixel
  // gilded band, and subtracting it keeps the logo area transparent.
  inner.addRect(QRectF((kFrameWidth - kLogoWidth) / 2.0, (kFrameHeight - kLogoHeight) / 2.0,
                       kLogoWidth, kLogoHeight));
  QLinearGradient gold(0, 0, kFrameWidth, kFrameHeight);
  gold.setColorAt(0, QColor(255, 230, 140));
  gold.setColorAt(0.45, QColor(190, 140, 40));
  gold.setColorAt(0.55, QColor(240, 200, 90));
  gold.setColorAt(1, QColor(120, 80, 20));
  p.setPen(QPen(QColor(90, 60, 10), 1.2));
  p.setBrush(gold);
  p.drawPath(outer.subtracted(inner));
  p.setPen(QPen(QColor(255, 245, 200, 160), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(4, 4, kFrameWidth - 8, kFrameHeight - 8), 5, 5);
  // A small red rivet in each corner, 5 pixels in from both edges.
  for (QPointF at : {QPointF(5, 5), QPointF(kFrameWidth - 5, 5), QPointF(5, kFrameHeight - 5),
                     QPointF(kFrameWidth - 5, kFrameHeight - 5)}) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 20, 30));
    p.drawEllipse(at, 2.5, 2.5);
  }
  return img;
}

// Places stars by fixed arithmetic, so the same count, area and seed always give the same sky;
// fmod wraps each position inside `area`, and the dot radius cycles 0.9, 1.3, 1.7.
void Stars(QPainter& p, int count, QRectF area, int seed) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 250, 210));
  for (int i = 0; i < count; ++i) {
    const double x = area.left() + std::fmod(37.3 * (i + 1) * (seed + 3), area.width());
    const double y = area.top() + std::fmod(19.7 * (i + 2) * (seed + 5), area.height());
    p.drawEllipse(QPointF(x, y), 0.9 + (i % 3) * 0.4, 0.9 + (i % 3) * 0.4);
  }
}

// One note whose top-left is `at`, scaled by `size`: an oval head at the bottom, a stem up its
// right side, and a short flag slanting down from the stem's top.
void Note(QPainter& p, QPointF at, double size, QColor colour) {
  p.setPen(QPen(colour, size * 0.12));
  p.setBrush(colour);
  p.drawEllipse(QRectF(at.x(), at.y() + size * 0.7, size * 0.42, size * 0.3));
  p.drawLine(QPointF(at.x() + size * 0.4, at.y() + size * 0.82),
             QPointF(at.x() + size * 0.4, at.y()));
  p.drawLine(QPointF(at.x() + size * 0.4, at.y()),
             QPointF(at.x() + size * 0.7, at.y() + size * 0.2));
}

// One station logo: Word names the picture ("RRADIO_LOGO_" + Word), Top and Bottom shade the
// background, Ink colours text and emblem, and an empty Line2 makes a one-line logo.
struct Logo {
  const char* Word;
  QColor Top, Bottom, Ink;
  const char* Line1;
  const char* Line2;
  int Emblem;  // 0 suits, 1 notes, 2 moon, 3 cards, 4 jack, 5 waves
};

// The Logo field of each kStations entry names one of these Words.
const Logo kLogos[] = {
    {"TARNEL", QColor(20, 90, 50), QColor(6, 40, 22), QColor(255, 225, 90), "TARNEL", "RADIO", 0},
    {"WALTZ", QColor(120, 30, 70), QColor(50, 10, 30), QColor(255, 235, 240), "Qel", "WALTZ", 1},
    {"NIGHT", QColor(20, 30, 90), QColor(5, 8, 30), QColor(230, 235, 255), "NIGHTS", "FM", 2},
    {"KARTEN", QColor(200, 200, 205), QColor(120, 120, 130), QColor(30, 30, 40), "KARTEN", "RADIO",
     3},
    {"JACK", QColor(170, 20, 30), QColor(70, 5, 10), QColor(255, 240, 200), "JACK", "FM", 4},
    {"RADIOUN", QColor(90, 95, 105), QColor(40, 42, 48), QColor(235, 235, 240), "RADIO", "", 5},
};

QImage LogoPicture(const Logo& logo) {
  QImage img = art::NewImage(kLogoWidth, kLogoHeight);
  QPainter p(&img);
  art::SetupPainter(p);
  const QRectF box(0, 0, kLogoWidth, kLogoHeight);
  p.setPen(Qt::NoPen);
  p.setBrush(art::Vertical(box, logo.Top, logo.Bottom));
  p.drawRect(box);
  // The emblem fills the left part of the logo, up to about x 52 where the text box begins; Emblem
  // 5 and any value not listed fall to the radio-mast default.
  switch (logo.Emblem) {
    case 0:
      // A 2×2 grid of suit shapes: s % 2 picks the column and s / 2 the row; the first two are
      // red, the last two white.
      for (int s = 0; s < 4; ++s) {
        p.setBrush(s < 2 ? QColor(220, 40, 50) : QColor(250, 250, 250));
        p.drawPath(art::SuitPath(s, QRectF(6 + (s % 2) * 22, 8 + (s / 2) * 22, 20, 20)));
      }
      break;
    case 1:
      Note(p, QPointF(10, 12), 26, logo.Ink);
      Note(p, QPointF(28, 20), 22, logo.Ink.darker(130));
      break;
    case 2: {
      Stars(p, 14, box, 3);
      p.setBrush(QColor(255, 240, 170));
      QPainterPath moon;
      moon.addEllipse(QRectF(10, 10, 36, 36));
      QPainterPath bite;
      // A second circle offset up and right is cut out of the first, leaving a crescent.
      bite.addEllipse(QRectF(20, 4, 34, 34));
      p.drawPath(moon.subtracted(bite));
      break;
    }
    case 3:
      for (int i = 0; i < 3; ++i) {
        // Each card is drawn turned about (28, 48) by −20°, 0° and 20°, fanning three cards from
        // one pivot; save and restore keep each turn from carrying into the next card and later
        // drawing.
        p.save();
        p.translate(28, 48);
        p.rotate(-20 + i * 20);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(255, 255, 250));
        p.drawRoundedRect(QRectF(-10, -36, 20, 30), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(art::SuitColour(i));
        p.drawPath(art::SuitPath(i, QRectF(-6, -29, 12, 12)));
        p.restore();
      }
      break;
    case 4: {
      p.setPen(QPen(QColor(60, 40, 10), 1));
      p.setBrush(QColor(255, 250, 235));
      p.drawRoundedRect(QRectF(12, 6, 32, 48), 4, 4);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(235, 190, 50));
      p.drawRect(QRectF(18, 12, 20, 8));
      p.setBrush(QColor(245, 210, 170));
      p.drawEllipse(QRectF(20, 20, 16, 16));
      p.setBrush(QColor(30, 60, 160));
      p.drawRect(QRectF(17, 37, 22, 13));
      p.setPen(QColor(180, 20, 30));
      p.setFont(art::Font("Liberation Serif", 11, true));
      p.drawText(QRectF(13, 6, 10, 12), Qt::AlignCenter, "J");
      break;
    }
    default:
      p.setPen(QPen(logo.Ink, 3, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      for (int r = 1; r <= 3; ++r)
        p.drawArc(QRectF(26 - 8 * r, 30 - 8 * r, 16 * r, 16 * r), 30 * 16, 120 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(logo.Ink);
      p.drawEllipse(QPointF(26, 30), 4, 4);
      p.drawRect(QRectF(24, 30, 4, 20));
      break;
  }
  const bool oneLine = logo.Line2[0] == '\0';
  // The station's word at the largest size that leaves a margin inside the logo.
  const QString word = QString::fromLatin1(logo.Line1);
  double size = 16;
  // Starts at 16 points and steps down by 0.5 until the word is at most 62 pixels wide in the
  // 64-pixel box, stopping at 9 even if it still does not fit; a word that fits at 16 keeps that
  // size.
  while (size > 9 &&
         QFontMetricsF(art::Font("DejaVu Sans", size, true)).horizontalAdvance(word) > 62)
    size -= 0.5;
  // A one-line logo centres the word in a taller box lower down; with two lines the word sits
  // higher and Line2 follows below at a fixed 14 points.
  art::OutlinedText(p, QRectF(52, oneLine ? 14 : 6, 64, oneLine ? 32 : 26), word,
                    art::Font("DejaVu Sans", size, true), logo.Ink, QColor(0, 0, 0, 160), 2);
  if (!oneLine)
    art::OutlinedText(p, QRectF(52, 30, 64, 24), QString::fromLatin1(logo.Line2),
                      art::Font("DejaVu Serif", 14, true), logo.Ink.darker(115),
                      QColor(0, 0, 0, 160), 2);
  p.setPen(QPen(QColor(0, 0, 0, 120), 1));
  p.setBrush(Qt::NoBrush);
  // The border is inset half a pixel so the one-pixel line falls on whole pixels.
  p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
  return img;
}

QImage Flag(const RadioCountry& country, const std::filesystem::path& folder) {
  QImage source;
  // An empty folder skips loading, and a missing or unreadable file leaves the image null; either
  // way the drawn neutral flag is used.
  if (!folder.empty())
    source.load(QString::fromStdString((folder / (std::string(country.Flag) + ".png")).string()));
  return source.isNull() ? NeutralFlag() : art::FitCountryFlag(source);
}

struct Station {
  const char* Code;
  const char* Identifier;  // seven characters
  const char* Name;        // UTF-8
  const char* Place;       // UTF-8
  const char* Mount;
  const char* Logo;
};

// Every station plays from one of the club station's three mounts.
const Station kStations[] = {
    {"RUS", "TARNEL1", "Tarnel Radio", "Tarnel Club", "/tarnel.mp3", "TARNEL"},
    {"RUS", "QELVALS", "Qel Вальс", "Москва", "/waltz.mp3", "WALTZ"},
    {"UA0", "KYIVNIT", "Kyiv Nights", "Київ", "/night.mp3", "NIGHT"},
    {"DE0", "KARTEN1", "Kartenradio", "Hamburg", "/waltz.mp3", "KARTEN"},
    {"USA", "JACKFM1", "Jack of Trumps FM", "New York", "/tarnel.mp3", "JACK"},
    {"UK0", "LASTTRK", "Last Trick Radio", "London", "/night.mp3", "RADIOUN"},
    {"CZ0", "TRUMF01", "Radio Trumf", "Praha", "/tarnel.mp3", "RADIOUN"},
    {"JAP", "TOKYO01", "Tokyo Deal", "Tokyo", "/waltz.mp3", "RADIOUN"},
};

}  // namespace

// For example "RUS" gives "RRADIO_FLAG_RUS"; AddRadioPictures names each flag this way.
std::string FlagName(const char* countryCode) {
  return std::string("RRADIO_FLAG_") + countryCode;
}

std::vector<std::string> LogoWords() {
  std::vector<std::string> words;
  for (const Logo& logo : kLogos)
    words.push_back(logo.Word);
  return words;
}

void AddRadioPictures(art::Sink& sink, const std::filesystem::path& flagFolder) {
  sink.Png("RRADIO_MAING", OnOff(QColor(40, 230, 80), true));
  sink.Png("RRADIO_MAINR", OnOff(QColor(230, 40, 40), false));
  // Levels 0 to 10 get two-digit names, "RRADIO_VOLUME00" to "RRADIO_VOLUME10", the picture for
  // level v having its first v bars lit.
  for (int v = 0; v <= 10; ++v)
    sink.Png("RRADIO_VOLUME" + std::string(1, char('0' + v / 10)) + char('0' + v % 10), Volume(v));
  sink.Png("RRADIO_RAMKA", Frame());
  for (const Logo& logo : kLogos)
    sink.Png(std::string("RRADIO_LOGO_") + logo.Word, LogoPicture(logo));
  for (const RadioCountry& country : kRadioCountries)
    sink.Png(FlagName(country.Code), Flag(country, flagFolder));
}

std::string StationListText(const std::string& stationBase) {
  std::string text =
      "# The stations of the Tarnel club. A line: country code, \"#\", a seven-letter\r\n"
      "# identifier, then \"#\"-separated name, place, stream address and logo picture.\r\n";
  for (const Station& s : kStations) {
    // A line holds code, identifier, name, place, stream address and logo name, each followed by
    // "#", and ends with CRLF; the stream address is stationBase with the mount appended, so
    // "/waltz.mp3" lands directly after the base. Only name and place are converted to
    // Windows-1251.
    text += std::string(s.Code) + "#" + s.Identifier + "#" + Utf8ToCp1251(s.Name) + "#" +
            Utf8ToCp1251(s.Place) + "#" + stationBase + s.Mount + "#RRADIO_LOGO_" + s.Logo +
            "#\r\n";
  }
  return text;
}

}  // namespace tarnel::radio_art
