#pragma once
// Writing a whole text to an open descriptor: retried after signals and
// short writes; false on the first real failure.
#include <string_view>

namespace station {

bool WriteAllToFd(int fd, std::string_view text);

}  // namespace station
