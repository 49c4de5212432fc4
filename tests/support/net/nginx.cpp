/*
 * Runs nginx as one child process in the foreground, with its configuration, logs and certificate
 * in a temporary folder. The constructor makes up to three attempts, each on a newly found port,
 * and the destructor kills and reaps the child before the folder member is destroyed.
 */
#include "support/net/nginx.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "engine/core/text.h"
#include "support/net/tcp_peer.h"

namespace dusk {
namespace {

// Doubled braces come out of Format as single ones. With no daemon and no master, the forked
// process is the server itself, so killing that one is enough.
constexpr std::string_view kConfiguration = R"(
  daemon off;
  master_process off;
  pid nginx.pid;
  events {{}}
  http {{
    log_format brief '$request_method $uri $http_range $status';
    access_log access.log brief;
    client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp; uwsgi_temp_path temp; scgi_temp_path temp;
    sendfile on;
    server {{ listen 127.0.0.1:{0} {1}; root www; {2} }}
  }})";

}  // namespace

Nginx::Nginx(const std::string& directives, bool tls) : tls_(tls) {
  const std::string make_certificate = Format(
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '{0}' -out '{1}' 2>/dev/null",
      folder_ / "key.pem", folder_ / "certificate.pem");
  if (tls && std::system(make_certificate.c_str()) != 0) throw std::runtime_error("cannot make a certificate");
  // Another process may take the port between our finding it free and the server's binding it.
  for (int tries = 1; !TryStart(directives); ++tries) {
    if (tries == 3) throw std::runtime_error("nginx does not start: " + ReadFile(folder_ / "error.log").value_or(""));
  }
}

Nginx::~Nginx() {
  kill(process_, SIGKILL);
  waitpid(process_, nullptr, 0);
}

std::string Nginx::Url(std::string_view path) const {
  return Format("{0}://127.0.0.1:{1}{2}", tls_ ? "https" : "http", port_, path);
}

bool Nginx::TryStart(const std::string& directives) {
  // The temporary peer finds a free port and gives it up again at the end of this statement.
  port_ = TcpPeer().Port();
  // This follows the listen address: "ssl" completes that directive, and the template supplies the
  // last semicolon.
  const char* security = tls_ ? "ssl; ssl_certificate certificate.pem; ssl_certificate_key key.pem" : "";
  WriteFile(folder_ / "nginx.conf", Format(kConfiguration, port_, security, directives));
  process_ = fork();
  if (process_ < 0) throw std::runtime_error("cannot start a process");
  if (process_ == 0) {
    // The server then dies with the thread that started it, even if no destructor runs.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    execl("/usr/sbin/nginx", "nginx", "-p", folder_.Path().c_str(), "-c", "nginx.conf", "-e", "error.log", nullptr);
    _exit(1);
  }
  // It writes this file once it listens.
  while (!ReadFile(folder_ / "nginx.pid")) {
    // A result other than 0 means that the child has ended, so waiting on for the file would be in
    // vain.
    if (waitpid(process_, nullptr, WNOHANG) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace dusk
