#pragma once
// A world with the net service, and scripts that can wait for real input and output.

#include "engine/core/text.h"
#include "net/net_system.h"
#include "support/world_test.h"

namespace dusk::net {

/// Scripts have `net`; `wait(test)` and `idle(real_seconds)`, which run frames in which no game time passes; and
/// `note(...)`, whose lines `expect(text)` waits for, compares and forgets.
class NetTest : public WorldTest {
 protected:
  NetTest() : WorldTest({RegisterNetTypes}) {
    StartServices<NetServiceProvider>();
    Define("now", Callback<double()>([] { return Clock::System().RealSeconds(); }));
    Lua(R"(
      net = Native.Tessal.Services.NetService.Api.Facade.NetSystem.That
      function wait(test)
        local start = now()
        while not test() do
          assert(now() - start < 20, debug.traceback("waited in vain; heard: " .. table.concat(notes, "; ")))
          frames(1, 0)
        end
      end
      function idle(seconds)
        local start = now()
        repeat frames(1, 0) until now() - start > (seconds or 0.05)
      end
      notes = {}
      function note(...)
        local words = table.pack(...)
        for i = 1, words.n do words[i] = tostring(words[i]) end
        notes[#notes + 1] = table.concat(words, " ")
      end
      function noting(word) return function(...) note(word, ...) end end
      function expect(text)
        local count = text == "" and 0 or select(2, text:gsub(";", "")) + 1
        wait(function() return #notes >= count end)
        local heard = table.concat(notes, "; ")
        notes = {}
        if heard ~= text then error("heard '" .. heard .. "', not '" .. text .. "'", 2) end
      end)");
  }

  template <class T>
  void Define(const std::string& name, const T& value) {
    Lua("return function(name, value) _G[name] = value end").As<Function>()(name, value);
  }
};

}  // namespace dusk::net
