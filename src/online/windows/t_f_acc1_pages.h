// The painted pages of the account window: "My results", "Top 10", "About me" and "President".
// Each page is a picture box: it draws into an image of exactly its own size and shows it.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "online/online_account.h"
#include "online/windows/account_pictures.h"
#include "online/windows/account_window_context.h"

class QPushButton;

namespace tarnel {

inline constexpr int kAccountPageWidth = 640;
inline constexpr int kAccountPageHeight = 440;

// The page's paper, heading and refresh button; subclasses draw the rest.
class AccountPage : public QWidget {
  Q_OBJECT
 public:
  AccountPage(const OnlineAccount& account, const AccountWindowContext& context,
              const AccountArt& art, QWidget* parent);

  void Redraw();
  const QImage& Picture() const { return picture_; }
  // Every text of the last drawing, in drawing order.
  const QStringList& DrawnTexts() const { return texts_; }
  // Null on the pages without one.
  QPushButton* RefreshButton() const { return refresh_; }

 protected:
  virtual void Draw(QPainter& p) = 0;
  void paintEvent(QPaintEvent* event) override;
  // The refresh button under the page's drawing, captioned row 254 "Refresh".
  QPushButton* AddRefreshButton(int x, int y, int width);
  void Heading(QPainter& p, int row, int y);
  // Text vertically centred in a row, cut with "..." to `width`; remembered for DrawnTexts.
  void RowText(QPainter& p, const QRect& row, int x, int width, const QString& text,
               Qt::Alignment align = Qt::AlignLeft);
  // A band of alternating rows' ground.
  void RowGround(QPainter& p, const QRect& row, int index) const;
  QString Text(const std::string& cp1251) const;
  QString Word(int row) const;

  const OnlineAccount& account_;
  const AccountWindowContext& context_;
  const AccountArt& art_;
  QStringList texts_;

 private:
  QImage picture_;
  QPushButton* refresh_ = nullptr;
};

class ResultsPage : public AccountPage {
  Q_OBJECT
 public:
  using AccountPage::AccountPage;
  void Build();

 protected:
  void Draw(QPainter& p) override;
};

class TopTenPage : public AccountPage {
  Q_OBJECT
 public:
  using AccountPage::AccountPage;
  void Build();
  // Row `i` (0..9) of the list, for the tests and the shots.
  static QRect RowRect(int i);

 protected:
  void Draw(QPainter& p) override;
};

class AboutMePage : public AccountPage {
  Q_OBJECT
 public:
  using AccountPage::AccountPage;
  void Build();
  static QRect RowRect(int i);

 protected:
  void Draw(QPainter& p) override;
};

class PresidentPage : public AccountPage {
  Q_OBJECT
 public:
  using AccountPage::AccountPage;
  void Build();
  // The row of profile text `profileIndex` (2 About .. 13 YouTube).
  static QRect RowRect(int profileIndex);
  // "Copied to clipboard!" for a while after a copy; empty otherwise.
  const QString& Note() const { return note_; }

 protected:
  void Draw(QPainter& p) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The profile index under `pos` whose text a click would use, or -1.
  int ClickableAt(QPoint pos) const;
  QString note_;
  QTimer noteTimer_;
};

}  // namespace tarnel
