/*
 * Builds and checks the messages of the tournament server's club channel. ChannelBody joins
 * name=value fields with "&" and, with a secret, appends a stamp, a nonce and a signature over
 * everything before them. The club answers with ChannelReply, and ReadChannelReply verifies that
 * answer against the same nonce. Both signatures come from ChannelSignature, and every field and
 * reply word must pass IsChannelValue, so no escaping is needed.
 */
#include "club_channel.h"

#include <sodium.h>

#include <array>

namespace tarnel::tour {

// An empty value passes; callers that need a non-empty word check that themselves.
bool IsChannelValue(std::string_view value) {
  if (value.size() > 64) return false;
  for (char c : value) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == ':' || c == '_';
    if (!plain) return false;
  }
  return true;
}

std::string ChannelSignature(std::string_view secret, std::string_view text) {
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.data()),
                              secret.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(text.data()),
                                text.size());
  crypto_auth_hmacsha256_final(&state, mac.data());
  // 32 MAC bytes need 64 hex digits plus the terminating NUL that sodium_bin2hex writes; pop_back
  // drops that NUL.
  std::string hex(mac.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), mac.data(), mac.size());
  hex.pop_back();
  return hex;
}

bool SignatureMatches(std::string_view secret, std::string_view text, std::string_view sig) {
  const std::string expected = ChannelSignature(secret, text);
  // sodium_memcmp needs equal lengths, so a signature of the wrong length fails here.
  if (sig.size() != expected.size()) return false;
  return sodium_memcmp(expected.data(), sig.data(), expected.size()) == 0;
}

std::optional<std::string> ChannelBody(const ChannelFields& fields, std::string_view secret,
                                       long long stamp, std::string_view nonce) {
  ChannelFields all = fields;
  // The stamp and nonce go in before signing, so the signature covers them too.
  if (!secret.empty()) {
    all.emplace_back("stamp", std::to_string(stamp));
    all.emplace_back("nonce", std::string(nonce));
  }
  std::string body;
  for (const auto& [name, value] : all) {
    if (!IsChannelValue(name) || !IsChannelValue(value)) return std::nullopt;
    if (!body.empty()) body += '&';
    body += name + "=" + value;
  }
  // The signature covers the body exactly as sent, up to but not including "&sig=".
  if (!secret.empty()) body += "&sig=" + ChannelSignature(secret, body);
  return body;
}

std::string ChannelReply(std::string_view word, std::string_view nonce, std::string_view secret) {
  std::string reply(word);
  if (!secret.empty())
    reply += " " + ChannelSignature(secret, "club&" + std::string(nonce) + "&" + reply);
  return reply;
}

std::optional<std::string> ReadChannelReply(std::string_view body, std::string_view nonce,
                                            std::string_view secret) {
  if (secret.empty()) {
    if (body.empty() || !IsChannelValue(body)) return std::nullopt;
    return std::string(body);
  }
  // With a secret, the word ends at the first space and everything after that space is the
  // signature.
  const std::size_t space = body.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string word(body.substr(0, space));
  if (!IsChannelValue(word) ||
      !SignatureMatches(secret, "club&" + std::string(nonce) + "&" + word, body.substr(space + 1)))
    return std::nullopt;
  return word;
}

}  // namespace tarnel::tour
