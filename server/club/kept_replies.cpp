#include "kept_replies.h"

namespace tarnel::server {

ScriptReply KeptReplies::Reply(const std::string& key, const std::function<ScriptReply()>& read) {
  // Counted before the read: a commit that lands while it runs makes the reply older than its
  // count, never newer, and the next request reads again.
  const std::optional<std::uint64_t> commits = store_.Commits();
  if (!commits) return shared_.Read(key, read);
  {
    std::lock_guard lock(keptMutex_);
    auto found = kept_.find(key);
    if (found != kept_.end() && found->second.Commits == *commits) return Ok(found->second.Body);
  }
  ScriptReply reply = shared_.Read(key, read);
  if (reply.Status != 200) return reply;
  std::lock_guard lock(keptMutex_);
  if (kept_.size() >= 4096) kept_.clear();  // many boards asked for: keep it small
  KeptText& kept = kept_[key];
  if (kept.Commits <= *commits) kept = {*commits, reply.Body};
  return reply;
}

}  // namespace tarnel::server
