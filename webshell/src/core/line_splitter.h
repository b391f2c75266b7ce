#pragma once
// Cuts a child's output stream into lines. A line ends after its first LF,
// else after its first CR when the bytes at hand hold no LF. A line longer
// than kMaxLineBytes is cut to that length, marked, and the rest of it
// dropped, so that a flood without line ends is neither held nor scanned again:
// each byte is looked at a bounded number of times.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webshell {

inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;

struct OutputLine {
    std::string bytes;  // terminator kept, unless cut
    bool cut = false;   // longer than kMaxLineBytes: only its start is here
};

class LineSplitter {
public:
    // Takes the next bytes of the stream; answers the lines they complete.
    std::vector<OutputLine> push(std::string_view bytes);
    // The bytes after the last line end, once the stream has ended.
    std::optional<OutputLine> finish();

private:
    void take(std::vector<OutputLine>& lines, std::size_t end);

    std::string buffer_;
    std::size_t start_ = 0;    // of the line being read
    std::size_t lf_from_ = 0;  // no LF before here (from start_)
    std::size_t cr_from_ = 0;  // no CR before here (from start_)
    bool dropping_ = false;    // in the rest of a cut line
};

}  // namespace webshell
