// The replies of the pages many ask for at once (a board's first page, the rating top ten). Where
// the store's commit count covers every write (one process per store) a reply is kept until the
// next commit; otherwise callers that arrive together share a run of the read that began after
// they came (shared_reads.h).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "club_store.h"
#include "script_reply.h"
#include "shared_reads.h"

namespace tarnel::server {

class KeptReplies {
 public:
  explicit KeptReplies(const ClubStore& store) : store_(store) {}

  // The reply of the page `key`, kept or read by `read`.
  ScriptReply Reply(const std::string& key, const std::function<ScriptReply()>& read);

 private:
  struct KeptText {
    std::uint64_t Commits = 0;
    std::string Body;
  };
  const ClubStore& store_;
  std::mutex keptMutex_;
  std::unordered_map<std::string, KeptText> kept_;
  SharedReads<ScriptReply> shared_;
};

}  // namespace tarnel::server
