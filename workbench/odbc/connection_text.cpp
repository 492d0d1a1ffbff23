#include "workbench/odbc/connection_text.h"

#include <algorithm>

#include "workbench/text/text_fold.h"
#include "workbench/values/data_error.h"

namespace workbench {
namespace {

constexpr std::string_view kSecretEndings[] = {"pwd", "password", "passwd", "secret", "token"};

std::string_view withoutBlanks(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

bool isSecretName(std::string_view name) {
  const std::string folded = foldCase(name);
  return std::any_of(std::begin(kSecretEndings), std::end(kSecretEndings),
                     [&](std::string_view ending) { return folded.ends_with(ending); });
}

/// Calls `visit(name, value)` for each NAME=VALUE in a value, with or without blanks and quotes
/// around both. What follows a slash is the name of a folder.
template <typename Visit>
void forEachNested(std::string_view text, Visit visit) {
  constexpr std::string_view kAround = " \t\r\n'\"`";
  constexpr std::string_view kOfNoName = " \t\r\n'\"`;,&?=(){}[]/\\";
  for (size_t at = text.find('='); at != std::string_view::npos; at = text.find('=', at + 1)) {
    const size_t last = text.substr(0, at).find_last_not_of(kAround);
    if (last == std::string_view::npos) continue;
    const size_t begin = text.substr(0, last + 1).find_last_of(kOfNoName) + 1;  // 0 without one
    if (begin > last || (begin > 0 && text[begin - 1] == '/')) continue;
    const size_t start = std::min(text.find_first_not_of(kAround, at + 1), text.size());
    const size_t end = std::min(text.find_first_of(" \t\r\n'\"`;,", start), text.size());
    visit(text.substr(begin, last + 1 - begin), text.substr(start, end - start));
  }
}

/// "scheme://user:password@host".
bool isAddressWithPassword(std::string_view text) {
  const size_t scheme = text.find("://");
  if (scheme == std::string_view::npos) return false;
  const std::string_view rest = text.substr(scheme + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?# "));
  const size_t host = authority.rfind('@');
  return host != std::string_view::npos && authority.substr(0, host).find(':') < host;
}

[[noreturn]] void refuse(const char* what) {
  throw DataError(std::string("odbc: ") + what +
                  "; write odbc:NAME for a data source of the driver manager, or "
                  "odbc:DRIVER={NAME};SERVER=HOST;DATABASE=NAME;UID=USER.");
}

/// A value in braces, in which a closing brace is doubled; `at` moves past it.
std::string bracedValue(std::string_view text, size_t& at) {
  std::string value;
  for (++at; at < text.size(); ++at) {
    if (text[at] == '}') {
      if (at + 1 == text.size() || text[at + 1] != '}') {
        ++at;
        return value;
      }
      ++at;
    }
    value.push_back(text[at]);
  }
  refuse("a brace of the connection string is not closed");
}

std::string nextValue(std::string_view text, size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
  std::string value;
  if (at < text.size() && text[at] == '{') value = bracedValue(text, at);
  const size_t end = std::min(text.find(';', at), text.size());
  const std::string_view rest = withoutBlanks(text.substr(at, end - at));
  at = std::min(end + 1, text.size());
  return value + std::string(rest);
}

}  // namespace

ConnectionAttributes connectionAttributes(std::string_view text) {
  if (withoutBlanks(text).empty()) refuse("the connection string is empty");
  if (text.find('=') == std::string_view::npos) {
    return {{"DSN", std::string(withoutBlanks(text))}};
  }
  ConnectionAttributes attributes;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find_first_of("=;", at);
    const std::string_view name = withoutBlanks(text.substr(at, end - at));
    if (name.empty() && (end == std::string_view::npos || text[end] == ';')) {
      at = end == std::string_view::npos ? text.size() : end + 1;
      continue;
    }
    if (name.empty() || end == std::string_view::npos || text[end] == ';') {
      refuse("the connection string has a part without NAME=VALUE");
    }
    at = end + 1;
    std::string value = nextValue(text, at);
    attributes.emplace_back(name, std::move(value));
  }
  return attributes;
}

const std::string* findAttribute(const ConnectionAttributes& attributes, std::string_view name) {
  const std::string folded = foldCase(name);
  for (const auto& [key, value] : attributes) {
    if (foldCase(key) == folded) return &value;
  }
  return nullptr;
}

std::string secretAttribute(const ConnectionAttributes& attributes) {
  for (const auto& [key, value] : attributes) {
    if (isSecretName(key)) return key;
    bool within = isAddressWithPassword(value);
    forEachNested(value, [&](std::string_view name, std::string_view) {
      within = within || isSecretName(name);
    });
    if (within) return key + "'s password";
  }
  return {};
}

std::vector<std::string> attributeValues(const ConnectionAttributes& attributes) {
  std::vector<std::string> values;
  for (const auto& [key, value] : attributes) {
    values.push_back(value);
    forEachNested(value,
                  [&](std::string_view, std::string_view nested) { values.emplace_back(nested); });
  }
  return values;
}

std::string connectionString(const ConnectionAttributes& attributes) {
  std::string text;
  for (const auto& [key, value] : attributes) {
    text += key + "=";
    // Braces only where nothing else will do: not all drivers know how one stands in them.
    const bool plain = value.empty() || (value.find(';') == std::string::npos &&
                                         value.front() != '{' && withoutBlanks(value) == value);
    if (plain && foldCase(key) != "driver") {
      text += value;
    } else {
      text += '{';
      for (const char c : value) text.append(c == '}' ? 2 : 1, c);
      text += '}';
    }
    text += ';';
  }
  return text;
}

}  // namespace workbench
