#pragma once
// Encrypted data files, text files, and careful copying, moving and deleting. Safe on any thread.

#include <optional>
#include <string>
#include <string_view>

namespace dusk::app {

enum class SearchOption { TopDirectoryOnly = 0, AllDirectories = 1 };

/// A `file_name` lies under the data folder and cannot leave it; any other path is used as it is. Whatever replaces a
/// file or a folder writes beside it first, so that a failure loses nothing.
class FileUtils {
 public:
  /// 32 characters, the AES key of the data files. It must be the one with which existing files were written.
  static std::string DataFileKey();
  static void SetDataFileKey(std::string key);
  /// The most bytes that decompressing may give.
  static size_t DecompressLimit();
  static void SetDecompressLimit(size_t bytes);
  /// The most bytes that a text unpacked for a script may hold, the smaller of `DecompressLimit` and what a plain
  /// answer from a server may hold: a small packed text cannot fill the memory, as inflating stops past it.
  static size_t TextLimit();
  static constexpr size_t kMostTextBytes = size_t{64} << 20;

  /// A failure is not reported.
  static void SetData(std::string_view file_name, std::string_view content);
  /// "" for a missing file. A file that is empty or cannot be decrypted is deleted.
  static std::string GetData(std::string_view file_name);
  /// AES in ECB mode, as Base64. A failure is logged and gives "".
  static std::string Encrypt(std::string_view text, std::string_view key);
  static std::string Decrypt(std::string_view base64, std::string_view key);

  /// A failure is not reported.
  static void WriteText(std::string_view text, std::string_view file_name);
  static void WriteTextByFullPath(std::string_view text, const std::string& path);
  static std::optional<std::string> ReadBytesFromFile(const std::string& path);

  static bool ExistsFile(const std::string& path);
  /// 0 for a missing file.
  static int GetFileSize(const std::string& path);
  static void SafelyDeleteFile(const std::string& path);
  static void ResetFile(const std::string& path) { SafelyDeleteFile(path); }
  static void SafelyDeleteDir(const std::string& dir, bool recursive);
  /// Leaves it there and empty. An empty folder takes the place of the old one at once, as a copied folder does.
  static void ResetDirectory(const std::string& dir);
  static void MakeSureDirExist(const std::string& dir);
  static void MakeSureFileDirExists(const std::string& path);
  static void SafelyCopyFile(const std::string& source, const std::string& target);
  /// Replaces the target. False when a path is empty or the origin is missing.
  static bool RenameFile(const std::string& origin, const std::string& target, bool delete_origin = false);
  /// Replaces `dest` by the files of `source` whose names match `pattern` ("*" and "?").
  static void CopyDirectory(const std::string& source, const std::string& dest, const std::string& pattern,
                            SearchOption option);
  /// Deletes all but the `max_count` most recently used of the matching files in and below `dir`.
  static void CleanFolder(const std::string& dir, const std::string& pattern, int max_count);

  /// In lower-case hexadecimal; "" for a missing file.
  static std::string GetMD5HashFromFile(const std::string& path);
  /// Gzip as Base64, and back; "" stays "". Bad input throws.
  static std::string GZipCompressString(std::string_view text);
  static std::string GZipDecompressString(std::string_view text);
  static std::string Compress(std::string_view bytes);
  static std::string Decompress(std::string_view bytes);
};

}  // namespace dusk::app
