#pragma once
// Reading and writing whole files without ever leaving half of one. Safe on any thread.

#include <optional>
#include <string>
#include <string_view>

namespace dusk {

/// The file's bytes; nothing when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

/// Writes a draft beside the target and renames it, making folders as needed, so the file is always the old one or the
/// new one. Throws an error that names the path.
void WriteFile(const std::string& path, std::string_view bytes);

/// A new path beside `target` for this process to write to before it renames: "TARGET.PID-N.part".
std::string DraftBeside(const std::string& target);
/// Deletes the drafts in `folder` and below that processes which have ended left there, a kill for instance; those of
/// live processes stay. The application does this in its data folder when it starts.
void RemoveDeadDrafts(const std::string& folder);

/// `folder/name`, or nothing when `name` is empty, absolute, or climbs out of the folder.
std::optional<std::string> PathInside(std::string_view folder, std::string_view name);

/// A new, empty folder that is deleted with all that it holds when this goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

}  // namespace dusk
