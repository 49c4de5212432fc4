#include "pack/lua_calls.h"

#include <cctype>

namespace dusk::pack {
namespace {

struct Token {
  enum class Kind { Name, Text, Symbol };
  Kind kind;
  std::string text;
  int line;
};

/// Reads a Lua source into names, text literals and symbols; numbers, comments and white space are dropped.
class Lexer {
 public:
  explicit Lexer(std::string_view source) : source_(source) {}

  std::vector<Token> Tokens() && {
    while (at_ < source_.size()) Next();
    return std::move(tokens_);
  }

 private:
  void Next() {
    const char letter = source_[at_];
    if (letter == '\n') {
      ++line_;
      ++at_;
    } else if (std::isspace(static_cast<unsigned char>(letter))) {
      ++at_;
    } else if (source_.substr(at_).starts_with("--")) {
      at_ += 2;
      if (!SkipLongBracket(nullptr)) SkipLine();
    } else if (letter == '"' || letter == '\'') {
      QuotedText(letter);
    } else if (letter == '[' && LongBracketLevel() >= 0) {
      const int line = line_;
      std::string text;
      SkipLongBracket(&text);
      tokens_.push_back({Token::Kind::Text, std::move(text), line});
    } else if (std::isalpha(static_cast<unsigned char>(letter)) || letter == '_') {
      const size_t begin = at_;
      while (at_ < source_.size() && (std::isalnum(static_cast<unsigned char>(source_[at_])) || source_[at_] == '_'))
        ++at_;
      tokens_.push_back({Token::Kind::Name, std::string(source_.substr(begin, at_ - begin)), line_});
    } else if (std::isdigit(static_cast<unsigned char>(letter))) {
      while (at_ < source_.size() && (std::isalnum(static_cast<unsigned char>(source_[at_])) || source_[at_] == '.'))
        ++at_;
    } else {
      const std::string_view rest = source_.substr(at_);
      const size_t length = rest.starts_with("...") ? 3 : rest.starts_with("..") ? 2 : 1;
      tokens_.push_back({Token::Kind::Symbol, std::string(source_.substr(at_, length)), line_});
      at_ += length;
    }
  }

  void SkipLine() {
    while (at_ < source_.size() && source_[at_] != '\n') ++at_;
  }

  /// The count of "=" in a long bracket that opens here, "[==[", or -1 when none does.
  int LongBracketLevel() const {
    if (at_ >= source_.size() || source_[at_] != '[') return -1;
    size_t end = at_ + 1;
    while (end < source_.size() && source_[end] == '=') ++end;
    return end < source_.size() && source_[end] == '[' ? static_cast<int>(end - at_ - 1) : -1;
  }

  /// Past a long bracket that opens here, keeping what it holds; false when none opens here.
  bool SkipLongBracket(std::string* held) {
    const int level = LongBracketLevel();
    if (level < 0) return false;
    at_ += static_cast<size_t>(level) + 2;
    const std::string close = "]" + std::string(static_cast<size_t>(level), '=') + "]";
    const size_t end = std::min(source_.find(close, at_), source_.size());
    for (size_t i = at_; i < end; ++i) line_ += source_[i] == '\n';
    if (held) *held = source_.substr(at_, end - at_);
    at_ = std::min(end + close.size(), source_.size());
    return true;
  }

  /// A text in quotes, up to its closing quote or, where it is left open, the end of its line.
  void QuotedText(char quote) {
    const int line = line_;
    std::string text;
    for (++at_; at_ < source_.size() && source_[at_] != quote && source_[at_] != '\n'; ++at_) {
      // An escape stands for another letter; a key that holds one is taken as written.
      if (source_[at_] == '\\' && at_ + 1 < source_.size()) {
        text += source_[at_++];
        if (source_[at_] == 'z') {
          SkipEscapedSpace(text);
        } else {
          if (source_[at_] == '\r' && at_ + 1 < source_.size() && source_[at_ + 1] == '\n') text += source_[at_++];
          line_ += source_[at_] == '\n';
        }
      }
      text += source_[at_];
    }
    if (at_ < source_.size() && source_[at_] == quote) ++at_;
    tokens_.push_back({Token::Kind::Text, std::move(text), line});
  }

  /// Past "\z" and the white space after it, which may span lines, up to its last letter; kept as written.
  void SkipEscapedSpace(std::string& text) {
    while (at_ + 1 < source_.size() && std::isspace(static_cast<unsigned char>(source_[at_ + 1]))) {
      text += source_[at_++];
      line_ += source_[at_] == '\n';
    }
  }

  std::string_view source_;
  size_t at_ = 0;
  int line_ = 1;
  std::vector<Token> tokens_;
};

bool Is(const Token& token, Token::Kind kind, std::string_view text) {
  return token.kind == kind && token.text == text;
}

/// Whether the token at `at` is the part of a comparison next to an operand: "==", "~=", "<", ">", "<=", ">=".
bool IsComparedWith(const std::vector<Token>& tokens, size_t at) {
  if (at >= tokens.size() || tokens[at].kind != Token::Kind::Symbol) return false;
  const std::string& symbol = tokens[at].text;
  return symbol == "=" || symbol == "~" || symbol == "<" || symbol == ">";
}

/// The literals of the argument `which` (0 the first) of the call that opens at `at` with "(", up to its "," or ")".
std::vector<LuaCallText> ArgumentLiterals(const std::vector<Token>& tokens, size_t at, int which) {
  std::vector<LuaCallText> found;
  int depth = 0;
  int argument = 0;
  for (size_t i = at; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (token.kind == Token::Kind::Symbol) {
      const std::string& symbol = token.text;
      if (symbol == "(" || symbol == "{" || symbol == "[") ++depth;
      if (symbol == ")" || symbol == "}" || symbol == "]") --depth;
      if (depth == 0) break;
      if (depth == 1 && symbol == ",") {
        if (argument == which) return found;
        ++argument;
        continue;
      }
      if (argument == which && symbol == "..") return {};
    } else if (token.kind == Token::Kind::Text && depth == 1 && argument == which) {
      // A literal that is called or indexed is no key: ("%s"):format(x).
      if (i + 1 < tokens.size() && Is(tokens[i + 1], Token::Kind::Symbol, ":")) return {};
      // Nor is one that is compared: (kind == "Boss" and "BossWon" or "Won").
      if (IsComparedWith(tokens, i - 1) || IsComparedWith(tokens, i + 1)) continue;
      found.push_back({token.text, token.line});
    }
  }
  return argument == which ? found : std::vector<LuaCallText>{};
}

/// The name chain that ends just before `end`, "Services.audio" before ".PostEvent", as its tokens' texts.
std::vector<std::string> ChainBefore(const std::vector<Token>& tokens, size_t end) {
  std::vector<std::string> chain;
  for (size_t i = end; i >= 2 && Is(tokens[i - 1], Token::Kind::Symbol, ".") && tokens[i - 2].kind == Token::Kind::Name;
       i -= 2) {
    chain.insert(chain.begin(), {tokens[i - 2].text, "."});
  }
  return chain;
}

/// Whether the call that opens at `at` is given, as its first argument, exactly the name chain `receiver` (ending in
/// "."): `audio.PostEvent(audio, ...)`, where the object is passed by hand and the key comes second.
bool IsGivenItsReceiver(const std::vector<Token>& tokens, size_t at, const std::vector<std::string>& receiver) {
  if (receiver.empty()) return false;
  const size_t names = receiver.size() - 1;
  if (at + names + 1 >= tokens.size()) return false;
  for (size_t k = 0; k < names; ++k) {
    const Token& token = tokens[at + 1 + k];
    if (token.text != receiver[k] || token.kind == Token::Kind::Text) return false;
  }
  return Is(tokens[at + 1 + names], Token::Kind::Symbol, ",");
}

}  // namespace

std::vector<LuaCallText> LiteralsPassedTo(std::string_view source, std::string_view function) {
  const std::vector<Token> tokens = Lexer(source).Tokens();
  std::vector<LuaCallText> found;
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (!Is(tokens[i], Token::Kind::Name, function)) continue;
    const Token& next = tokens[i + 1];
    if (next.kind == Token::Kind::Text) {
      found.push_back({next.text, next.line});
    } else if (Is(next, Token::Kind::Symbol, "(")) {
      const int key = IsGivenItsReceiver(tokens, i + 1, ChainBefore(tokens, i)) ? 1 : 0;
      for (LuaCallText& literal : ArgumentLiterals(tokens, i + 1, key)) found.push_back(std::move(literal));
    }
  }
  return found;
}

}  // namespace dusk::pack
