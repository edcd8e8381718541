// The group committer on a real SQLite file, or on PostgreSQL when TARNEL_TEST_POSTGRES names
// one: writes that wait together are committed together, each keeps its own outcome, and nothing
// is reported stored that a failed commit lost.
#include "group_commit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "temp_folder.h"

namespace tarnel::server {
namespace {

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class GroupCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* pg = std::getenv("TARNEL_TEST_POSTGRES")) postgres_ = pg;
    folder_ = testing::MakeTempFolder("tarnel-group-commit");
    options_.Path = (folder_ / "club.sqlite").string();
    auto setUp = Open();
    setUp->Exec("DROP TABLE IF EXISTS rows; DROP TABLE IF EXISTS parent");
    setUp->Exec("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
    setUp->Exec(
        "CREATE TABLE rows (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES parent (id) "
        "DEFERRABLE INITIALLY DEFERRED)");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::unique_ptr<WriterConnection> Open() {
    return postgres_.empty() ? OpenSqliteConnection(options_) : OpenPostgresConnection(postgres_);
  }
  std::unique_ptr<GroupCommit> Writer() {
    return std::make_unique<GroupCommit>(
        [this] { return Open(); },
        GroupCommitOptions{.Begin = postgres_.empty() ? "BEGIN IMMEDIATE" : "BEGIN"});
  }

  std::set<long long> Stored() {
    std::set<long long> ids;
    auto backend = postgres_.empty() ? OpenSqlite(options_) : OpenPostgres({postgres_, 2});
    backend->Read([&](SqlSession& s) {
      for (const SqlRow& row : s.Run("SELECT id FROM rows", {}))
        ids.insert(std::stoll(row[0]));
    });
    return ids;
  }

  // Keeps the writer busy with one write while the entries of `works` are queued, in order, each
  // from its own thread: they all meet in the next batch. Returns each one's outcome ("" stored).
  std::vector<std::string> OneBatch(GroupCommit& writer,
                                    const std::vector<std::function<void(SqlSession&)>>& works) {
    std::atomic<bool> started{false}, release{false};
    std::thread first([&] {
      writer.Write([&](SqlSession&) {
        started = true;
        while (!release)
          std::this_thread::yield();
      });
    });
    while (!started)  // the writer is busy with it: everything queued now waits together
      std::this_thread::yield();
    std::vector<std::string> outcomes(works.size(), "not run");
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < works.size(); ++i) {
      while (writer.Waiting() < i)  // queued in the order given
        std::this_thread::yield();
      threads.emplace_back([&, i] {
        try {
          writer.Write(works[i]);
          outcomes[i] = "";
        } catch (const Refused& e) {
          outcomes[i] = e.what();
        } catch (const StoreError&) {
          outcomes[i] = "store error";
        }
      });
    }
    while (writer.Waiting() < works.size())
      std::this_thread::yield();
    release = true;
    first.join();
    for (std::thread& t : threads)
      t.join();
    return outcomes;
  }

  static std::function<void(SqlSession&)> Insert(long long id, long long parent = 0) {
    return [=](SqlSession& s) {
      if (parent)
        s.Run("INSERT INTO rows (id, parent) VALUES ($1, $2)", {id, parent});
      else
        s.Run("INSERT INTO rows (id) VALUES ($1)", {id});
    };
  }

  std::string postgres_;
  std::filesystem::path folder_;
  SqliteOptions options_;
};

TEST_F(GroupCommitTest, AFailingWriteIsRolledBackAloneAndItsNeighboursCommit) {
  auto owner = Writer();
  GroupCommit& writer = *owner;
  std::vector<std::function<void(SqlSession&)>> works;
  for (long long id = 1; id <= 12; ++id) {
    if (id % 4 == 2) {  // stores a row, then gives up: the row must go with it
      works.push_back([id](SqlSession& s) {
        Insert(id)(s);
        Insert(1000 + id)(s);
        throw Refused("refused " + std::to_string(id));
      });
    } else if (id % 4 == 3) {  // the database refuses it: a key already taken
      works.push_back([id](SqlSession& s) {
        Insert(100 + id)(s);
        Insert(999)(s);
      });
    } else {
      works.push_back(Insert(id));
    }
  }
  writer.Write(Insert(999));
  std::vector<std::string> outcomes = OneBatch(writer, works);
  for (long long id = 1; id <= 12; ++id) {
    const std::string& outcome = outcomes[id - 1];
    if (id % 4 == 2)
      EXPECT_EQ(outcome, "refused " + std::to_string(id));
    else if (id % 4 == 3)
      EXPECT_EQ(outcome, "store error") << id;
    else
      EXPECT_EQ(outcome, "") << id;
  }
  EXPECT_EQ(Stored(), (std::set<long long>{1, 4, 5, 8, 9, 12, 999}));

  // The connection is still good for the next batch.
  EXPECT_NO_THROW(writer.Write(Insert(50)));
  EXPECT_TRUE(Stored().contains(50));
}

TEST_F(GroupCommitTest, AWriteAfterAFailedOneSeesTheStoreWithoutIt) {
  auto owner = Writer();
  GroupCommit& writer = *owner;
  std::string seen;
  std::vector<std::string> outcomes =
      OneBatch(writer, {[](SqlSession& s) {
                          Insert(7)(s);
                          throw Refused("refused");
                        },
                        [&](SqlSession& s) {
                          seen = s.Run("SELECT count(*) FROM rows WHERE id = 7", {})[0][0];
                          Insert(8)(s);
                        }});
  EXPECT_EQ(outcomes, (std::vector<std::string>{"refused", ""}));
  EXPECT_EQ(seen, "0");
  EXPECT_EQ(Stored(), (std::set<long long>{8}));
}

// Statements sent ahead (PostgreSQL's writer sends a batch's together) keep each write's own
// outcome and rows, also when a later write needs a result at once.
TEST_F(GroupCommitTest, StatementsSentAheadKeepTheirOwnOutcomeAndRows) {
  auto owner = Writer();
  GroupCommit& writer = *owner;
  writer.Write(Insert(999));
  std::vector<std::string> returned(6);
  std::string seen;
  auto send = [&](std::size_t i, long long id) {
    return [&, i, id](SqlSession& s) {
      s.Send("INSERT INTO rows (id) VALUES ($1) RETURNING id", {id},
             [&, i](std::vector<SqlRow> rows) { returned[i] = rows.at(0).at(0); });
    };
  };
  std::vector<std::string> outcomes = OneBatch(
      writer, {send(0, 1), send(1, 999) /* a key already taken */, send(2, 3),
               [](SqlSession& s) {  // refused when its rows come back
                 s.Send("INSERT INTO rows (id) VALUES ($1) RETURNING id", {4LL},
                        [](std::vector<SqlRow>) { throw Refused("refused 4"); });
               },
               [&](SqlSession& s) {  // reads at once, behind its neighbours' failures
                 seen = s.Run("SELECT count(*) FROM rows WHERE id IN (1, 3, 4, 999)", {})[0][0];
                 send(4, 5)(s);
               },
               send(5, 6)});
  EXPECT_EQ(outcomes, (std::vector<std::string>{"", "store error", "", "refused 4", "", ""}));
  EXPECT_EQ(returned, (std::vector<std::string>{"1", "", "3", "", "5", "6"}));
  EXPECT_EQ(seen, "3");
  EXPECT_EQ(Stored(), (std::set<long long>{1, 3, 5, 6, 999}));
  EXPECT_NO_THROW(writer.Write(send(0, 7)));
  EXPECT_EQ(returned[0], "7");
}

TEST_F(GroupCommitTest, WhenTheCommitFailsNoWriteOfTheBatchIsAcknowledged) {
  auto owner = Writer();
  GroupCommit& writer = *owner;
  // Row 3 names a parent that does not exist: only the commit finds out.
  std::vector<std::string> outcomes = OneBatch(writer, {Insert(1), Insert(2), Insert(3, 77)});
  EXPECT_EQ(outcomes, (std::vector<std::string>(3, "store error")));
  EXPECT_TRUE(Stored().empty());

  // A single write whose commit fails reports it too, and the writer goes on.
  EXPECT_THROW(writer.Write(Insert(4, 77)), StoreError);
  EXPECT_NO_THROW(writer.Write(Insert(5)));
  EXPECT_EQ(Stored(), (std::set<long long>{5}));
}

TEST_F(GroupCommitTest, StoppingCommitsWhatIsQueued) {
  std::vector<std::thread> threads;
  std::atomic<int> stored{0};
  {
    auto owner = Writer();
    GroupCommit& writer = *owner;
    for (long long id = 1; id <= 20; ++id)
      threads.emplace_back([&, id] {
        writer.Write(Insert(id));
        ++stored;
      });
    while (stored + writer.Waiting() < 20)
      std::this_thread::yield();
  }
  for (std::thread& t : threads)
    t.join();
  EXPECT_EQ(stored, 20);
  EXPECT_EQ(Stored().size(), 20u);
}

// A connection that loses its server at one step of its first batches, as a database restart
// does. It keeps what it commits in `Stored`, a multiset: a write run twice shows as two rows.
struct LosingConnection : WriterConnection {
  enum Step { kBegin, kStatement, kCommit };
  struct Plan {
    Step At;
    bool Unreached;  // certainly nothing committed; else the COMMIT went out, and counted
    int Losing;      // connections that fail so, one after another
  };
  struct Shared {
    Plan How;
    int Opened = 0;
    std::multiset<long long> Stored;
  };
  explicit LosingConnection(Shared& shared)
      : shared_(shared), losing_(++shared.Opened <= shared.How.Losing) {}

  void Exec(const char*) override { pending_.clear(); }  // only ROLLBACK comes here
  bool Broken() const override { return broken_; }
  void Begin(const char*) override {
    pending_.clear();
    Lose(kBegin);
  }
  std::vector<SqlRow> Run(const std::string&, const std::vector<SqlParam>& params) override {
    pending_.push_back(std::get<long long>(params.at(0)));
    if (pending_.size() == 2) Lose(kStatement);
    return {};
  }
  void Commit() override {
    if (losing_ && shared_.How.At == kCommit && !shared_.How.Unreached)
      shared_.Stored.insert(pending_.begin(), pending_.end());
    Lose(kCommit);
    shared_.Stored.insert(pending_.begin(), pending_.end());
  }

 private:
  void Lose(Step step) {
    if (!losing_ || shared_.How.At != step) return;
    broken_ = true;
    if (shared_.How.Unreached) throw StoreUnreached("gone before the commit");
    throw StoreError("gone after the commit went out");
  }
  Shared& shared_;
  const bool losing_;
  bool broken_ = false;
  std::vector<long long> pending_;
};

TEST(GroupCommitLostConnection, AWriteRunsAgainOnAFreshConnectionOnlyWhenNothingCanHaveCommitted) {
  using C = LosingConnection;
  struct Case {
    C::Plan How;
    bool Acknowledged;
    std::multiset<long long> Stored;
    int Runs;
  } cases[] = {
      {{C::kBegin, true, 1}, true, {1, 2}, 1},
      {{C::kStatement, true, 1}, true, {1, 2}, 2},
      {{C::kCommit, true, 1}, true, {1, 2}, 2},
      // Once more only: a database that stays away fails the write.
      {{C::kCommit, true, 2}, false, {}, 2},
      // The COMMIT may have been carried out: never run again, though not acknowledged.
      {{C::kCommit, false, 1}, false, {1, 2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.How.At << ", unreached " << c.How.Unreached
                                      << ", losing " << c.How.Losing);
    C::Shared shared{c.How, 0, {}};
    int runs = 0;
    bool acknowledged = false;
    {
      GroupCommit writer([&] { return std::make_unique<C>(shared); }, {});
      try {
        writer.Write([&](SqlSession& s) {
          ++runs;
          s.Run("INSERT", {1LL});
          s.Run("INSERT", {2LL});
        });
        acknowledged = true;
      } catch (const StoreError&) {
      }
      // The writer goes on with a fresh connection.
      EXPECT_NO_THROW(writer.Write([](SqlSession& s) { s.Run("INSERT", {3LL}); }));
    }
    EXPECT_EQ(acknowledged, c.Acknowledged);
    EXPECT_EQ(runs, c.Runs);
    std::multiset<long long> expected = c.Stored;
    expected.insert(3);
    EXPECT_EQ(shared.Stored, expected);
  }
}

}  // namespace
}  // namespace tarnel::server
