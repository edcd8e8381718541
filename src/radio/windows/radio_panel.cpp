/*
 * Draws the radio panel and turns mouse releases into signals: a left release emits Toggled, a
 * right one emits WindowAsked. Draw chooses the lamp with RadioStatePicture, keeps that name in
 * state_, and composes the shelf, the set and the lamp on the box's surface.
 */
#include "radio/windows/radio_panel.h"

#include <QContextMenuEvent>
#include <QPainter>

#include "ui/pictures/picture_image.h"

namespace tarnel {
namespace {

// Where the set stands on the shelf's plank and where its lamp glows beside it.
constexpr QPoint kSetPlace(50, 32);
constexpr QPoint kLampPlace(160, 78);

}  // namespace

std::string RadioStatePicture(bool available, bool on) {
  // Availability is checked first, so a missing radio shows grey whether or not on is set.
  if (!available) return "GRadioB";
  return on ? "GRadioG" : "GRadioR";
}

RadioPanel::RadioPanel(const ResourceLocator& locator, QWidget* parent)
    : PictureBox(parent), locator_(locator) {
  // The window's background shows through the shelf's clear wall.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setCursor(Qt::PointingHandCursor);
  Place({0, 0, kRadioPanelWidth, kRadioPanelHeight});
  shelf_ = LoadPngImage(locator_, "GPolkaNw");
  set_ = LoadPngImage(locator_, "GRadioA");
  connect(this, &PictureBox::Released, this, [this](int, int, bool right) {
    if (right)
      emit WindowAsked();
    else
      emit Toggled();
  });
}

void RadioPanel::Draw(bool available, bool on) {
  state_ = RadioStatePicture(available, on);
  QImage& surface = Surface();
  surface.fill(Qt::transparent);
  QPainter p(&surface);
  if (!shelf_.isNull()) p.drawImage(0, 0, shelf_);
  if (!set_.isNull()) p.drawImage(kSetPlace, set_);
  // The lamp is loaded on each Draw, since its picture depends on the state; the shelf and the set
  // are loaded once.
  const QImage lamp = LoadPngImage(locator_, state_);
  if (!lamp.isNull()) p.drawImage(kLampPlace, lamp);
  // The painter is ended before Refresh so the surface is complete when it is shown.
  p.end();
  Refresh();
}

void RadioPanel::contextMenuEvent(QContextMenuEvent* event) {
  // Accepting here stops the right click from reaching the parent window's popup menu.
  event->accept();
}

}  // namespace tarnel
