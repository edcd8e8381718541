/*
 * Writes and reads the game log text and manages the numbered log files kept in a folder. A log is
 * a line per key ending in CR LF: header fields, then each round's "round", "deck", "plays" and
 * "score" lines, then "totals", and finally an "end" line carrying an FNV-1a checksum of every
 * byte before it. ParseGameLog reads in the order WriteGameLogText writes, using Reader, which
 * keeps only the first fault. GameLogRecorder assembles a log during play: StartGame first, then
 * RoundDealt on each deal, CardPlayed on each card, and Finish at the end.
 */
#include "analysis/game_log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/round_shape.h"

namespace tarnel::analysis {
namespace {

constexpr std::string_view kMagic = "TarnelGameLog";
constexpr std::string_view kEol = "\r\n";
// The limit on rounds a read will accept.
constexpr int kMaxRounds = 500;
constexpr std::string_view kFilePrefix = "Game_";
constexpr std::string_view kFileSuffix = ".tgl";

// A log naming any other kind is refused.
const std::array<std::string_view, 4> kKinds = {"computer", "network", "rated", "tournament"};

// FNV-1a over the bytes before the closing line: a damaged byte anywhere is seen.
std::uint32_t Checksum(std::string_view bytes) {
  // These are the standard 32-bit FNV offset basis and prime.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// A name or history line is kept on one line.
std::string OneLine(std::string_view text) {
  std::string s(text);
  // Reader refuses any line containing a CR or LF, so they are turned into spaces here to keep the
  // written text readable.
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

std::optional<int> ParseInt(std::string_view text, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed and fall within lo to hi: "7" with 6 to 10 gives 7, while
  // "7x", "" and "11" give nullopt.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || v < lo || v > hi)
    return std::nullopt;
  return v;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    // Any run of spaces separates words and no empty word is produced: "  a  b " gives "a" and
    // "b".
    while (i < text.size() && text[i] == ' ')
      ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ')
      ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::optional<CardCode> ParseCard(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  CardCode card{text[0], text[1]};
  // Two characters that are not a deck card are refused.
  if (!IsDeckCard(card)) return std::nullopt;
  return card;
}

// Reads the log line by line; the first fault ends the reading with its reason.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool Next(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;
    std::size_t end = bytes_.find(kEol, pos_);
    // Running out of input, or a last line without CR LF, returns false without recording a fault;
    // the caller supplies the reason.
    if (end == std::string_view::npos) return false;  // every line ends with CR LF
    line = bytes_.substr(pos_, end - pos_);
    lineStart_ = pos_;
    pos_ = end + kEol.size();
    ++lineNo_;
    // The writer keeps every text on its line.
    if (line.find_first_of("\r\n") != std::string_view::npos)
      return Fail("line " + std::to_string(lineNo_) + " holds a line break of its own");
    return true;
  }
  // The value after "key " of the next line.
  bool Field(std::string_view key, std::string_view& value) {
    std::string_view line;
    if (!Next(line)) return Fail("it ends before its \"" + std::string(key) + "\" line");
    // The key must be the whole first word: for "deck", the line "deck x" gives "x", "deck" gives
    // an empty value and "deckx" is refused.
    if (line.size() < key.size() || line.substr(0, key.size()) != key ||
        (line.size() > key.size() && line[key.size()] != ' '))
      return Fail("line " + std::to_string(lineNo_) + " should begin with \"" + std::string(key) +
                  "\"");
    value = line.size() > key.size() ? line.substr(key.size() + 1) : std::string_view();
    return true;
  }
  bool Fail(std::string why) {
    // Only the first fault is kept; later calls keep the original reason.
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  std::string Where() const { return "line " + std::to_string(lineNo_); }
  std::size_t LineStart() const { return lineStart_; }
  std::size_t Pos() const { return pos_; }
  const std::string& Error() const { return error_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t lineStart_ = 0;
  int lineNo_ = 0;
  std::string error_;
};

bool ReadRound(Reader& in, std::string_view roundValue, LoggedRound& round) {
  std::vector<std::string_view> w = Words(roundValue);
  std::optional<int> hand = w.size() == 2 ? ParseInt(w[0], 6, 10) : std::nullopt;
  std::optional<int> leader = w.size() == 2 ? ParseInt(w[1], 1, 2) : std::nullopt;
  // The range check admits 6 to 10, but only 6 and 10 are hand sizes.
  if (!hand || (*hand != 6 && *hand != 10) || !leader)
    return in.Fail(in.Where() + ": the hand size must be 6 or 10 and the first seat 1 or 2");
  round.HandSize = *hand;
  round.FirstLeader = *leader;

  std::string_view value;
  if (!in.Field("deck", value)) return false;
  w = Words(value);
  if (w.size() != 36) return in.Fail(in.Where() + ": the deck must hold 36 cards");
  // Indexed by card number, so any number seen twice among the 36 words is refused.
  std::array<bool, 37> seen{};
  round.Deck[0] = EmptyCard;
  for (int i = 1; i <= 36; ++i) {
    std::optional<CardCode> card = ParseCard(w[i - 1]);
    if (!card) return in.Fail(in.Where() + ": card " + std::to_string(i) + " is no card");
    int n = NumberOfCard(*card);
    if (seen[n]) return in.Fail(in.Where() + ": a card appears twice in the deck");
    seen[n] = true;
    round.Deck[i] = *card;
  }

  if (!in.Field("plays", value)) return false;
  w = Words(value);
  // This allows at most 36 plays; whether they fit the hand size is not checked here.
  if (w.size() > 36) return in.Fail(in.Where() + ": more than 36 cards played");
  for (std::string_view play : w) {
    // A play is three characters: the seat digit followed by a two-character card.
    std::optional<CardCode> card = play.size() == 3 ? ParseCard(play.substr(1)) : std::nullopt;
    if (!card || (play[0] != '1' && play[0] != '2'))
      return in.Fail(in.Where() + ": a play must be a seat 1 or 2 and a card");
    round.Plays.push_back({play[0] - '0', *card});
  }

  if (!in.Field("score", value)) return false;
  w = Words(value);
  // Each round score must lie between 0 and 255.
  std::optional<int> s1 = w.size() == 2 ? ParseInt(w[0], 0, 255) : std::nullopt;
  std::optional<int> s2 = w.size() == 2 ? ParseInt(w[1], 0, 255) : std::nullopt;
  if (!s1 || !s2) return in.Fail(in.Where() + ": the round's score must be two numbers");
  round.RoundScore = {0, *s1, *s2};
  return true;
}

}  // namespace

GameLogRead ParseGameLog(std::string_view bytes) {
  GameLogRead result;
  Reader in(bytes);
  // The first fault the reader met, else `why`.
  auto refuse = [&](const std::string& why) {
    result.Log.reset();
    // The reader's own first fault wins over `why`, so a failed Field reports its specific line.
    result.Error = "The game log is damaged: " + (in.Error().empty() ? why : in.Error()) + ".";
    return result;
  };
  if (bytes.empty()) return refuse("the file is empty");
  if (bytes.size() > kGameLogMaxBytes) return refuse("the file is too large");

  GameLog log;
  std::string_view value;
  // A file that does not begin with the magic key gets the "not a game log" message rather than
  // "damaged".
  if (!in.Field(kMagic, value)) {
    result.Error = "The file is not a game log.";
    return result;
  }
  std::optional<int> version = ParseInt(value, 0, 1000000);
  if (!version) return refuse("its version line is unreadable");
  // An older version is refused as unknown, while a newer one gets its own message naming the
  // version.
  if (*version < kGameLogVersion) return refuse("its version is unknown");
  if (*version > kGameLogVersion) {
    result.Error = "The game log was written by a newer version of the program (version " +
                   std::to_string(*version) + ").";
    return result;
  }
  log.Version = *version;

  if (!in.Field("kind", value)) return refuse(in.Error());
  if (std::find(kKinds.begin(), kKinds.end(), value) == kKinds.end())
    return refuse("the kind of game is unknown");
  log.Kind = std::string(value);
  if (!in.Field("history", value)) return refuse(in.Error());
  log.HistoryLine = std::string(value);
  if (!in.Field("player1", value)) return refuse(in.Error());
  log.Player1 = std::string(value);
  if (!in.Field("player2", value)) return refuse(in.Error());
  log.Player2 = std::string(value);

  std::string_view line;
  for (;;) {
    if (!in.Next(line)) return refuse("it ends before its totals");
    // substr clamps to the line's length, so a short line simply fails to match.
    if (line.substr(0, 6) == "round ") {
      if (static_cast<int>(log.Rounds.size()) >= kMaxRounds) return refuse("too many rounds");
      LoggedRound round;
      if (!ReadRound(in, line.substr(6), round)) return refuse(in.Error());
      log.Rounds.push_back(std::move(round));
      continue;
    }
    if (line.substr(0, 7) == "totals ") {
      std::vector<std::string_view> w = Words(line.substr(7));
      std::optional<int> t1 = w.size() == 2 ? ParseInt(w[0], 0, 1000000) : std::nullopt;
      std::optional<int> t2 = w.size() == 2 ? ParseInt(w[1], 0, 1000000) : std::nullopt;
      if (!t1 || !t2) return refuse(in.Where() + ": the totals must be two numbers");
      log.Totals = {0, *t1, *t2};
      break;
    }
    return refuse(in.Where() + " is neither a round nor the totals");
  }
  if (log.Rounds.empty()) return refuse("it holds no round");

  // This is the start of the "end" line: the checksum covers every byte before it, just as the
  // writer sums `out` before appending that line.
  std::size_t checked = in.Pos();
  if (!in.Field("end", value)) return refuse(in.Error());
  char expected[9];
  // The eight lowercase hex digits must match exactly, so the same value in capitals is refused.
  std::snprintf(expected, sizeof expected, "%08x", Checksum(bytes.substr(0, checked)));
  if (value != expected) return refuse("its checksum does not match its contents");
  // Bytes after the "end" line are refused.
  if (in.Pos() != bytes.size()) return refuse("something follows its last line");
  result.Log = std::move(log);
  return result;
}

std::string WriteGameLogText(const GameLog& log) {
  std::string out;
  auto line = [&](std::string_view key, std::string_view value) {
    out += key;
    out += ' ';
    out += value;
    out += kEol;
  };
  // The order of lines matches what ParseGameLog expects; the kind is written as given.
  line(kMagic, std::to_string(kGameLogVersion));
  line("kind", log.Kind);
  line("history", OneLine(log.HistoryLine));
  line("player1", OneLine(log.Player1));
  line("player2", OneLine(log.Player2));
  for (const LoggedRound& r : log.Rounds) {
    line("round", std::to_string(r.HandSize) + ' ' + std::to_string(r.FirstLeader));
    std::string deck;
    for (int i = 1; i <= 36; ++i) {
      if (i > 1) deck += ' ';
      deck += r.Deck[i].Bytes();
    }
    line("deck", deck);
    std::string plays;
    for (const LoggedCard& p : r.Plays) {
      if (!plays.empty()) plays += ' ';
      plays += static_cast<char>('0' + p.Seat);
      plays += p.Card.Bytes();
    }
    line("plays", plays);
    line("score", std::to_string(r.RoundScore[1]) + ' ' + std::to_string(r.RoundScore[2]));
  }
  line("totals", std::to_string(log.Totals[1]) + ' ' + std::to_string(log.Totals[2]));
  char sum[9];
  // The sum covers everything written so far, which is every line except "end".
  std::snprintf(sum, sizeof sum, "%08x", Checksum(out));
  line("end", sum);
  return out;
}

GameLogRead ReadGameLog(FileSystem& fs, const std::filesystem::path& file) {
  // A file that is too large is reported as damaged, like ParseGameLog's own size check; any other
  // failure passes on the file system's message.
  FileRead read = fs.ReadFile(file, kGameLogMaxBytes + 1, Oversize::kRefuse);
  if (!read) {
    GameLogRead result;
    result.Error = read.Error == FileError::kTooLarge
                       ? "The game log is damaged: the file is too large."
                       : "The game log cannot be read: " + read.Message;
    return result;
  }
  return ParseGameLog(read.Bytes);
}

GameLogRead ReadGameLog(const std::filesystem::path& file) {
  return ReadGameLog(RealFileSystem(), file);
}

std::string GameLogFileName(int number) {
  char digits[16];
  // The number is clamped so it fits eight digits: 42 gives Game_00000042.tgl.
  std::snprintf(digits, sizeof digits, "%08d", std::clamp(number, 0, 99999999));
  return std::string(kFilePrefix) + digits + std::string(kFileSuffix);
}

namespace {

// The number of a log's file name; nullopt for any other file.
std::optional<int> LogNumber(std::string_view name) {
  // The name must be exactly the prefix, eight digits and the suffix; ParseInt rejects signs and
  // non-digits among the eight.
  if (name.size() != kFilePrefix.size() + 8 + kFileSuffix.size()) return std::nullopt;
  if (name.substr(0, kFilePrefix.size()) != kFilePrefix) return std::nullopt;
  if (name.substr(kFilePrefix.size() + 8) != kFileSuffix) return std::nullopt;
  return ParseInt(name.substr(kFilePrefix.size(), 8), 0, 99999999);
}

// The logs in the folder, oldest first.
std::vector<std::pair<int, std::string>> LogFiles(FileSystem& fs,
                                                  const std::filesystem::path& folder) {
  std::vector<std::pair<int, std::string>> files;
  for (const std::string& name : fs.FileNames(folder))
    if (std::optional<int> n = LogNumber(name)) files.emplace_back(*n, name);
  // Pairs sort by number first, so the lowest, oldest number comes first.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

bool SaveGameLog(FileSystem& fs, const std::filesystem::path& dataFolder, const GameLog& log,
                 int keep) {
  return SaveGameLogIn(fs, dataFolder / kGameLogFolder, log, keep);
}

bool SaveGameLogIn(FileSystem& fs, const std::filesystem::path& folder, const GameLog& log,
                   int keep) {
  if (!fs.MakeFolder(folder)) return false;
  std::vector<std::pair<int, std::string>> files = LogFiles(fs, folder);
  // The next number is one past the highest present, so gaps are never reused; at the eight-digit
  // limit the save fails rather than wrapping.
  int next = files.empty() ? 1 : files.back().first + 1;
  if (next > 99999999) return false;
  if (!fs.ReplaceFile(folder / GameLogFileName(next), WriteGameLogText(log))) return false;
  // The oldest go once the new one is safely written.
  int excess = static_cast<int>(files.size()) + 1 - std::max(1, keep);
  for (int i = 0; i < excess; ++i)
    fs.RemoveFile(folder / files[i].second);
  return true;
}

std::optional<std::filesystem::path> LatestGameLog(const std::filesystem::path& dataFolder) {
  const std::filesystem::path folder = dataFolder / kGameLogFolder;
  std::vector<std::pair<int, std::string>> files = LogFiles(RealFileSystem(), folder);
  if (files.empty()) return std::nullopt;
  return folder / files.back().second;
}

std::optional<std::filesystem::path> FindLogForHistoryLine(const std::filesystem::path& dataFolder,
                                                           std::string_view historyLine) {
  // Trailing spaces, CRs and LFs are trimmed from both sides before comparing.
  auto trimmed = [](std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n'))
      s.remove_suffix(1);
    return s;
  };
  historyLine = trimmed(historyLine);
  if (historyLine.empty()) return std::nullopt;
  FileSystem& fs = RealFileSystem();
  const std::filesystem::path folder = dataFolder / kGameLogFolder;
  std::vector<std::pair<int, std::string>> files = LogFiles(fs, folder);
  // The newest log is checked first, so the latest match wins; logs that cannot be read are passed
  // over.
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    std::filesystem::path path = folder / it->second;
    GameLogRead read = ReadGameLog(fs, path);
    if (read.Log && trimmed(read.Log->HistoryLine) == historyLine) return path;
  }
  return std::nullopt;
}

// --- the recorder -------------------------------------------------------------------------------

namespace {

bool RoundComplete(const LoggedRound& round) {
  // A round is complete once its plays reach the number of cards in play for its hand size.
  return static_cast<int>(round.Plays.size()) == RoundShape::Of(round.HandSize).CardsInPlay();
}

}  // namespace

void GameLogRecorder::StartGame(std::string kind, std::string player1, std::string player2) {
  // Any earlier log is discarded.
  log_ = GameLog{};
  log_.Kind = std::move(kind);
  log_.Player1 = std::move(player1);
  log_.Player2 = std::move(player2);
  recording_ = true;
}

void GameLogRecorder::RoundDealt(const TTableState& state) {
  if (!recording_) return;
  // Only a round just dealt: a table left from an earlier game or a round in play is not one.
  const int n = RoundShape::Of(state.HandSize).HandSize;
  if (state.RoundPhase != kPhaseDealt || state.SeenCount != 1 || state.CardCount[kSeatCo] != n ||
      state.CardCount[kSeatMe] != n || state.TableCard[kSeatCo] != EmptyCard ||
      state.TableCard[kSeatMe] != EmptyCard)
    return;
  // The round's score stays in the state until the next is scored.
  if (!log_.Rounds.empty() && RoundComplete(log_.Rounds.back()))
    log_.Rounds.back().RoundScore = {0, state.RoundScore[1], state.RoundScore[2]};
  LoggedRound round;
  round.HandSize = n;
  // The first leader is whichever seat's turn it is at the deal.
  round.FirstLeader = state.TurnState == kTurnSeat1 ? kSeatCo : kSeatMe;
  // Seat 1's hand, seat 2's, then the stock: whichever machine dealt, the log reads the same.
  round.Deck[0] = EmptyCard;
  for (int p = 1; p <= n; ++p) {
    round.Deck[p] = state.HandCard[kSeatCo][p];
    round.Deck[n + p] = state.HandCard[kSeatMe][p];
  }
  // With a hand of 6, the hands fill slots 1 to 12 and the stock fills 13 to 36 from the same
  // slots of DeckCard.
  for (int i = 2 * n + 1; i <= 36; ++i)
    round.Deck[i] = state.DeckCard[i];
  log_.Rounds.push_back(round);
}

void GameLogRecorder::CardPlayed(int seat, CardCode card) {
  if (!recording_ || log_.Rounds.empty() || (seat != kSeatCo && seat != kSeatMe)) return;
  // The cap of 36 matches the most plays a read will accept.
  if (log_.Rounds.back().Plays.size() >= 36) return;
  log_.Rounds.back().Plays.push_back({seat, card});
}

void GameLogRecorder::RoundScored(const TTableState& state) {
  if (!recording_ || log_.Rounds.empty()) return;
  log_.Rounds.back().RoundScore = {0, state.RoundScore[1], state.RoundScore[2]};
}

GameLog GameLogRecorder::Finish(const TTableState& state, std::string historyLine) {
  // The last round is scored here if it is complete, since no later deal will score it.
  if (!log_.Rounds.empty() && RoundComplete(log_.Rounds.back()))
    log_.Rounds.back().RoundScore = {0, state.RoundScore[1], state.RoundScore[2]};
  log_.HistoryLine = std::move(historyLine);
  log_.Totals = {0, state.GameTotal[1], state.GameTotal[2]};
  // Later calls do nothing until StartGame; the caller receives a copy of the log.
  recording_ = false;
  return log_;
}

}  // namespace tarnel::analysis
