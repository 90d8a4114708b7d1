#pragma once
// A text read as a pipe is: a stream that cannot seek, with no writer to keep
// feeding it.

#include <cstdio>
#include <string>

namespace zv71::test {

// Reads text, which must outlive the stream; every seek fails with ESPIPE, as
// lseek on a pipe does. Closed with fclose.
std::FILE* UnseekableStream(const std::string& text);

}  // namespace zv71::test
