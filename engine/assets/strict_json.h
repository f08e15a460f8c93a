#pragma once
// Parsing authored JSON into a document that keeps its members in file order, refusing an
// object that names the same key twice (the library would keep the last without a word; in
// authored data that is always a mistake: a pasted entry, a typo fixed twice).
//
// The library's own parser with a callback per token could check that too, but the callback
// parser keeps its own stacks and calls through std::function for every token: a car's
// file parsed that way takes twice as long as parsed plainly, and every run parses one.
// This builds the document from the library's token stream directly and looks keys up in the
// object being built.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace rl::strict_json {

// Thrown for an object that has `key` twice.
struct DuplicateKey : std::runtime_error {
  explicit DuplicateKey(std::string k) : std::runtime_error("duplicate key"), key(std::move(k)) {}
  std::string key;
};

// The document in `text`. Throws what the library's parse throws for text that is not JSON
// (nlohmann::json::exception, with its line and column), or DuplicateKey.
nlohmann::ordered_json Parse(const std::string& text);

}  // namespace rl::strict_json
