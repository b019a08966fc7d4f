// SPDX-License-Identifier: MIT
// What address a document that the game asks the desktop to open stands
// for: an https address as it is, or a file of the game's own data directory
// as a file URL. Either is written in plain URL characters alone, so that
// it can never read as an option or carry a blank, a quote or a control
// character to whatever opens it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// "file://" and the absolute path, every byte but letters, digits, "-._~"
// and "/" percent-encoded.
std::string file_url(const std::filesystem::path& absolute_path);

// What a document that the game asks a host to open names: an https address
// in plain URL characters, or a file of the game's own data (a relative path
// of plain names that cannot climb out of the folder it is taken in).
// Nothing else is ever opened.
enum class DocumentKind { https_address, data_file, unopenable };
DocumentKind kind_of_document(std::string_view document);

// The address of a document, or, when there is none, why not.
struct DocumentAddress {
  std::string address;
  std::string problem;
};

// An https address in plain URL characters stands for itself. A relative
// path that stays inside the data directory stands for that file's URL,
// when the data directory is absolute and the file is there. Nothing else
// has an address.
DocumentAddress document_address_of(std::string_view document, const std::filesystem::path& data_directory);

} // namespace platform
