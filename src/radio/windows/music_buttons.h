// The web music's three buttons at the bottom left of the main window (play/pause, next,
// volume, 61 x 61 each) and the balloon over the play button that names the track.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

#include "platform/resource_library.h"

namespace tarnel {

class PictureBox;

inline constexpr int kMusicButtonSize = 61;
// The buttons show only from this scale factor on.
inline constexpr double kMusicButtonsScale = 1.5;
// How long the balloon stays up.
inline constexpr int kBalloonMs = 5000;

// A rounded balloon with a tail pointing down at what it describes.
class MusicBalloon : public QWidget {
 public:
  explicit MusicBalloon(QWidget* parent);
  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  // Opens with its tail's tip at `tip` (in the parent's coordinates).
  void ShowAt(QPoint tip);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

class MusicButtons : public QObject {
  Q_OBJECT
 public:
  MusicButtons(const ResourceLocator& locator, QWidget& window);

  // x 10, 75 and 140, 70 pixels above the bottom of a window `height` high.
  void Place(int windowHeight);
  void SetVisible(bool shown);
  // Draws the play button for the state, the volume's level, and the balloon's text.
  void Draw(bool playing, int volume, const QString& caption);

  PictureBox* ImagePlay() const { return buttons_[0]; }
  PictureBox* ImageNext() const { return buttons_[1]; }
  PictureBox* ImageVolume() const { return buttons_[2]; }
  MusicBalloon& Balloon() { return *balloon_; }
  // The mouse came over the play button: the balloon opens for a while.
  void ShowBalloon();

 signals:
  void PlayClicked();
  void NextClicked();
  void VolumeClicked(int x);

 private:
  void Paint(PictureBox& box, const QImage& picture);

  const ResourceLocator& locator_;
  std::array<PictureBox*, 3> buttons_{};
  MusicBalloon* balloon_ = nullptr;
  QTimer balloonTimer_;
  QImage play_, pause_, next_, volume_;
};

}  // namespace tarnel
