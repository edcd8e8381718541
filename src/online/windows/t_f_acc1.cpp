/*
 * Implements the modal account dialog. Its first tab, built here, edits the current user; the
 * other four tabs are page widgets built from the same account and art. Edits write straight into
 * account_.CurrentUser through Edited. Refresh copies the whole account back into the widgets,
 * with filling_ set so that the radio handler does not write it back; the country lists use their
 * own Filling guard. Each button calls an account operation and then Refresh or RefreshControls.
 * saveEnabled_ is the window's own state, which nick and password edits raise and a successful
 * save clears.
 */
#include "online/windows/t_f_acc1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

#include "core/cp1251.h"
#include "online/countries.h"
#include "online/windows/country_pickers.h"
#include "online/windows/t_f_acc1_pages.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/program_fonts.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

constexpr const char* kFace = "Comic Sans MS";
// The four edits' fields by edit index; Edited, RefreshLamps and Refresh index this array and
// their text arrays the same way.
constexpr AccountField kEditFields[4] = {AccountField::Nick, AccountField::Password,
                                         AccountField::City, AccountField::EMail};

// The account page's grid: labels, then the edits, then each edit's lamp.
constexpr int kLabelLeft = 24;
constexpr int kLabelWidth = 150;
constexpr int kEditLeft = 180;
constexpr int kEditWidth = 190;
constexpr int kLineHeight = 26;
constexpr int kFirstLineTop = 52;
constexpr int kLineStep = 33;

// Rows are 33 pixels apart from 52, so row 4 (the region list) starts at 52 + 4 * 33 = 184.
int LineTop(int row) {
  return kFirstLineTop + kLineStep * row;
}

QLabel* PageLabel(const QString& text, QWidget* parent, int size, bool bold, const QColor& ink) {
  auto* label = new QLabel(text, parent);
  label->setFont(WholeTextFont(PixelFont(kFace, size, bold), text));
  label->setStyleSheet(
      QStringLiteral("QLabel { color: %1; background: transparent; }").arg(ink.name()));
  return label;
}

}  // namespace

TFAcc1::TFAcc1(OnlineAccount& account, AccountClient& client, const AccountWindowContext& context,
               QWidget* parent)
    : QDialog(parent),
      account_(account),
      client_(client),
      context_(context),
      art_(context.Locator),
      skins_(std::make_unique<ButtonSkinCache>(context.ProgramFolder)) {
  // The button skin cache is created before any page, since every DialogButton below draws with
  // the skins it serves to this window.
  skins_->ServeWindow(*this);
  setWindowTitle(Word(rows::kClubName));
  setModal(true);
  pages_ = new QTabWidget(this);
  QFont tabFont = PixelFont(kFace, 15, true);
  pages_->setFont(tabFont);
  pages_->addTab(BuildAccountPage(), Word(rows::kMyAccount));
  // Each page is constructed, then built, before it becomes a tab.
  results_ = new ResultsPage(account_, context_, art_, pages_);
  topTen_ = new TopTenPage(account_, context_, art_, pages_);
  aboutMe_ = new AboutMePage(account_, context_, art_, pages_);
  president_ = new PresidentPage(account_, context_, art_, pages_);
  results_->Build();
  topTen_->Build();
  aboutMe_->Build();
  president_->Build();
  pages_->addTab(results_, Word(rows::kMyResults));
  pages_->addTab(topTen_, Word(rows::kTop10));
  pages_->addTab(aboutMe_, Word(rows::kAboutMe));
  pages_->addTab(president_, Word(rows::kPresident));
  pages_->setStyleSheet(QStringLiteral(
      "QTabWidget::pane { border: 2px solid #966420; border-radius: 4px; top: -2px; }"
      "QTabBar::tab { color: #501e0a; background: #ecdcb4; border: 1px solid #966420;"
      " border-bottom: none; padding: 5px 12px; margin-right: 2px;"
      " border-top-left-radius: 6px; border-top-right-radius: 6px; }"
      "QTabBar::tab:selected { color: #800000; background: #fff8e1; }"
      "QTabBar::tab:!selected { margin-top: 3px; }"));
  // Room for the tab bar and the pane's border around the pages' own size.
  const QSize tabs(kAccountPageWidth + 6,
                   kAccountPageHeight + pages_->tabBar()->sizeHint().height() + 6);
  pages_->setGeometry(6, 6, tabs.width(), tabs.height());
  setFixedSize(tabs.width() + 12, tabs.height() + 12);

  connect(results_->RefreshButton(), &QPushButton::clicked, this, [this] {
    // Results are read from the club only when logged in; logged out, the button just redraws what
    // is held.
    if (account_.AccountState != kNotLoggedIn) ReadResults(account_, client_);
    Refresh();
  });
  connect(topTen_->RefreshButton(), &QPushButton::clicked, this, [this] {
    ReadTopTen(account_, client_);
    Refresh();
  });
  connect(aboutMe_->RefreshButton(), &QPushButton::clicked, this, [this] {
    // Logged out, the About me button does nothing; Refresh also keeps it disabled in that state.
    if (account_.AccountState == kNotLoggedIn) return;
    // The profile editor runs first, so the president read and Refresh that follow show whatever
    // it changed.
    if (openProfileEditor_) openProfileEditor_(this);
    ReadPresident(account_, client_);
    Refresh();
  });

  // On opening the save button follows the user file and the log-in; the password starts hidden.
  saveEnabled_ = !account_.UserFilePresent && account_.AccountState != kNotLoggedIn;
  // Checking the box emits toggled, which switches the password edit to hidden echo; the edit
  // exists by now because BuildAccountPage has run.
  hidePassword_->setChecked(true);
  // Refresh is the first call to fill the widgets from the account, so it must come after all
  // pages and connections exist.
  Refresh();
}

TFAcc1::~TFAcc1() = default;

void TFAcc1::keyPressEvent(QKeyEvent* event) {
  // Enter is swallowed unless a push button has focus, so pressing it in an edit or list does not
  // trigger the dialog's default button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !qobject_cast<QPushButton*>(focusWidget())) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

QString TFAcc1::Word(int row) const {
  return QWord(row, context_.LanguageIndex);
}

QWidget* TFAcc1::BuildAccountPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("AccountPage"));
  page->setFixedSize(kAccountPageWidth, kAccountPageHeight);
  page->setAutoFillBackground(true);
  QPalette paper = page->palette();
  paper.setColor(QPalette::Window, QColor(255, 248, 225));
  page->setPalette(paper);

  const QColor heading(128, 0, 0), ink(40, 20, 10);
  QLabel* title = PageLabel(Word(rows::kYourAccountInformation), page, 20, true, heading);
  title->setAlignment(Qt::AlignCenter);
  title->setGeometry(60, 8, kAccountPageWidth - 120, 30);
  star_ = new QLabel(page);
  star_->setGeometry(kAccountPageWidth - 52, 6, 32, 32);

  // Labels of the grid, in the order of its rows.
  const QString colon = QStringLiteral(":");
  const QString labels[7] = {Word(rows::kNick) + colon,        Word(rows::kPassword) + colon,
                             Word(rows::kCity) + colon,        QStringLiteral("E-Mail:"),
                             Word(rows::kCountry) + colon,     Word(rows::kSex) + colon,
                             Word(rows::kRegistration) + colon};
  // Row 5 has no label of its own: it holds the country list and short name beneath the region's
  // "Country" label.
  const int labelLines[7] = {0, 1, 2, 3, 4, 6, 7};
  for (int i = 0; i < 7; ++i) {
    QLabel* label = PageLabel(labels[i], page, 16, true, ink);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(kLabelLeft, LineTop(labelLines[i]), kLabelWidth, kLineHeight);
  }
  const QString editStyle = QStringLiteral(
      "QLineEdit { background: white; color: #000080; border: 1px solid #966420;"
      " border-radius: 3px; padding: 1px 4px; }"
      "QLineEdit:disabled { background: #f4ecd8; color: #404060; }"
      // A hidden password shows as "#" characters.
      " QLineEdit { lineedit-password-character: 35; }");
  for (int i = 0; i < 4; ++i) {
    auto* edit = new QLineEdit(page);
    edit->setFont(PixelFont(kFace, 16));
    edit->setStyleSheet(editStyle);
    edit->setMaxLength(MaxLength(kEditFields[i]));
    // The validator is parented to the edit, so it is destroyed with the edit.
    edit->setValidator(new TypingFilter(kEditFields[i], edit));
    edit->setGeometry(kEditLeft, LineTop(i), kEditWidth, kLineHeight);
    connect(edit, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { Edited(i, text); });
    edits_[i] = edit;
    lampLabels_[i] = new QLabel(page);
    // The 12-pixel lamp is centred on the 26-pixel line: top = LineTop(i) + 7.
    lampLabels_[i]->setGeometry(kEditLeft + kEditWidth + 8, LineTop(i) + (kLineHeight - 12) / 2, 12,
                                12);
  }
  hidePassword_ = new QCheckBox(Word(rows::kHidePassword), page);
  hidePassword_->setFont(WholeTextFont(PixelFont(kFace, 15), hidePassword_->text()));
  hidePassword_->setGeometry(kEditLeft + kEditWidth + 30, LineTop(1), 230, kLineHeight);
  connect(hidePassword_, &QCheckBox::toggled, this, [this](bool hide) {
    PasswordEdit()->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
  });

  // The country pickers: the region, the region's countries with their flags, the short name.
  const QString listStyle = QStringLiteral(
      "QComboBox { background: white; color: #000080; border: 1px solid #966420;"
      " border-radius: 3px; padding: 1px 6px; combobox-popup: 0; }"
      "QComboBox:disabled { background: #f4ecd8; color: #404060; }");
  pickers_ = std::make_unique<CountryPickers>(*page, context_.Locator, context_.LanguageIndex,
                                              listStyle, PixelFont(kFace, 15));
  region_ = pickers_->Region();
  country_ = pickers_->Country();
  region_->setGeometry(kEditLeft, LineTop(4), kEditWidth, kLineHeight);
  country_->setGeometry(kEditLeft, LineTop(5), kEditWidth + 50, kLineHeight);
  shortName_ = new QLineEdit(page);
  shortName_->setReadOnly(true);
  shortName_->setFocusPolicy(Qt::NoFocus);
  shortName_->setFont(PixelFont(kFace, 15));
  shortName_->setStyleSheet(
      QStringLiteral("QLineEdit { background: #f4ecd8; color: #000080; border: 1px solid #966420;"
                     " border-radius: 3px; padding: 1px 4px; }"));
  shortName_->setGeometry(kEditLeft + kEditWidth + 58, LineTop(5), 150, kLineHeight);
  connect(region_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index changes caused by Show while refilling, and the -1 a cleared list reports, are
    // ignored. Region r is at index r - 1, hence the + 1.
    if (pickers_->Filling() || index < 0) return;
    ChooseRegion(account_.CurrentUser, index + 1);
    // Choosing a region refills the country list from the user's new Country2 code.
    FillCountries();
  });
  connect(country_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (pickers_->Filling() || index < 0) return;
    ChooseCountry(account_.CurrentUser, index);
    ShowCountry();
  });

  male_ = new QRadioButton(Word(rows::kMale), page);
  female_ = new QRadioButton(Word(rows::kFemale), page);
  male_->setFont(WholeTextFont(PixelFont(kFace, 15), male_->text()));
  female_->setFont(WholeTextFont(PixelFont(kFace, 15), female_->text()));
  male_->setGeometry(kEditLeft, LineTop(6), 120, kLineHeight);
  female_->setGeometry(kEditLeft + 125, LineTop(6), 150, kLineHeight);
  connect(male_, &QRadioButton::toggled, this, [this](bool on) {
    // Only the male button is connected. The buttons are exclusive, so choosing female unchecks
    // male and arrives here with on false. During Refresh filling_ blocks the write.
    if (!filling_) account_.CurrentUser.Sex = SexLetter(on ? SexChoice::Male : SexChoice::Female);
  });

  registration_ = new QLineEdit(page);
  registration_->setReadOnly(true);
  registration_->setFocusPolicy(Qt::NoFocus);
  registration_->setFont(PixelFont(kFace, 15));
  registration_->setStyleSheet(shortName_->styleSheet());
  registration_->setGeometry(kEditLeft, LineTop(7), 120, kLineHeight);
  members_ = PageLabel(QString(), page, 15, true, QColor(0, 0, 128));
  members_->setGeometry(kEditLeft + 140, LineTop(7), 280, kLineHeight);

  ratedPlay_ = new QCheckBox(Word(rows::kPlayGlobalRating), page);
  ratedPlay_->setFont(WholeTextFont(PixelFont(kFace, 16, true), ratedPlay_->text()));
  ratedPlay_->setGeometry(kEditLeft, LineTop(8) + 4, ratedPlay_->sizeHint().width(), kLineHeight);
  // clicked, unlike toggled, fires only for the user's click, so setChecked in Refresh does not
  // start a rated-play change.
  connect(ratedPlay_, &QCheckBox::clicked, this, [this](bool ticked) {
    SetRatedPlayBox(account_, ticked);
    Refresh();
  });

  // The buttons along the bottom, in the order a new member uses them.
  TQelCardsButton** buttons[4] = {&create_, &logIn_, &save_, &delete_};
  const int captions[4] = {rows::kCreateAccount, rows::kLoginToAccount, rows::kSave, rows::kDelete};
  const int widths[4] = {180, 180, 110, 110};
  int x = 16;
  for (int i = 0; i < 4; ++i) {
    TQelCardsButton* b = DialogButton(Word(captions[i]), page);
    b->setFont(WholeTextFont(PixelFont(kFace, 16, true), b->text()));
    b->SetGrayDis(true);
    b->setGeometry(x, kAccountPageHeight - 48, widths[i], 34);
    // Buttons start at x = 16, 204, 404 and 522; the extra 12 after the log-in button separates
    // the account actions from save and delete.
    x += widths[i] + 8 + (i == 1 ? 12 : 0);
    *buttons[i] = b;
  }
  connect(create_, &QPushButton::clicked, this, &TFAcc1::CreateClick);
  connect(logIn_, &QPushButton::clicked, this, &TFAcc1::LogInClick);
  connect(save_, &QPushButton::clicked, this, &TFAcc1::SaveClick);
  connect(delete_, &QPushButton::clicked, this, &TFAcc1::DeleteClick);
  // Tab follows the page as it reads: line by line, the buttons last.
  const std::vector<QWidget*> order{edits_[0], edits_[1], hidePassword_, edits_[2], edits_[3],
                                    region_,   country_,  male_,         female_,   ratedPlay_,
                                    create_,   logIn_,    save_,         delete_};
  for (std::size_t i = 1; i < order.size(); ++i)
    setTabOrder(order[i - 1], order[i]);
  return page;
}

void TFAcc1::Edited(int edit, const QString& text) {
  // The account keeps its texts in Windows-1251, so the typed UTF-8 text is converted before it is
  // stored.
  std::string bytes = Utf8ToCp1251(text.toStdString());
  switch (kEditFields[edit]) {
    case AccountField::Nick:
      TypeNick(account_, std::move(bytes));
      // Only a nick or password change makes saving worthwhile; city and e-mail are not written to
      // the user file.
      saveEnabled_ = true;
      break;
    case AccountField::Password:
      TypePassword(account_, std::move(bytes));
      saveEnabled_ = true;
      break;
    case AccountField::City:
      account_.CurrentUser.City = std::move(bytes);
      break;
    // The only other edit index is 3, the e-mail.
    default:
      account_.CurrentUser.EMail = std::move(bytes);
      break;
  }
  RefreshLamps();
  RefreshControls();
}

void TFAcc1::FillCountries() {
  pickers_->Show(account_.CurrentUser.Country2);
  ShowCountry();
}

void TFAcc1::ShowCountry() {
  const TQelUser& u = account_.CurrentUser;
  const std::optional<std::string> shortName = CountryShortName(u.Country2);
  // Logged in, the box shows what the club keeps for the member.
  const std::string& shown =
      account_.AccountState == kNotLoggedIn ? shortName.value_or(u.Country1) : u.Country1;
  shortName_->setText(QString::fromStdString(Cp1251ToUtf8(shown)));
}

void TFAcc1::RefreshLamps() {
  const TQelUser& u = account_.CurrentUser;
  const std::string* texts[4] = {&u.Nick, &u.Pw, &u.City, &u.EMail};
  for (int i = 0; i < 4; ++i) {
    // The lamp follows each field's check result, and the result is kept in lampShown_.
    lampShown_[i] = CheckAccountField(*texts[i], kEditFields[i]);
    const QImage& lamp = art_.FieldLamp(lampShown_[i]);
    lampLabels_[i]->setPixmap(lamp.isNull() ? QPixmap() : QPixmap::fromImage(lamp));
  }
}

void TFAcc1::RefreshControls() {
  const AccountControls c = ControlsFor(account_);
  const bool running = account_.RatedGameRunning;
  create_->setEnabled(c.Create);
  logIn_->setEnabled(c.LogIn);
  logIn_->setText(Word(c.LogInCaptionRow));
  // While a rated game runs, save, delete and the hide-password box are disabled, whatever else
  // allows them.
  save_->setEnabled(!running && saveEnabled_);
  delete_->setEnabled(!running && account_.UserFilePresent);
  for (QLineEdit* edit : edits_)
    edit->setEnabled(c.Edits);
  for (QWidget* w : std::initializer_list<QWidget*>{region_, country_, male_, female_})
    w->setEnabled(c.Edits);
  hidePassword_->setEnabled(!running);
  ratedPlay_->setEnabled(c.RatedPlayBox);
}

void TFAcc1::Refresh() {
  filling_ = true;
  const TQelUser& u = account_.CurrentUser;
  const std::string* texts[4] = {&u.Nick, &u.Pw, &u.City, &u.EMail};
  for (int i = 0; i < 4; ++i) {
    const QString text = QString::fromStdString(Cp1251ToUtf8(*texts[i]));
    // setText is called only on a real difference, so an edit the user is typing in keeps its
    // cursor and selection.
    if (edits_[i]->text() != text) edits_[i]->setText(text);
  }
  (u.Sex == 'W' ? female_ : male_)->setChecked(true);
  const bool loggedIn = account_.AccountState != kNotLoggedIn;
  // Logged out, the registration box shows kUnknownDate instead of the held date.
  registration_->setText(QString::fromStdString(loggedIn ? u.DateR : std::string(kUnknownDate)));
  members_->setText(account_.MemberCountRead
                        ? Word(rows::kClubMembers) + QString::number(account_.MemberCount)
                        : QString());
  ratedPlay_->setChecked(account_.AccountState == kRatedPlay);
  filling_ = false;
  // FillCountries runs after filling_ is cleared; the country lists are guarded by the pickers'
  // own Filling flag instead.
  FillCountries();

  const Lamp state = AccountLamp(account_.AccountState);
  // The star and window icon follow the account state: red logged out, yellow logged in, green in
  // rated play.
  const QImage& star = art_.Star(state);
  star_->setPixmap(star.isNull() ? QPixmap() : QPixmap::fromImage(star));
  const QImage& icon = art_.Icon(state);
  setWindowIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
  RefreshLamps();
  RefreshControls();
  aboutMe_->RefreshButton()->setEnabled(loggedIn);
  for (AccountPage* page :
       std::initializer_list<AccountPage*>{results_, topTen_, aboutMe_, president_})
    page->Redraw();
}

void TFAcc1::CreateClick() {
  const std::string today =
      context_.Today ? context_.Today()
                     : QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
  const CreateResult result = CreateAccount(account_, client_, ratedPlay_->isChecked(), today);
  // Without a messages service, the outcome is shown only through Refresh.
  if (context_.Messages) {
    const QString text = Word(CreateResultRow(result));
    if (result == CreateResult::Created)
      context_.Messages->Inform(this, text);
    else
      context_.Messages->Warn(this, text);
  }
  Refresh();
}

void TFAcc1::LogInClick() {
  // The same button logs in when logged out and logs out otherwise; its caption comes from
  // ControlsFor.
  if (account_.AccountState == kNotLoggedIn) {
    if (!LogIn(account_, client_) && context_.Messages)
      context_.Messages->Warn(this, Word(rows::kLoginFailed));
  } else {
    LogOut(account_);
  }
  Refresh();
}

void TFAcc1::SaveClick() {
  if (!context_.Files) return;
  // A file that cannot be written leaves the button as it was, without a message.
  if (SaveUserFile(account_, *context_.Files, context_.DataFolderInUse())) saveEnabled_ = false;
  RefreshControls();
}

void TFAcc1::DeleteClick() {
  if (!context_.Files) return;
  // Once the file is gone, saving is offered again so the log-in can be stored anew.
  if (DeleteUserFile(account_, *context_.Files, context_.DataFolderInUse())) saveEnabled_ = true;
  RefreshControls();
}

void RunAccountWindow(OnlineAccount& account, AccountClient& client,
                      const AccountWindowContext& context, QWidget* parent,
                      std::function<void(QWidget* parent)> openProfileEditor) {
  // This runs before the window is built, so whatever it changes in the account is what the
  // constructor's first Refresh shows.
  OpenAccountWindow(account, client);
  TFAcc1 window(account, client, context, parent);
  window.SetOpenProfileEditor(std::move(openProfileEditor));
  // The dialog lives on this stack frame, so RunDialog must finish with it before this function
  // returns.
  context.RunDialog(window);
}

}  // namespace tarnel
