#pragma once
// A real web server on a free loopback port, for as long as this exists.

#include "engine/core/system/files.h"

namespace dusk {

class Nginx {
 public:
  /// `directives` go into its one server block, which serves `Root()`. With `tls` it has a self-signed certificate.
  explicit Nginx(const std::string& directives = {}, bool tls = false);
  ~Nginx();

  std::string Root() const { return folder_ / "www"; }
  std::string Url(std::string_view path) const;
  /// A line for each request that is over: method, path, range and status, as in "GET /a bytes=0- 206".
  std::string AccessLog() const { return ReadFile(folder_ / "access.log").value_or(""); }

 private:
  bool TryStart(const std::string& directives);

  TemporaryFolder folder_;
  bool tls_;
  int port_ = 0;
  int process_ = 0;
};

}  // namespace dusk
