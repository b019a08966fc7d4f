// SPDX-License-Identifier: MIT
#include "platform/files/document_address.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

bool is_letter_or_digit(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Letters, digits and the characters that URLs use unencoded; no blank, no
// quote, no control character, nothing outside ASCII.
bool is_url_character(unsigned char c) {
  return is_letter_or_digit(c) || std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

bool is_plain_url(std::string_view address) {
  if (!std::all_of(address.begin(), address.end(), [](char c) { return c != '\0' && is_url_character(c); }))
    return false;
  for (std::size_t at = address.find('%'); at != std::string_view::npos; at = address.find('%', at + 1))
    if (at + 2 >= address.size() || !is_hex_digit(address[at + 1]) || !is_hex_digit(address[at + 2]))
      return false;
  return true;
}

constexpr std::string_view https_scheme = "https://";

bool is_https_address(std::string_view address) {
  return address.starts_with(https_scheme) && address.size() > https_scheme.size() &&
         address[https_scheme.size()] != '/' && is_plain_url(address);
}

// A relative path of plain names, none of them "." or "..", so that it
// cannot climb out of the folder it is taken in. A colon before the first
// slash would make it read as an address of some other scheme.
bool is_file_of_the_data_directory(std::string_view document) {
  const std::filesystem::path path(document);
  if (document.empty() || path.is_absolute() ||
      document.substr(0, document.find('/')).find(':') != std::string_view::npos)
    return false;
  return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) {
    return part.empty() || part == "." || part == "..";
  });
}

} // namespace

DocumentKind kind_of_document(std::string_view document) {
  if (document.starts_with(https_scheme))
    return is_https_address(document) ? DocumentKind::https_address : DocumentKind::unopenable;
  return is_file_of_the_data_directory(document) ? DocumentKind::data_file : DocumentKind::unopenable;
}

std::string file_url(const std::filesystem::path& absolute_path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  const auto path = absolute_path.lexically_normal();
  for (const unsigned char c : path.native()) {
    if (is_letter_or_digit(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 0xF];
    }
  }
  return url;
}

DocumentAddress document_address_of(std::string_view document, const std::filesystem::path& data_directory) {
  switch (kind_of_document(document)) {
  case DocumentKind::https_address:
    return {std::string(document), {}};
  case DocumentKind::unopenable:
    if (document.starts_with(https_scheme))
      return {{}, "not a plain https address: " + std::string(document)};
    return {{}, "neither an https address nor a file of the game: " + std::string(document)};
  case DocumentKind::data_file:
    break;
  }
  const auto file = data_directory / document;
  std::error_code error;
  if (!file.is_absolute() || !std::filesystem::is_regular_file(file, error))
    return {{}, "there is no file " + file.string()};
  return {file_url(file), {}};
}

} // namespace platform
