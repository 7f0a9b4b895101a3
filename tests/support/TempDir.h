#pragma once

#include <string>

// A fresh directory under the system's temporary directory, removed with its content
// when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    static void WriteFile(const std::string& path, const std::string& content);
    static std::string ReadFile(const std::string& path);

  private:
    std::string path_;
};
