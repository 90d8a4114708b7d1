/*
 * Splits a byte stream into blank-separated tokens: Next scans the buffer from pos_ to end_ and
 * calls Fill when it is used up, so one token may span several blocks.
 */
#include "token_stream.h"

#include <algorithm>
#include <cerrno>

namespace zv71::driver {

bool TokenStream::Fill() {
    if (finished_) return false;
    pos_ = 0;
    errno = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), in_);
    if (end_ == 0) {
        finished_ = true;
        failed_ = std::ferror(in_) != 0;
        error_ = failed_ ? errno : 0;
        return false;
    }
    read_ += end_;
    if (tee_ != nullptr && std::fwrite(buffer_.data(), 1, end_, tee_) != end_) {
        finished_ = failed_ = true;
        error_ = errno;
        // Leaves the block empty, so that bytes the tee did not take are not handed out.
        end_ = 0;
        return false;
    }
    return true;
}

bool TokenStream::Next(std::string& token) {
    token.clear();
    if (overlong_) return false;
    for (;;) {
        // A last token with no blank after it still counts; one cut short by a fault does not.
        if (pos_ == end_ && !Fill()) return !token.empty() && !failed_;
        const char c = buffer_[pos_];
        if (IsBlank(c)) {
            ++pos_;
            if (!token.empty()) return true;
            // With maxToken_ 4 and 3 bytes held, at most 2 more are taken: size 5 marks it
            // overlong.
            continue;
        }
        // Take the rest of the token within this block in one step, looking
        // no further than the byte that makes it too long.
        const std::size_t last = pos_ + std::min(end_ - pos_, maxToken_ + 1 - token.size());
        std::size_t stop = pos_;
        while (stop < last && !IsBlank(buffer_[stop])) ++stop;
        token.append(buffer_.data() + pos_, stop - pos_);
        pos_ = stop;
        if (token.size() > maxToken_) {
            overlong_ = true;
            return true;
        }
    }
}

}  // namespace zv71::driver
