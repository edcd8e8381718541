// TFStat: the "Statistics" window, the club's counters of this game and the like button.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "online/statistics.h"
#include "platform/resource_library.h"
#include "ui/options/dialog_look.h"

class QLabel;

namespace tarnel {

struct Settings;
class TQelCardsButton;

class TFStat : public QDialog {
  Q_OBJECT
 public:
  // Asks for a nick in an input box titled `title`; nothing when cancelled. Text in UTF-8.
  using NickPrompt = std::function<std::optional<QString>(QWidget* parent, const QString& title)>;

  // Reads the statistics at once. `saveSettings` writes the settings after a like. Without the
  // design library the settings fall back to the gray aristocratic design (the plain look).
  TFStat(StatisticsClient& client, Settings& settings, const ResourceLocator& locator,
         std::function<void()> saveSettings, QWidget* parent = nullptr,
         NickPrompt askNick = AskNick);

  static std::optional<QString> AskNick(QWidget* parent, const QString& title);

  // The like button's action (the nick prompt when the passport nick is still the default).
  void Button1Click();

  QLabel* Label(int line) const { return labels_[line - 1]; }
  QLabel* Value(int line) const { return values_[line - 1]; }
  TQelCardsButton* Button1() const { return button1_; }
  TQelCardsButton* Button2() const { return button2_; }
  DialogLook Look() const { return look_.Look(); }
  const std::optional<TQelStat>& Shown() const { return stat_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowLines();

  StatisticsClient& client_;
  Settings& settings_;
  std::function<void()> saveSettings_;
  NickPrompt askNick_;
  AuxiliaryLook look_;
  std::optional<TQelStat> stat_;
  std::array<QLabel*, kStatLines> labels_{};
  std::array<QLabel*, kStatLines> values_{};
  TQelCardsButton* button1_ = nullptr;
  TQelCardsButton* button2_ = nullptr;
  QTimer timer48_;
};

}  // namespace tarnel
