#include "net/tcp/tcp_connection.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <thread>
#include <tuple>

#include "app/base/lock_free_queue.h"
#include "engine/core/text.h"
#include "engine/core/types/refusal.h"
#include "engine/scene/loop/world.h"

namespace dusk::net {
namespace {

using asio::ip::tcp;
using Kind = TcpEvent::Kind;

constexpr size_t kMostUnsentBytes = size_t{64} << 20;
constexpr std::chrono::seconds kLinger{1};

/// What an event costs while it waits: its bytes and its place in the queue.
size_t CostOf(const TcpEvent& event) { return sizeof(app::SingleLinkNode<TcpEvent>) + event.data.bytes.size(); }

SocketError Portable(const asio::error_code& error) {
  using enum SocketError;
  constexpr std::pair<int, SocketError> kCodes[] = {
      {0, None},
      {ECANCELED, OperationAborted},
      {EACCES, AccessDenied},
      {EINVAL, InvalidArgument},
      {EMFILE, TooManyOpenSockets},
      {EAFNOSUPPORT, AddressFamilyNotSupported},
      {EADDRNOTAVAIL, AddressNotAvailable},
      {ENETDOWN, NetworkDown},
      {ENETUNREACH, NetworkUnreachable},
      {ENETRESET, NetworkReset},
      {ECONNABORTED, ConnectionAborted},
      {ECONNRESET, ConnectionReset},
      {ENOBUFS, NoBufferSpaceAvailable},
      {ENOTCONN, NotConnected},
      {EPIPE, Shutdown},
      {ESHUTDOWN, Shutdown},
      {ETIMEDOUT, TimedOut},
      {ECONNREFUSED, ConnectionRefused},
      {EHOSTDOWN, HostDown},
      {EHOSTUNREACH, HostUnreachable},
  };
  for (const auto& [native, portable] : kCodes) {
    if (native == error.value()) return portable;
  }
  return Other;
}

void RequireNoNul(const std::string& host) {
  if (host.find('\0') != std::string::npos) RefuseArgument("host", "hold no NUL character", "one that does");
}

asio::ip::address ParseAddress(const std::string& text) {
  RequireNoNul(text);
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(text, error);
  if (error) RefuseArgument("host", "be an address", Format("\"{0}\"", text));
  return address;
}

}  // namespace

bool IsCdn(std::string_view host) { return host.find_first_not_of(".0123456789") != std::string_view::npos; }

std::vector<std::string> HostResolver::SystemLookUp(const std::string& host) {
  RequireNoNul(host);
  asio::io_context context;
  std::vector<std::string> addresses;
  for (const auto& entry : tcp::resolver(context).resolve(host, "")) {
    addresses.push_back(entry.endpoint().address().to_string());
  }
  return addresses;
}

std::optional<std::string> HostResolver::Resolve(const std::string& host) const {
  if (!IsCdn(host)) return ParseAddress(host).to_string();
  const std::vector<std::string> addresses = look_up(host);
  return addresses.empty() ? std::nullopt : std::optional(addresses.front());
}

/// Shared by the world and its connections. By the time the last lets go every socket is closing, so the thread runs
/// dry.
class TcpConnection::NetworkThread {
 public:
  static std::shared_ptr<NetworkThread> OfWorld() {
    auto& thread = WorldLocal<std::shared_ptr<NetworkThread>>();
    if (!thread) thread = std::make_shared<NetworkThread>();
    return thread;
  }

  ~NetworkThread() {
    work_.reset();
    thread_.join();
  }

  asio::io_context& Context() { return context_; }

 private:
  void Run() {
    while (!Guarded([this] { context_.run(); })) continue;
  }

  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(context_);
  std::thread thread_{[this] { Run(); }};
};

/// The public members are for the main thread, the private methods run on the network thread.
class TcpConnection::Socket : public std::enable_shared_from_this<Socket> {
 public:
  Socket(asio::io_context& context, Options options)
      : context_(context),
        chunk_(options.receive_size, '\0'),
        reader_(std::move(options.reader)),
        max_queued_bytes_(options.max_queued_bytes) {}

  void Connect(const tcp::endpoint& peer) {
    asio::post(context_, [this, self = shared_from_this(), peer] {
      socket_.async_connect(peer, [this, self](const asio::error_code& error) { OnConnected(error); });
    });
  }

  bool Send(std::string bytes) {
    if (unsent_bytes_ > kMostUnsentBytes) return false;
    unsent_bytes_ += bytes.size();
    sending_queue_.Enqueue(std::move(bytes));
    if (unsent_frames_++ == 0) asio::post(context_, [self = shared_from_this()] { self->TrySend(); });
    return true;
  }

  void Close() {
    asio::post(context_, [self = shared_from_this()] { self->CloseWhenSent(); });
  }

  /// Main thread. Taking the event that brings the queue down to half of its bound lets reading go on.
  bool TakeEvent(TcpEvent& event) {
    if (!events_.Dequeue(event)) return false;
    const size_t cost = CostOf(event);
    if (queued_bytes_.fetch_sub(cost) - cost <= ResumeMark() && paused_.exchange(false)) {
      asio::post(context_, [self = shared_from_this()] { self->Resume(); });
    }
    return true;
  }

  std::atomic<bool> connected = false;

 private:
  size_t ResumeMark() const { return max_queued_bytes_ / 2; }

  /// Counted before it is queued, so that the main thread never takes away more than was added.
  void Queue(TcpEvent event) {
    queued_bytes_ += CostOf(event);
    events_.Enqueue(std::move(event));
  }

  /// Leaves the rest of the stream with the peer while the main thread is behind. Both sides mark and then test, so
  /// that one of them sees the other's change and exactly one resumes.
  void ReceiveUnlessFull() {
    if (queued_bytes_ > max_queued_bytes_) {
      paused_ = true;
      if (queued_bytes_ > ResumeMark() || !paused_.exchange(false)) return;
    }
    StartReceive();
  }

  void Resume() {
    if (!ended_) StartReceive();
  }

  void OnConnected(const asio::error_code& error) {
    if (ended_) return;
    if (error) return Fail(Kind::ConnectFailed, error);
    connected = true;
    Queue({.kind = Kind::Connected});
    StartReceive();
  }

  void StartReceive() {
    socket_.async_read_some(
        asio::buffer(chunk_),
        [self = shared_from_this()](const asio::error_code& error, size_t size) { self->OnDataReceived(error, size); });
  }

  void OnDataReceived(const asio::error_code& error, size_t size) {
    if (ended_) return;
    if (error == asio::error::eof) return send_error_ ? Fail(Kind::SendFailed, send_error_) : Fail(Kind::Closed, {});
    if (error) return Fail(Kind::ReceiveFailed, error);
    try {
      Deliver({chunk_.data(), size});
      ReceiveUnlessFull();
    } catch (const BadFrame& bad) {
      End({.kind = Kind::BadFrame, .data = {.bytes = bad.what()}});
      Shut();
    }
  }

  void Deliver(std::string_view chunk) {
    if (!reader_) return Queue({.kind = Kind::Received, .data = {.bytes = std::string(chunk)}});
    reader_->Append(chunk);
    while (auto msg = reader_->Next()) Queue({.kind = Kind::Received, .data = std::move(*msg)});
  }

  /// Runs only while it holds the sending mark, so the queue has one consumer.
  void TrySend() {
    const size_t count = unsent_frames_;
    in_flight_.clear();
    std::string frame;
    for (size_t i = 0; i < count && sending_queue_.Dequeue(frame); ++i) in_flight_ += frame;
    asio::async_write(
        socket_, asio::buffer(in_flight_),
        [self = shared_from_this(), count](const asio::error_code& error, size_t) { self->OnSend(error, count); });
  }

  void OnSend(const asio::error_code& error, size_t count) {
    if (error) return OnSendFailed(error);
    unsent_bytes_ -= in_flight_.size();
    if (unsent_frames_.fetch_sub(count) > count) return TrySend();
    if (ended_) Shut();
  }

  /// The receiving side reports it, once it has read what the peer sent before it went.
  void OnSendFailed(const asio::error_code& error) {
    if (ended_) return Shut();
    send_error_ = error;
    asio::error_code ignored;
    std::ignore = socket_.shutdown(tcp::socket::shutdown_receive, ignored);
  }

  void CloseWhenSent() {
    if (ended_) return;
    End({.kind = connected ? Kind::Closed : Kind::ConnectFailed, .error = SocketError::OperationAborted});
    if (unsent_frames_ == 0 || send_error_) return Shut();
    linger_.expires_after(kLinger);
    linger_.async_wait([self = shared_from_this()](const asio::error_code&) { self->Shut(); });
  }

  void Fail(Kind kind, const asio::error_code& error) {
    End({.kind = kind, .error = Portable(error), .data = {.bytes = error.message()}});
    Shut();
  }

  void End(TcpEvent last) {
    ended_ = true;
    connected = false;
    reader_.reset();
    Queue(std::move(last));
  }

  void Shut() {
    asio::error_code ignored;
    std::ignore = socket_.shutdown(tcp::socket::shutdown_both, ignored);
    std::ignore = socket_.close(ignored);
    linger_.cancel();
  }

  asio::io_context& context_;
  tcp::socket socket_{context_};
  asio::steady_timer linger_{context_};
  std::string chunk_;
  std::optional<FrameReader> reader_;
  bool ended_ = false;

  app::LockFreeQueue<TcpEvent> events_;
  size_t max_queued_bytes_;
  std::atomic<size_t> queued_bytes_ = 0;
  /// Raised while no receive is under way because the queue is full; whoever lowers it starts the next.
  std::atomic<bool> paused_ = false;

  app::LockFreeQueue<std::string> sending_queue_;
  /// Also the sending mark: whoever raises it from 0 starts the sending, which goes on until it is back at 0.
  std::atomic<size_t> unsent_frames_ = 0;
  std::atomic<size_t> unsent_bytes_ = 0;
  std::string in_flight_;
  asio::error_code send_error_;
};

TcpConnection::TcpConnection(const EndPoint& end_point, Options options) {
  if (end_point.port < 0 || end_point.port > UINT16_MAX) {
    RefuseArgument("port", Format("lie from 0 to {0}", UINT16_MAX), ToText(end_point.port));
  }
  const tcp::endpoint peer(ParseAddress(end_point.host), static_cast<uint16_t>(end_point.port));
  thread_ = NetworkThread::OfWorld();
  socket_ = std::make_shared<Socket>(thread_->Context(), std::move(options));
  socket_->Connect(peer);
}

TcpConnection::~TcpConnection() { Close(); }

bool TcpConnection::IsConnected() const { return !closed_ && socket_->connected; }

bool TcpConnection::NextEvent(TcpEvent& event) { return socket_->TakeEvent(event); }

bool TcpConnection::Send(std::string bytes) { return !IsConnected() || socket_->Send(std::move(bytes)); }

void TcpConnection::Close() {
  if (!std::exchange(closed_, true)) socket_->Close();
}

}  // namespace dusk::net
