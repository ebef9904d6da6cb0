#include "rom_file.h"

#include <cctype>
#include <sstream>

#include "platform/read_file.h"

namespace std73xx {
namespace {

std::string Trim(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

std::optional<uint32_t> HexWord(const std::string& text, int width) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(std::stoul(std::string(1, c), nullptr, 16));
  }
  if (value >> width != 0) return std::nullopt;
  return value;
}

bool IsWidthLine(const std::string& line) {
  return line.rfind("WIDTH=", 0) == 0;
}

// The width a width line gives: 18 or 22, nothing for another.
std::optional<int> DeclaredWidth(const std::string& line) {
  const std::string width = line.substr(6);
  if (width != "18" && width != "22") return std::nullopt;
  return std::stoi(width);
}

// The first line of a file as Trim gives it, taken piece by piece. Only up
// to kKeptBytes bytes after the leading blanks are kept, more than any first
// line a ".rom" can accept, so a longer line is refused at no cost of its
// length.
class FirstLine {
 public:
  static constexpr size_t kKeptBytes = 64;

  // False once the line has ended, or is known to be too long.
  bool Take(const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const char c = bytes[i];
      if (c == '\n') return false;
      const bool blank = c == ' ' || c == '\t' || c == '\r';
      if (blank && text_.empty()) continue;
      // Blanks count once something follows them; trailing ones are trimmed.
      if (text_.size() + blanks_.size() + 1 > kKeptBytes) {
        if (blank) continue;
        overlong_ = true;
        return false;
      }
      if (blank) {
        blanks_ += c;
      } else {
        text_ += blanks_ + c;
        blanks_.clear();
      }
    }
    return true;
  }

  // Nothing when the line is longer than what is kept.
  std::optional<std::string> Text() const {
    if (overlong_) return std::nullopt;
    return text_;
  }

 private:
  std::string text_;
  std::string blanks_;  // since the last character of text_
  bool overlong_ = false;
};

}  // namespace

std::optional<RomFile> ReadRomFile(const std::string& path) {
  std::string content;
  if (!platform::ReadWholeFile(path, content)) return std::nullopt;
  std::istringstream file(content);
  RomFile rom;
  bool first = true;
  for (std::string line; std::getline(file, line); first = false) {
    line = Trim(line);
    if (line.empty()) continue;
    if (first && IsWidthLine(line)) {
      const std::optional<int> width = DeclaredWidth(line);
      if (!width) return std::nullopt;
      rom.width = *width;
      continue;
    }
    const std::optional<uint32_t> word = HexWord(line, rom.width);
    if (!word) return std::nullopt;
    rom.words.push_back(*word);
  }
  return rom;
}

std::optional<int> ReadRomWidth(const std::string& path) {
  FirstLine first;
  const auto take = [&first](const char* bytes, size_t n) { return first.Take(bytes, n); };
  if (!platform::ReadFilePieces(path, take)) return std::nullopt;
  const std::optional<std::string> line = first.Text();
  if (!line) return std::nullopt;
  if (IsWidthLine(*line)) return DeclaredWidth(*line);
  if (!line->empty() && !HexWord(*line, 18)) return std::nullopt;
  return 18;
}

std::string RobBytes(const RomFile& rom) {
  const uint32_t mask = (1u << rom.width) - 1;
  std::string bytes;
  bytes.reserve(rom.words.size() * 3);
  for (uint32_t word : rom.words) {
    const uint32_t complement = ~word & mask;
    bytes += static_cast<char>((complement >> 16) & 0xFF);
    bytes += static_cast<char>((complement >> 8) & 0xFF);
    bytes += static_cast<char>(complement & 0xFF);
  }
  return bytes;
}

}  // namespace std73xx
