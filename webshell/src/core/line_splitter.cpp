/*
 * Turns a byte stream that arrives in pieces into lines of limited size. push appends to buffer_,
 * lets take cut off each line that has ended, then erases the used bytes and shifts the offsets to
 * match; finish hands over the unended rest.
 */
#include "core/line_splitter.h"

#include <algorithm>
#include <utility>

namespace webshell {

void LineSplitter::take(std::vector<OutputLine>& lines, std::size_t end) {
    std::size_t length = end - start_;
    if (dropping_) {
        dropping_ = false;  // the end of the line that was cut
    } else if (length > kMaxLineBytes) {
        lines.push_back({buffer_.substr(start_, kMaxLineBytes), true});
    } else {
        lines.push_back({buffer_.substr(start_, length), false});
    }
    start_ = end;
}

std::vector<OutputLine> LineSplitter::push(std::string_view bytes) {
    std::vector<OutputLine> lines;
    buffer_.append(bytes);
    for (;;) {
        // "a\rb\nc" gives "a\rb\n" and keeps "c"; "a\rb" gives "a\r" and keeps "b". Both marks end
        // up at the buffer's size, so the next push searches only its new bytes.
        std::size_t lf = buffer_.find('\n', std::max(lf_from_, start_));
        if (lf != std::string::npos) {
            take(lines, lf + 1);
            continue;
        }
        lf_from_ = buffer_.size();
        std::size_t cr = buffer_.find('\r', std::max(cr_from_, start_));
        if (cr != std::string::npos) {
            take(lines, cr + 1);
            continue;
        }
        cr_from_ = buffer_.size();
        break;
    }
    // What is left holds no line end. Past the limit, its start is all that is kept.
    if (!dropping_ && buffer_.size() - start_ > kMaxLineBytes) {
        // The cut line is reported now; dropping_ then makes take swallow its end without a second
        // entry, and finish answer nothing for it.
        lines.push_back({buffer_.substr(start_, kMaxLineBytes), true});
        dropping_ = true;
    }
    if (dropping_) start_ = buffer_.size();
    buffer_.erase(0, start_);
    lf_from_ -= start_;
    cr_from_ -= start_;
    start_ = 0;
    return lines;
}

std::optional<OutputLine> LineSplitter::finish() {
    std::string rest = std::exchange(buffer_, {});
    start_ = lf_from_ = cr_from_ = 0;
    if (std::exchange(dropping_, false) || rest.empty()) return std::nullopt;
    return OutputLine{std::move(rest), false};
}

}  // namespace webshell
