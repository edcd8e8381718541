// The statistics reports of a program's runs against a real club server on a loopback port.
#include <gtest/gtest.h>

#include "club/club_addresses.h"
#include "online/http_club_transport.h"
#include "online/statistics.h"
#include "platform/file_system_test_support.h"
#include "server/club_server_process.h"

namespace tarnel {
namespace {

using testing::TempFolder;

TEST(StatisticsServer, TheUniqueStartIsCountedOnceByTheFirstRunThatReachesTheServer) {
  TempFolder folder;
  test::ClubServerProcess server(folder / "club");
  const ClubAddresses reachable = ClubAddressesFor(server.Base());
  // A run whose statistics script does not answer: the flag stays off for the next run.
  ClubAddresses unreachable = reachable;
  unreachable.StatAddressPlain += "-moved";
  bool uniqueStartReported = false;
  const ClubAddresses* runs[] = {&unreachable, &reachable, &reachable, &reachable};
  const bool flagAfter[] = {false, true, true, true};
  const bool saved[] = {true, true, false, false};
  for (int run = 0; run < 4; ++run) {
    HttpClubTransport wire;  // each run its own client
    StatisticsClient client(wire, *runs[run], 33);
    bool save = false;
    uniqueStartReported = ReportStartUp(client, uniqueStartReported, save);
    EXPECT_EQ(uniqueStartReported, flagAfter[run]) << run;
    EXPECT_EQ(save, saved[run]) << run;
  }
  HttpClubTransport wire;
  StatisticsClient client(wire, reachable, 33);
  TQelStat s;
  ASSERT_TRUE(client.Read(s));
  EXPECT_EQ(s.Stat1, 3);
  EXPECT_EQ(s.Stat2, 1);
  // Another game number keeps its own counters.
  StatisticsClient other(wire, reachable, 34);
  ASSERT_TRUE(other.Read(s));
  EXPECT_EQ(s.GID, 34);
  EXPECT_EQ(s.Stat1, 0);
}

}  // namespace
}  // namespace tarnel
