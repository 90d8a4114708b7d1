/*
 * Serves a string through glibc's fopencookie, whose callbacks share a heap-allocated Cursor with
 * the string's address and the read offset.
 */
#include "unseekable_stream.h"

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace zv71::test {

std::FILE* UnseekableStream(const std::string& text) {
    struct Cursor {
        const std::string* text;
        std::size_t at;
    };
    const cookie_io_functions_t io{
        .read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
            auto* c = static_cast<Cursor*>(cookie);
            // With 5 bytes left and a size of 4096, n is 5; the next call returns 0, which stdio
            // takes as end of file.
            const std::size_t n = std::min(size, c->text->size() - c->at);
            c->text->copy(buffer, n, c->at);
            c->at += n;
            return static_cast<ssize_t>(n);
        },
        .write = nullptr,
        // Without it ftello fails with EIO, not as on a pipe.
        .seek =
            [](void*, off64_t*, int) {
                errno = ESPIPE;
                return -1;
            },
        .close =
            [](void* cookie) {
                // Runs on fclose and frees the cursor, not the string.
                delete static_cast<Cursor*>(cookie);
                return 0;
            },
    };
    return fopencookie(new Cursor{&text, 0}, "r", io);
}

}  // namespace zv71::test
