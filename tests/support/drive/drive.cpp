// duskreach-drive: boots the real application on virtual clocks, and runs a script of its own in the game's
// interpreter.

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <map>
#include <mutex>

#include "app/base/developer_mode.h"
#include "app/lua/lua_system.h"
#include "engine/core/maths/random.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "engine/core/types/type_info.h"
#include "engine/input/input.h"
#include "engine/scene/preferences.h"
#include "host/application.h"
#include "host/gl/gl_window.h"
#include "host/openal/openal_output.h"
#include "support/drive/call_limits.h"
#ifdef DUSK_DRIVE_PEERS
#include "support/http/loopback_server.h"
#include "support/net/tcp_peer.h"
#include "support/simulator/battle_servers.h"
#endif

namespace dusk {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kBootSeconds = 60;
constexpr int kSoundFrequency = 44100;

/// In Lua, so that it still works after a restart has made this interpreter's callbacks inert.
constexpr std::string_view kPrelude = R"(
  local real_seconds = drive.real_seconds
  drive.real_seconds = nil

  -- Frames of `frame_seconds` until `test` holds; it gives up once `seconds` of the machine's time have passed and it
  -- has run at least `frames` of them.
  local function wait(test, seconds, frame_seconds, frames)
    local deadline = real_seconds() + seconds
    while not test() do
      if frames <= 0 and real_seconds() > deadline then error("still waiting after " .. seconds .. " s", 3) end
      drive.frames(1, frame_seconds)
      frames = frames - 1
    end
  end

  -- A wait for the game's own work has that many seconds of frames as well as of the machine's time, so that neither
  -- a slow machine nor fast frames can end it early.
  function drive.wait(test, seconds)
    seconds = seconds or 10
    wait(test, seconds, 1 / 60, math.ceil(seconds * 60))
  end

  -- A wait for real input and output runs frames in which no game time passes, so that none of the game's deadlines
  -- runs out while the machine is slow to answer.
  function drive.wait_io(test, seconds)
    wait(test, seconds or 10, 0, 0)
  end

  function print(...)
    local pieces = table.pack(...)
    for i = 1, pieces.n do pieces[i] = tostring(pieces[i]) end
    io.stdout:write(table.concat(pieces, "\t"), "\n"):flush()
  end)";

struct Options {
  std::string package = DUSK_SAMPLE_PACKAGE;
  std::string data;
  uint64_t seed = 1;
  bool draw = false;
  bool developer = false;
  Vector2Int size{720, 1280};
  std::string sound;
  std::string script;
  std::vector<std::string> arguments;
};

/// What was logged since the script last asked.
class UnreadLog {
 public:
  /// Reports what a script has not looked at, so that an error cannot pass unseen.
  ~UnreadLog() {
    for (const LogMessage& message : Take()) {
      if (message.type != LogType::Log && message.type != LogType::Warning)
        std::cerr << "Unread error: " << message.text << "\n";
    }
  }

  std::vector<LogMessage> Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<LogMessage> messages_;
  LogHook hook_{[this](const LogMessage& message) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(message);
  }};
};

class Driver {
 public:
  explicit Driver(const Options& options)
      : options_(options),
        window_(options.draw ? std::make_unique<GlWindow>(GlWindow::Options{.offscreen = true}) : nullptr),
        application_({.data_folder = options.data.empty() ? folder_ / "data" : options.data,
                      .package_folder = options.package,
                      .screen_size = options.size,
                      .repeatable = true}) {
    app::DeveloperMode::SetOn(options.developer);
    if (window_) Graphics::SetDevice(&window_->Device());
    if (!options.sound.empty()) Listen();
  }

  ~Driver() {
    if (!options_.sound.empty()) WriteFile(options_.sound, EncodeWav(heard_));
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  void Run() {
    const auto source = ReadFile(options_.script);
    if (!source) throw std::runtime_error("cannot read " + options_.script);
    // Scripts begin on the title. One that wants the opening clip of a first start deletes this and restarts.
    Preferences::SetInt("OpeningSeen", 1);
    for (const Stopwatch watch; !application_.HasStarted(); Frames(1, kFrameSeconds)) {
      if (watch.Seconds() > kBootSeconds) throw std::runtime_error("the entry script was never run");
    }
    const Ref<Interpreter> lua = Facade<app::ILuaSystem>::That()->LuaEnv();
    lua->Globals().Set("drive", Calls(*lua));
    lua->DoString(kPrelude, "drive");
    lua->DoString(*source, options_.script);
  }

 private:
  template <class Signature>
  static Value Call(Callback<Signature> function) {
    return ToValue(function);
  }

  Table Calls(Interpreter& lua) {
    return Table::Map({
        {"frames", Call<void(int, std::optional<float>)>(
                       [this](int count, auto seconds) { Frames(count, seconds.value_or(kFrameSeconds)); })},
        {"touch", Call<void(int, float, float, bool)>(
                      [](int finger, float x, float y, bool down) { Input::FeedTouch(finger, {x, y}, down); })},
        {"key", Call<void(const std::string&, std::optional<bool>)>([](const std::string& name, auto down) {
           if (down) return Input::FeedKey(name, *down);
           PressKey(name);
         })},
        {"text", Call<void(const std::string&)>([](const std::string& typed) { Input::FeedText(typed); })},
        {"wheel", Call<void(float, float, float)>([](float x, float y, float notches) {
           Input::FeedPointer({x, y});
           Input::FeedWheel(notches);
         })},
        {"resize", Call<void(int, int)>([this](int width, int height) {
           // As a window that the player or the system gives another size, in the bounds of the command line's.
           const std::optional<Vector2Int> size = ParseScreenSize(std::to_string(width) + "x" + std::to_string(height));
           if (!size) throw std::invalid_argument("a size is from 1 to 16384 pixels each way");
           application_.GetWorld().SetScreenSize(*size);
         })},
        {"heard", Call<Table()>([this] { return Heard(); })},
        {"screenshot", Call<void(const std::string&)>([this](const std::string& path) { Screenshot(path); })},
        {"logs", Call<std::vector<std::string>()>([this] { return Logs(); })},
        {"objects", Call<size_t()>([this, &lua] { return CountObjects(lua); })},
        {"real_seconds", Call<double()>([] { return Clock::System().RealSeconds(); })},
        {"members", Call<std::vector<Value>(const Ref<Object>&, const std::vector<Value>&, std::optional<bool>)>(
                        [](const Ref<Object>& object, const std::vector<Value>& values, std::optional<bool> statics) {
                          return Members(*object, values, statics.value_or(false));
                        })},
        {"constructors", Call<std::vector<Value>(const std::vector<Value>&)>(
                             [](const std::vector<Value>& values) { return Constructors(values); })},
        {"limit", Call<void(std::optional<std::string>)>(
                      [](const auto& call) { call ? CallLimits::Start(*call) : CallLimits::Stop(); })},
#ifdef DUSK_DRIVE_PEERS
        {"tcp_peer", Call<Table()>([this] { return NewPeer(); })},
        {"http_server",
         Call<Table(const std::string&)>([this](const std::string& folder) { return NewServer(folder); })},
        {"battle_servers", Call<Table(const std::string&, const std::string&)>(
                               [this](const std::string& check_answer, const std::string& playback) {
                                 return NewBattleServers(check_answer, playback);
                               })},
#endif
        {"design_tables", DUSK_DESIGN_TABLES},
        {"args", ToValue(options_.arguments)},
        {"data", application_.GetWorld().DataFolder()},
    });
  }

#ifdef DUSK_DRIVE_PEERS
  /// The server's end of a connection on a loopback port. Nothing here waits: a script polls with drive.wait.
  Table NewPeer() {
    TcpPeer& peer = *peers_.emplace_back(std::make_unique<TcpPeer>());
    return Table::Map({
        {"port", peer.Port()},
        {"accept", Call<bool()>([&peer] { return peer.TryAccept(); })},
        {"read", Call<std::optional<std::string>(size_t)>([&peer](size_t count) { return peer.TryRead(count); })},
        {"send", Call<void(const std::string&)>([&peer](const std::string& bytes) { peer.Send(bytes); })},
        {"close", Call<void()>([&peer] { peer.Close(); })},
    });
  }

  /// Serves the files of a folder, ranges included, and tells what it was asked.
  Table NewServer(const std::string& folder) {
    LoopbackServer& server = *servers_.emplace_back(std::make_unique<LoopbackServer>(
        [folder](const LoopbackServer::Request& request) { return LoopbackServer::File(request, folder); }));
    return Table::Map({
        {"url", Call<std::string(const std::string&)>([&server](const std::string& path) { return server.Url(path); })},
        {"requests", Call<std::vector<Value>()>([&server] {
           std::vector<Value> requests;
           for (const LoopbackServer::Request& request : server.TakeRequests()) {
             const Table headers = Table::Map();
             for (const auto& [name, value] : request.headers) headers.Set(name, value);
             requests.push_back(Table::Map(
                 {{"method", request.method}, {"path", request.path}, {"body", request.body}, {"headers", headers}}));
           }
           return requests;
         })},
    });
  }

  /// The battle-test and battle-check servers' stand-ins.
  Table NewBattleServers(const std::string& check_answer, const std::string& playback) {
    BattleServers& servers = *battle_servers_.emplace_back(std::make_unique<BattleServers>(check_answer, playback));
    return Table::Map({
        {"test_url", servers.TestUrl()},
        {"check_url",
         Call<std::string(const std::string&)>([&servers](const std::string& path) { return servers.CheckUrl(path); })},
        {"requests", Call<std::vector<Value>()>([&servers] {
           std::vector<Value> requests;
           for (const LoopbackServer::Request& request : servers.TakeRequests()) {
             requests.push_back(Table::Map({{"method", request.method},
                                            {"path", request.path},
                                            {"body", request.body},
                                            {"type", request.Header("Content-Type")}}));
           }
           return requests;
         })},
    });
  }
#endif

  void Frames(int count, float seconds) {
    if (std::exchange(in_frames_, true)) throw std::logic_error("frames cannot be run from inside a frame");
    const ScopeExit end([this] { in_frames_ = false; });
    for (int i = 0; i < count; ++i) {
      clock_.Advance(seconds);
      application_.RunFrame(seconds);
      if (mixer_) Record(seconds);
    }
  }

  /// From now on the game is heard through a mix into memory.
  void Listen() {
    if (mixer_) return;
    mixer_ = OpenAudioLoopback(kSoundFrequency);
    if (!mixer_) throw std::runtime_error("the sound library cannot mix into memory");
    SetAudioOutput(mixer_);
  }

  /// As many frames of the mix as the game's frame lasted, whatever its length.
  void Record(float seconds) {
    sound_seconds_ += seconds;
    const auto due = static_cast<int64_t>(sound_seconds_ * kSoundFrequency);
    const AudioSamples mixed = mixer_->Render(static_cast<int>(due - mixed_frames_));
    mixed_frames_ += static_cast<int64_t>(mixed.Frames());
    unread_.values.insert(unread_.values.end(), mixed.values.begin(), mixed.values.end());
    if (!options_.sound.empty()) heard_.values.insert(heard_.values.end(), mixed.values.begin(), mixed.values.end());
  }

  /// The levels of what was heard since the last call; the first starts listening.
  Table Heard() {
    Listen();
    const AudioLevels levels = MeasureLevels(unread_);
    const Table heard = Table::Map({{"seconds", static_cast<double>(unread_.Frames()) / kSoundFrequency},
                                    {"peak", ToValue(levels.peak)},
                                    {"rms", ToValue(levels.rms)},
                                    {"clipped", levels.clipped}});
    unread_.values.clear();
    return heard;
  }

  /// What scripts may read, write and call on an object, class by class from its own: for each member its `class`,
  /// `name`, and whether it is a `property` that is `writable`, with the `least` and `most` that its domain allows
  /// where it bounds them; for a method, its `overloads`, each a list of its parameters, each the positions in
  /// `values` of those that it takes, 0 for nil, and its `bounds`, for each overload the least and most of each
  /// bounded parameter by its position; `fields`, for each overload the fields of each parameter that takes a
  /// record, each with its `name` and the `least` and `most` of its domain. With `statics`, the class's own functions
  /// and properties come too, each marked `static`.
  static std::vector<Value> Members(const Object& object, const std::vector<Value>& values, bool statics) {
    std::vector<Value> members;
    for (const TypeInfo* owner : object.Type().Lineage()) {
      for (const auto& property : owner->Properties()) {
        if (property->is_static && !statics) continue;
        const Table member = Table::Map({{"class", owner->Name()},
                                         {"name", property->name},
                                         {"property", true},
                                         {"static", property->is_static},
                                         {"writable", static_cast<bool>(property->setter)}});
        if (!SetEnumeration(member, property->setter)) SetBounds(member, property->domain);
        members.push_back(member);
      }
      for (const auto& method : owner->Methods()) {
        if (method->is_static && !statics) continue;
        members.push_back(Callable(*owner, *method, values));
      }
    }
    return members;
  }

  /// A method, function or constructor of `owner` as `Members` gives it: its `class`, `name`, whether it is `static`,
  /// its `overloads` and their `bounds`.
  static Table Callable(const TypeInfo& owner, const MethodInfo& method, const std::vector<Value>& values) {
    std::vector<Value> overloads;
    std::vector<Value> bounds;
    std::vector<Value> fields;
    for (const Invoker& overload : method.overloads) {
      std::vector<Value> parameters;
      for (const Invoker::Accepts accepts : overload.parameters) {
        std::vector<int> taken;
        if (accepts(Value())) taken.push_back(0);
        for (size_t i = 0; i < values.size(); ++i) {
          if (accepts(values[i])) taken.push_back(static_cast<int>(i + 1));
        }
        parameters.push_back(ToValue(taken));
      }
      overloads.push_back(ToValue(parameters));
      const Table bounded = Table::Map();
      for (const ParameterDomain& parameter : overload.domains) {
        const Table range = Table::Map();
        if (SetBounds(range, parameter.domain)) bounded.Set(static_cast<int64_t>(parameter.index + 1), range);
      }
      for (size_t i = 0; i < overload.types.size(); ++i) {
        const Table range = Table::Map();
        if (SetEnumeration(range, overload, i)) bounded.Set(static_cast<int64_t>(i + 1), range);
      }
      bounds.push_back(bounded);
      const Table fielded = Table::Map();
      for (size_t i = 0; i < overload.conversions.size(); ++i) {
        if (!overload.parameters[i](Value(Table::Map()))) continue;
        const bool in_list = i < overload.items.size() && overload.items[i];
        if (std::vector<Value> found = FieldsTakenBy(overload.conversions[i], in_list); !found.empty()) {
          const Table listed = ToValue(found).As<Table>();
          // The records are the items of a list, and each is given as a list of one.
          if (in_list) listed.Set("list", true);
          fielded.Set(static_cast<int64_t>(i + 1), listed);
        }
      }
      fields.push_back(fielded);
    }
    return Table::Map({{"class", owner.Name()},
                       {"name", method.name},
                       {"static", method.is_static},
                       {"overloads", ToValue(overloads)},
                       {"bounds", ToValue(bounds)},
                       {"fields", ToValue(fields)}});
  }

  /// The fields of the records that a parameter may be, found by what its conversion refuses: a record is refused a
  /// table that holds a text in each of its fields unless they are all texts, and takes one that holds keys of no
  /// field, as a list or a map of numbers does not. Records that share a field's name come too; their other fields are
  /// ignored where they are given. For a list (`in_list`), the records are its items, and each probe is a list of one.
  static std::vector<Value> FieldsTakenBy(Invoker::Converts convert_item, bool in_list) {
    const auto converts = [&](const Table& record) {
      convert_item(in_list ? Value(Table::List({record})) : Value(record));
    };
    std::vector<Value> found;
    try {
      converts(Table::Map({{"no field's name", "not a number"}}));
    } catch (const std::exception&) {
      return found;
    }
    std::map<std::string, Table, std::less<>> named;
    for (const TypeInfo* type : Types().All()) {
      if (type->GetKind() != TypeInfo::Kind::Record || type->Fields().empty()) continue;
      const Table probe = Table::Map();
      for (const PropertyInfo* field : type->Fields()) probe.Set(field->name, "not a number");
      try {
        converts(probe);
        continue;
      } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): a refusal says that it is one of these
      }
      for (const PropertyInfo* field : type->Fields()) {
        // A name that two records share is given the first one's edges, which the other's field may well take.
        if (const auto shared = named.find(field->name); shared != named.end()) {
          shared->second.Set("shared", true);
          continue;
        }
        const Table entry = Table::Map({{"name", field->name}});
        if (!SetEnumeration(entry, field->setter)) SetBounds(entry, field->domain);
        // A field that the parameter's own record does not read, of another record that shares a name with it, takes
        // whatever it is given: none of its values is outside.
        try {
          converts(Table::Map({{field->name, "not a number"}}));
          entry.Set("shared", true);
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): the record reads the field
        }
        named.emplace(field->name, entry);
        found.push_back(entry);
      }
    }
    return found;
  }

  /// The constructors that scripts may call, one for each class that has any, as `Callable` gives them and marked
  /// `constructor`.
  static std::vector<Value> Constructors(const std::vector<Value>& values) {
    std::vector<Value> constructors;
    for (const TypeInfo* type : Types().All()) {
      if (type->Constructor().overloads.empty()) continue;
      const Table constructor = Callable(*type, type->Constructor(), values);
      constructor.Set("constructor", true);
      constructors.push_back(constructor);
    }
    return constructors;
  }

  /// For a parameter of an enumeration (the one of a setter by default), its domain as a range's: the `least` and
  /// `most` of its values (for flags, 0 and all its bits), the first and the last whole numbers `inside` them that it
  /// does not take, and `names`, its first and one that it lacks; for a list of an enumeration, the same of its
  /// items, marked `list`. False for a parameter of another type.
  static bool SetEnumeration(const Table& into, const Invoker& invoker, size_t parameter = 0) {
    const TypeInfo* type = parameter < invoker.types.size() ? Types().Find(*invoker.types[parameter]) : nullptr;
    const bool is_list = !type && parameter < invoker.items.size() && invoker.items[parameter];
    if (is_list) type = Types().Find(*invoker.items[parameter]);
    // An open enumeration takes any number of its type, as an integer parameter does.
    if (!type || type->GetKind() != TypeInfo::Kind::Enum || type->Enumerators().empty() || type->IsOpen()) return false;
    const auto& enumerators = type->Enumerators();
    int64_t least = std::ranges::min(enumerators, {}, &TypeInfo::Enumerator::value).value;
    int64_t most = std::ranges::max(enumerators, {}, &TypeInfo::Enumerator::value).value;
    if (type->IsFlags()) {
      least = 0;
      for (const auto& each : enumerators) most |= each.value;
    }
    // A few steps in from each end: an enumeration's values lie close together, or are bits.
    constexpr int64_t kSteps = 256;
    const Table inside = Table::List();
    for (int64_t value = least; value < most && value - least < kSteps; ++value) {
      if (!type->Admits(value)) {
        inside.Append(value);
        break;
      }
    }
    for (int64_t value = most; value > least && most - value < kSteps; --value) {
      if (!type->Admits(value) && inside.Get(1) != Value(value)) {
        inside.Append(value);
        break;
      }
    }
    into.Set("least", least);
    into.Set("most", most);
    into.Set("inside", inside);
    if (is_list) into.Set("list", true);
    into.Set("names", Table::List({enumerators.front().name, "Not" + type->ShortName()}));
    return true;
  }

  /// The finite ends of a domain's range, as `least` and `most`; false when it has neither.
  static bool SetBounds(const Table& into, const Domain& domain) {
    const bool least = std::isfinite(domain.Least());
    const bool most = std::isfinite(domain.Most());
    if (least) into.Set("least", domain.Least());
    if (most) into.Set("most", domain.Most());
    return least || most;
  }

  static void PressKey(const std::string& name) {
    Input::FeedKey(name, true);
    Input::FeedKey(name, false);
  }

  void Screenshot(const std::string& path) const {
    if (!window_) throw std::runtime_error("a screenshot needs --draw");
    WriteFile(path, Graphics::ReadScreen().EncodePng());
  }

  std::vector<std::string> Logs() {
    std::vector<std::string> lines;
    for (LogMessage& message : log_.Take()) lines.push_back(std::move(message.text));
    return lines;
  }

  /// Garbage does not count. Freeing an object may let go of script values, and those of further objects.
  size_t CountObjects(Interpreter& own) const {
    if (in_frames_) throw std::logic_error("objects are freed, and so counted, only between frames");
    const auto service = Facade<app::ILuaSystem>::That();
    for (size_t before = 0; before != Object::LiveCount();) {
      before = Object::LiveCount();
      own.CollectGarbage();
      if (service && service->LuaEnv()) service->LuaEnv()->CollectGarbage();
      Object::FreeUnowned();
    }
    return Object::LiveCount();
  }

  const Options& options_;
  UnreadLog log_;
  /// Holds the fresh data folder, "data", so that what the tools keep beside it stays this run's own too.
  TemporaryFolder folder_;
  VirtualClock clock_;
  std::unique_ptr<GlWindow> window_;
  std::shared_ptr<LoopbackOutput> mixer_;
  AudioSamples heard_{.channels = 2, .frequency = kSoundFrequency, .values = {}};
  AudioSamples unread_{.channels = 2, .frequency = kSoundFrequency, .values = {}};
  double sound_seconds_ = 0;
  int64_t mixed_frames_ = 0;
#ifdef DUSK_DRIVE_PEERS
  std::vector<std::unique_ptr<TcpPeer>> peers_;
  std::vector<std::unique_ptr<LoopbackServer>> servers_;
  std::vector<std::unique_ptr<BattleServers>> battle_servers_;
#endif
  Application application_;
  bool in_frames_ = false;
};

}  // namespace
}  // namespace dusk

int main(int argc, char** argv) try {
  dusk::Options options;
  CLI::App command("Boots Duskreach on virtual clocks and runs a Lua script in it.", "duskreach-drive");
  command.add_option("--package", options.package, "The game's package folder; by default the sample's");
  command.add_option("--data", options.data, "The data folder; by default a fresh one");
  command.add_option("--seed", options.seed, "The seed of the engine's generator");
  command.add_flag("--draw", options.draw, "Draw the frames, off screen");
  command.add_flag("--developer", options.developer, "Start as a developer, who is offered the tools");
  command
      .add_option_function<std::string>(
          "--size",
          [&options](const std::string& size) {
            const std::optional<dusk::Vector2Int> parsed = dusk::ParseScreenSize(size);
            if (!parsed) throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, as 1280x720, from 1 to 16384");
            options.size = *parsed;
          },
          "The screen's width and height in pixels, as 1280x720")
      ->type_name("WxH");
  command.add_option("--sound", options.sound, "Mix what is heard into this WAV file, in the game's time");
  command.add_option("script", options.script, "The Lua script")->required();
  command.add_option("args", options.arguments, "What the script finds in drive.args");
  command.positionals_at_end();
  CLI11_PARSE(command, argc, argv);

  dusk::SetLogToConsole(false);
  dusk::Random::Seed(options.seed);
  dusk::Driver(options).Run();
  return 0;
} catch (const std::exception& error) {
  std::cerr << error.what() << "\n";
  return 1;
}
