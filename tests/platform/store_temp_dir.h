#pragma once
// A fresh directory under the system temp folder, removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class StoreTempDir {
 public:
  StoreTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "decant-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
  }
  ~StoreTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  StoreTempDir(const StoreTempDir&) = delete;
  StoreTempDir& operator=(const StoreTempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};
